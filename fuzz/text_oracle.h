// SPDX-License-Identifier: GPL-2.0-or-later
// A second, independent reading of the accepted number form, written as a state machine straight
// from the rule text. The TextToNumber fuzzer compares the core's answers against it.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// For an invalid text, `valid` is false and the other fields hold what was read before the
// character that broke the form.
struct NumberTextReading {
  bool valid = false;
  bool negative = false;
  std::string digits;            // every mantissa digit, integer part then fraction
  long long fractionDigits = 0;  // how many of `digits` follow the separator
  bool hasExponentLetter = false;
  int exponentDigitCount = 0;  // exponent digits taken
  long long exponent = 0;      // signed exponent value (0 when absent)

  // Digits from the first non-zero one to the end: the size of the decimal integer.
  long long SignificantDigits() const;
  // n = exponent − fraction digits: the power of ten the integer is scaled by.
  long long Scale() const { return exponent - fractionDigits; }
  // The same number in the C library's notation ("-123e-2"), for strtold.
  std::string CanonicalText() const;
};

NumberTextReading ReadNumberText(std::string_view text, char separator);

}  // namespace fuzz
