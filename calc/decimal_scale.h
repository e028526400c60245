// SPDX-License-Identifier: GPL-2.0-or-later
// Decimal scaling in extended precision, shared by both number text rules.
#pragma once

#include "extended.h"

namespace calc {

// v · 10^n (n > 0) or v / 10^−n (n < 0), each factor the extended value nearest to its power
// of ten and each step rounded: 10^(|n| mod 32), then 10^(32·((|n| div 32) mod 16)), then
// 10^(512·(|n| div 512)). A scale of −5120 or less gives 0; +5120 or more gives infinity.
Extended ScaleByPowerOfTen(Extended v, long long n) noexcept;

// floor(log2 |v|) for a finite non-zero extended value, read from its bits.
int BinaryExponent(Extended v) noexcept;

}  // namespace calc
