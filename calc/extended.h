// SPDX-License-Identifier: GPL-2.0-or-later
// The working number type: the x87 80-bit extended format (64-bit significand).
#pragma once

#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The wind-load arithmetic needs the x87 80-bit extended type (an x86 processor)."
#endif

namespace calc {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 80-bit extended type with a 64-bit significand "
              "(build with GCC or Clang for x86, without -mlong-double-64/-128)");

}  // namespace calc
