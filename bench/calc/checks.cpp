// SPDX-License-Identifier: GPL-2.0-or-later
#include "checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace bench {

namespace {
std::vector<std::string> g_failures;
}

void CheckFailed(benchmark::State& state, const std::string& message) {
  g_failures.push_back(message);
  state.SkipWithError(message.c_str());
}

const std::vector<std::string>& CheckFailures() {
  return g_failures;
}

bool ShowsFifteenDigits(const std::string& text, long double value) {
  if (!std::isfinite(value) || value == 0) return false;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.3Le", value);
  const int exponent = std::atoi(std::strchr(digits, 'e') + 1);
  const long double unit = std::strtold(("1e" + std::to_string(exponent - 14)).c_str(), nullptr);
  const long double back = std::strtold(text.c_str(), nullptr);
  if (!(std::fabs(back - value) <= 0.501L * unit)) return false;
  // Both formats switch to an exponent below 0.0001 and from 10^15 on (after rounding), and
  // drop trailing zeros of the fraction.
  const std::size_t letter = text.find_first_of("eE");
  const long double magnitude = std::fabs(back);
  if ((letter != std::string::npos) != (magnitude < 0.0001L || magnitude >= 1e15L)) {
    return false;
  }
  const std::string mantissa = text.substr(0, letter);
  return mantissa.find('.') == std::string::npos || mantissa.back() != '0';
}

bool Close(long double got, long double expected, int units) {
  if (got == expected) return true;
  const long double ulp = std::fabs(expected) * std::numeric_limits<long double>::epsilon();
  return std::fabs(got - expected) <= units * ulp;
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

}  // namespace bench
