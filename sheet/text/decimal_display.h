// SPDX-License-Identifier: GPL-2.0-or-later
// How a number is shown where fewer digits read better (the report, the design window). The
// rounding is made on the decimal digits that NumberToText wrote, half up, never on the binary
// value, so that nothing is rounded twice. A text in scientific notation, or one that is not a
// number, is shown unchanged.
#pragma once

#include <string>
#include <string_view>

namespace sheet {

enum class DisplayRule {
  kAsTyped,  // the text as it stands (inputs, heights, labels)
  kAtMost4,  // at most 4 decimals (coefficients given as data)
  kFixed4,   // exactly 4 decimals (computed coefficients)
  kFixed3,   // exactly 3 decimals (wk, rounded to 0.001 kN/m² by the core)
};

// `text` (any one-byte decimal separator) shown by `rule`.
std::string Displayed(std::string_view text, DisplayRule rule);

// `decimals` decimals exactly, rounded half away from zero on the decimal digits.
std::string FixedDecimals(std::string_view text, int decimals);
// At most `decimals` decimals: rounded like FixedDecimals when longer, else unchanged.
std::string AtMostDecimals(std::string_view text, int decimals);

}  // namespace sheet
