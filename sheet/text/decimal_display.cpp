// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/decimal_display.h"

#include <cctype>

#include "calc/number_text.h"

namespace sheet {

namespace {

// The digits of a fixed-notation number text: sign, integer digits, fraction digits.
struct Decimal {
  bool negative = false;
  std::string integer;
  std::string fraction;
  char separator = '.';
};

bool IsDigit(char ch) {
  return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

bool ReadDecimal(std::string_view text, Decimal& d) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  while (i < text.size() && IsDigit(text[i])) d.integer += text[i++];
  if (d.integer.empty()) return false;
  if (i < text.size() && !IsDigit(text[i]) && text[i] != 'E' && text[i] != 'e') {
    d.separator = text[i++];
    while (i < text.size() && IsDigit(text[i])) d.fraction += text[i++];
  }
  return i == text.size();
}

std::string Rounded(Decimal d, int decimals, bool pad) {
  decimals = decimals < 0 ? 0 : decimals;
  const std::size_t keep = static_cast<std::size_t>(decimals);
  if (d.fraction.size() > keep) {
    const bool up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (up) {
      std::string digits = d.integer + d.fraction;
      std::size_t i = digits.size();
      while (i > 0) {
        --i;
        if (digits[i] == '9') {
          digits[i] = '0';
        } else {
          ++digits[i];
          break;
        }
        if (i == 0) digits.insert(digits.begin(), '1');
      }
      d.integer = digits.substr(0, digits.size() - keep);
      d.fraction = digits.substr(digits.size() - keep);
    }
  }
  if (pad && d.fraction.size() < keep) d.fraction.append(keep - d.fraction.size(), '0');
  const bool zero = d.integer.find_first_not_of('0') == std::string::npos &&
                    d.fraction.find_first_not_of('0') == std::string::npos;
  std::string text = (d.negative && !zero) ? "-" : "";
  text += d.integer;
  if (!d.fraction.empty()) text += d.separator + d.fraction;
  return text;
}

}  // namespace

std::string FixedDecimals(std::string_view text, int decimals) {
  Decimal d;
  if (!ReadDecimal(text, d)) return std::string(text);
  if (d.fraction.empty()) d.separator = calc::DecimalSeparator();
  return Rounded(d, decimals, true);
}

std::string AtMostDecimals(std::string_view text, int decimals) {
  Decimal d;
  if (!ReadDecimal(text, d)) return std::string(text);
  if (d.fraction.size() <= static_cast<std::size_t>(decimals < 0 ? 0 : decimals)) {
    return std::string(text);
  }
  return Rounded(d, decimals, false);
}

std::string Displayed(std::string_view text, DisplayRule rule) {
  switch (rule) {
    case DisplayRule::kAsTyped:
      return std::string(text);
    case DisplayRule::kAtMost4:
      return AtMostDecimals(text, 4);
    case DisplayRule::kFixed4:
      return FixedDecimals(text, 4);
    case DisplayRule::kFixed3:
      return FixedDecimals(text, 3);
  }
  return std::string(text);
}

}  // namespace sheet
