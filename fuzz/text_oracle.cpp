// SPDX-License-Identifier: GPL-2.0-or-later
#include "text_oracle.h"

namespace fuzz {

long long NumberTextReading::SignificantDigits() const {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : static_cast<long long>(digits.size() - first);
}

std::string NumberTextReading::CanonicalText() const {
  std::string text = negative ? "-" : "";
  text += digits.empty() ? "0" : digits;
  text += "e" + std::to_string(Scale());
  return text;
}

NumberTextReading ReadNumberText(std::string_view text, char separator) {
  enum class State { kLeading, kInteger, kFraction, kExponentSign, kExponent, kTrailing };
  NumberTextReading r;
  State state = State::kLeading;
  bool signSeen = false;
  bool mantissaSeen = false;  // a digit or the separator
  bool exponentNegative = false;

  // The first character after the mantissa: the exponent letter or a trailing blank.
  auto endMantissa = [&](char c) {
    if (!mantissaSeen) return false;
    if (c == 'e' || c == 'E') {
      r.hasExponentLetter = true;
      state = State::kExponentSign;
      return true;
    }
    state = State::kTrailing;
    return c == ' ';
  };

  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    switch (state) {
      case State::kLeading:
        if (c == ' ' && !signSeen) break;
        if ((c == '+' || c == '-') && !signSeen) {
          signSeen = true;
          r.negative = c == '-';
          break;
        }
        state = State::kInteger;
        [[fallthrough]];
      case State::kInteger:
        if (digit) {
          r.digits += c;
          mantissaSeen = true;
        } else if (c == separator) {
          mantissaSeen = true;
          state = State::kFraction;
        } else if (!endMantissa(c)) {
          return r;
        }
        break;
      case State::kFraction:
        if (digit) {
          r.digits += c;
          ++r.fractionDigits;
        } else if (!endMantissa(c)) {
          return r;
        }
        break;
      case State::kExponentSign:
        state = State::kExponent;
        if (c == '+' || c == '-') {
          exponentNegative = c == '-';
          break;
        }
        [[fallthrough]];
      case State::kExponent:
        // Digits are taken only while the exponent is below 500; a digit after that is left
        // over, and a left-over character makes the text invalid.
        if (digit && r.exponent < 500) {
          r.exponent = r.exponent * 10 + (c - '0');
          ++r.exponentDigitCount;
          break;
        }
        state = State::kTrailing;
        if (c != ' ') return r;
        break;
      case State::kTrailing:
        if (c != ' ') return r;
        break;
    }
  }
  if (!mantissaSeen) return r;
  if (exponentNegative) r.exponent = -r.exponent;
  r.valid = true;
  return r;
}

}  // namespace fuzz
