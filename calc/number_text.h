// SPDX-License-Identifier: GPL-2.0-or-later
// The two number text rules: control text to number, and number to display text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace calc {

// The decimal separator shared by both rules: one byte, "." by default. Both rules take it as
// their default separator; a caller that needs another one passes it instead of changing this.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char separator) noexcept;
// Reads the separator again from the user's numeric locale (LC_ALL / LC_NUMERIC / LANG).
// Falls back to "." when the locale gives none or more than one byte.
void ReadDecimalSeparatorFromLocale() noexcept;

// Reads a number typed by the user: leading and trailing spaces, an optional sign, digits with
// at most one decimal separator (at least one digit or the separator), an optional exponent.
// Raises EConvertError("'<text>' is not a valid floating point value") for any other text and
// for a value beyond the extended range. Never raises a floating-point error itself.
Extended TextToNumber(std::string_view text, char separator = DecimalSeparator());

// Writes a number in the general format with 15 significant digits: fixed notation for
// 0.0001 <= |v| < 1E15 (after rounding), scientific ("1.5E-6") otherwise. Never fails.
std::string NumberToText(Extended value, char separator = DecimalSeparator());
inline std::string NumberToText(double value, char separator = DecimalSeparator()) {
  return NumberToText(static_cast<Extended>(value), separator);
}
inline std::string NumberToText(std::int32_t value, char separator = DecimalSeparator()) {
  return NumberToText(static_cast<Extended>(value), separator);
}

}  // namespace calc
