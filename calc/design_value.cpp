// SPDX-License-Identifier: GPL-2.0-or-later
#include "design_value.h"

#include <cmath>
#include <limits>

#include "calculation.h"
#include "extended.h"
#include "fpu.h"

namespace calc::code2012 {

namespace {

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// |wk·1000 − n| allowed for a rounded wk: well below half a thousandth for any wk of a few
// hundred kN/m², and at least the spacing of the doubles near very large ones.
Extended RoundingNoise(double load) {
  const double magnitude = std::fabs(load);
  const double spacing =
      std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  const Extended floor = 1.0L / 1024.0L;
  const Extended scaled = 1000.0L * spacing;
  return scaled > floor ? scaled : floor;
}

}  // namespace

PartialFactor ParsePartialFactor(std::string_view text, char separator) {
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  const auto notANumber = [&] {
    return EInvalidPartialFactor(Quoted(text) + " is not a number with at most two decimals");
  };

  skipSpaces();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t units = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  while (isDigit()) {
    const int digit = text[i++] - '0';
    tooLarge = tooLarge || __builtin_mul_overflow(units, 10, &units) ||
               __builtin_add_overflow(units, digit, &units);
    anyDigit = true;
  }
  int decimals = 0;
  std::int64_t fraction = 0;
  if (i < text.size() && text[i] == separator) {
    ++i;
    while (isDigit()) {
      const int digit = text[i++] - '0';
      if (++decimals <= 2) fraction = fraction * 10 + digit;
      anyDigit = true;
    }
  }
  skipSpaces();
  if (i != text.size() || !anyDigit) throw notANumber();
  if (decimals > 2) throw EInvalidPartialFactor(Quoted(text) + " has more than two decimals");
  for (int d = decimals; d < 2; ++d) fraction *= 10;
  std::int64_t hundredths = 0;
  tooLarge = tooLarge || __builtin_mul_overflow(units, 100, &hundredths) ||
             __builtin_add_overflow(hundredths, fraction, &hundredths);
  if (tooLarge) throw EInvalidPartialFactor(Quoted(text) + " is too large");
  if (negative || hundredths == 0) {
    throw EInvalidPartialFactor(Quoted(text) + " is not greater than 0");
  }
  PartialFactor factor;
  factor.hundredths = hundredths;
  StoreNumber(factor.value, static_cast<Extended>(hundredths) / 100.0L);
  return factor;
}

std::int64_t LoadThousandths(double roundedLoad) {
  // wk·1000 is exact in extended; the integer rounding fails as an invalid operation for a
  // value outside the 64-bit range or not a number.
  const Extended scaled = static_cast<Extended>(roundedLoad) * 1000.0L;
  const fpu::RoundedInt n = fpu::ToInt64(scaled);
  fpu::RaiseOnError(n.status);
  if (std::fabs(scaled - static_cast<Extended>(n.value)) > RoundingNoise(roundedLoad)) {
    throw EUnroundedLoad();
  }
  return n.value;
}

DesignValue DesignLoad(double roundedLoad, const PartialFactor& factor) {
  const std::int64_t load = LoadThousandths(roundedLoad);
  // The product in hundred-thousandths, exact in integers.
  std::int64_t product = 0;
  if (__builtin_mul_overflow(load, factor.hundredths, &product)) throw EOverflow();
  // To thousandths, half away from zero: the remainder keeps the product's sign.
  std::int64_t thousandths = product / 100;
  const std::int64_t remainder = product % 100;
  if (remainder >= 50) ++thousandths;
  if (remainder <= -50) --thousandths;
  DesignValue wd;
  wd.thousandths = thousandths;
  StoreNumber(wd.value, static_cast<Extended>(thousandths) / 1000.0L);
  return wd;
}

std::string ThousandthsText(std::int64_t thousandths, char separator) {
  const bool negative = thousandths < 0;
  // The magnitude in unsigned arithmetic, so that the least int64 has one too.
  const std::uint64_t magnitude = negative ? 0ULL - static_cast<std::uint64_t>(thousandths)
                                           : static_cast<std::uint64_t>(thousandths);
  const std::uint64_t fraction = magnitude % 1000;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 1000);
  text += separator;
  text += static_cast<char>('0' + fraction / 100);
  text += static_cast<char>('0' + fraction / 10 % 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace calc::code2012
