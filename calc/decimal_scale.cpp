// SPDX-License-Identifier: GPL-2.0-or-later
#include "decimal_scale.h"

#include <cstdint>
#include <cstring>

namespace calc {

namespace {

#include "pow10_table.inc"

constexpr unsigned long long kNoScale = 5120;  // scales of this magnitude or more leave the range

}  // namespace

Extended ScaleByPowerOfTen(Extended v, long long n) noexcept {
  if (n == 0) return v;
  const bool down = n < 0;
  unsigned long long m =
      down ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  if (m >= kNoScale) {
    return down ? 0.0L * v : v * kPow10Large[9] * kPow10Large[9];
  }
  const Extended f1 = kPow10Small[m & 31];
  v = down ? v / f1 : v * f1;
  m >>= 5;
  if (m & 15) {
    const Extended f2 = kPow10Mid[m & 15];
    v = down ? v / f2 : v * f2;
  }
  m >>= 4;
  if (m) {
    const Extended f3 = kPow10Large[m];
    v = down ? v / f3 : v * f3;
  }
  return v;
}

int BinaryExponent(Extended v) noexcept {
  unsigned char bytes[10];
  std::memcpy(bytes, &v, sizeof bytes);
  std::uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  const int field = ((bytes[9] & 0x7F) << 8) | bytes[8];
  if (mantissa == 0) return field - 16383;  // not produced by arithmetic; any estimate will do
  const int top = 63 - __builtin_clzll(mantissa);
  return (field == 0 ? 1 : field) - 16383 - 63 + top;
}

}  // namespace calc
