// SPDX-License-Identifier: GPL-2.0-or-later
#include "number_layout_oracle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

namespace {

constexpr std::uint64_t kTen15 = 1000000000000000ULL;
constexpr std::uint64_t kTen17 = 100000000000000000ULL;
constexpr std::uint64_t kTen18 = 1000000000000000000ULL;

// The 40 leading digits of |value| (correctly rounded by the C library) and the exponent e10
// of its first digit: |value| ≈ d1.d2…d40 × 10^e10.
struct LeadingDigits {
  char digits[41];
  int exponent;
};

LeadingDigits Expand(long double value) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%.39Le", std::fabs(value));
  LeadingDigits d{};
  int n = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[n++] = *p;
  }
  d.digits[n] = '\0';
  d.exponent = std::atoi(p + 1);
  return d;
}

// The text for the 18-digit integer n (10^17 <= n <= 10^18) of a value 0.n × 10^E: the 16th
// digit alone decides the rounding to 15 digits, then trailing zeros go.
std::string FromEighteenDigits(bool negative, std::uint64_t n, int E, char separator) {
  if (n == kTen18) {
    n = kTen17;
    ++E;
  }
  std::uint64_t d15 = n / 1000 + ((n / 100) % 10 >= 5 ? 1 : 0);
  if (d15 == kTen15) {
    d15 /= 10;
    ++E;
  }
  std::string digits = std::to_string(d15);
  digits.erase(digits.find_last_not_of('0') + 1);
  return LayoutDecimal(negative, digits, E, separator);
}

}  // namespace

std::string LayoutDecimal(bool negative, const std::string& digits, int exponent, char separator) {
  const int k = static_cast<int>(digits.size());
  const int E = exponent;
  std::string text = negative ? "-" : "";
  if (E > 15 || E < -3) {
    text += digits[0];
    if (k > 1) text += separator + digits.substr(1);
    text += 'E' + std::to_string(E - 1);
  } else if (E <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-E), '0');
    text += digits;
  } else if (k <= E) {
    text += digits;
    text.append(static_cast<std::size_t>(E - k), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(E));
    text += separator;
    text += digits.substr(static_cast<std::size_t>(E));
  }
  return text;
}

ExpectedText ExpectedNumberText(long double value, char separator) {
  if (std::isnan(value)) return {"NAN", ""};
  if (value == 0) return {"0", ""};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return {negative ? "-INF" : "INF", ""};

  const LeadingDigits d = Expand(value);
  char first18[19];
  std::memcpy(first18, d.digits, 18);
  first18[18] = '\0';
  const std::uint64_t n = std::strtoull(first18, nullptr, 10);
  const int E = d.exponent + 1;
  // q: the last three of the 18 digits and the rest as a fraction, in units of the 18th digit.
  const std::uint64_t last3 = n % 1000;
  const double q = static_cast<double>(last3) +
                   std::strtod((std::string("0.") + (d.digits + 18)).c_str(), nullptr);
  // The core scales in extended precision, at most three factors and three operations, each
  // within half a unit in the last place: its 18-digit integer stays within 0.35 of the exact
  // one. That decides the text only where it can move across …499.5; elsewhere the rounding of
  // the exact value gives the text (a move across …999.5 carries to the same 15 digits).
  constexpr double kScalingError = 0.35;
  ExpectedText expected;
  if (std::fabs(q - 499.5) <= kScalingError) {
    expected.text = FromEighteenDigits(negative, n - last3 + 499, E, separator);
    expected.alternative = FromEighteenDigits(negative, n - last3 + 500, E, separator);
  } else {
    expected.text = FromEighteenDigits(negative, q - static_cast<double>(last3) >= 0.5 ? n + 1 : n,
                                       E, separator);
  }
  if (expected.alternative == expected.text) expected.alternative.clear();
  return expected;
}

int DecimalExponent(long double value) {
  return Expand(value).exponent;
}

}  // namespace fuzz
