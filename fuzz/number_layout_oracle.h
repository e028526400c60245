// SPDX-License-Identifier: GPL-2.0-or-later
// The display text a number must become, worked out from the value's exact decimal expansion
// (the C library prints it) rather than from extended arithmetic. The NumberToText fuzzer
// compares the core's texts against it.
#pragma once

#include <string>

namespace fuzz {

// The layout of 0.d1d2…dk × 10^E: `digits` holds d1…dk (1 to 15 digits, d1 not 0, no trailing
// zero); scientific when E > 15 or E < −3, fixed otherwise.
std::string LayoutDecimal(bool negative, const std::string& digits, int exponent, char separator);

// The texts NumberToText may give for `value`. Usually one; two when the exact value lies so
// close to …499.5 units of the 18th digit that the rounding of the extended scaling decides
// whether the 16th digit becomes 4 or 5.
struct ExpectedText {
  std::string text;
  std::string alternative;  // empty unless two texts are possible
  bool Matches(const std::string& got) const {
    return got == text || (!alternative.empty() && got == alternative);
  }
};
ExpectedText ExpectedNumberText(long double value, char separator);

// floor(log10 |value|) for a finite non-zero value.
int DecimalExponent(long double value);

}  // namespace fuzz
