// SPDX-License-Identifier: GPL-2.0-or-later
#include "fpu.h"

#include "errors.h"

namespace calc::fpu {

// Every block below starts by clearing any pending error condition (MORVANE_CLEAR_PENDING_ERRORS)
// and ends with fnstsw, so the error bits of the returned status are exactly those raised by
// that block's own instructions.

void InitEnvironment() noexcept {
  std::uint16_t cw = kControlWord;
  asm volatile("fninit\n\tfldcw %0" : : "m"(cw));
}

void RaiseOnError(std::uint16_t status) {
  if (status & kInvalid) throw EInvalidOp();
  if (status & kZeroDivide) throw EZeroDivide();
  if (status & kOverflow) throw EOverflow();
}

Result Ln(Extended t) noexcept {
  Extended r;
  std::uint16_t sw;
  // st0 = t; push ln 2; swap so that fyl2x computes st1·log2(st0) = ln 2 · log2 t.
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fldln2\n\t"
               "fxch %%st(1)\n\t"
               "fyl2x\n\t"
               "fnstsw %%ax"
               : "=t"(r), "=&a"(sw)
               : "0"(t));
  return {r, sw};
}

Result Exp(Extended x) noexcept {
  Extended r;
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fldl2e\n\t"              // st0 = log2 e, st1 = x
               "fmulp\n\t"               // st0 = y = x·log2 e
               "fld %%st(0)\n\t"         // st0 = y, st1 = y
               "frndint\n\t"             // st0 = i (nearest, ties to even), st1 = y
               "fxch %%st(1)\n\t"        // st0 = y, st1 = i
               "fsub %%st(1), %%st\n\t"  // st0 = r = y − i, |r| <= 1/2
               "f2xm1\n\t"               // st0 = 2^r − 1
               "fld1\n\t"
               "faddp\n\t"         // st0 = 2^r
               "fscale\n\t"        // st0 = 2^r · 2^i, st1 = i
               "fstp %%st(1)\n\t"  // drop i
               "fnstsw %%ax"
               : "=t"(r), "=&a"(sw)
               : "0"(x));
  return {r, sw};
}

StoredDouble ToDouble(Extended v) noexcept {
  double d;
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fldt %2\n\t"
               "fstpl %0\n\t"
               "fnstsw %%ax"
               : "=m"(d), "=&a"(sw)
               : "m"(v));
  return {d, sw};
}

RoundedInt ToInt64(Extended v) noexcept {
  std::int64_t n;
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fldt %2\n\t"
               "fistpll %0\n\t"
               "fnstsw %%ax"
               : "=m"(n), "=&a"(sw)
               : "m"(v));
  return {n, sw};
}

}  // namespace calc::fpu

namespace calc::fpu {

Result Log10(Extended t) noexcept {
  Extended r;
  std::uint16_t sw;
  // st0 = t; push lg 2; swap so that fyl2x computes st1·log2(st0) = lg 2 · log2 t.
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fldlg2\n\t"
               "fxch %%st(1)\n\t"
               "fyl2x\n\t"
               "fnstsw %%ax"
               : "=t"(r), "=&a"(sw)
               : "0"(t));
  return {r, sw};
}

Result Sqrt(Extended t) noexcept {
  Extended r;
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS
               "fsqrt\n\t"
               "fnstsw %%ax"
               : "=t"(r), "=&a"(sw)
               : "0"(t));
  return {r, sw};
}

}  // namespace calc::fpu
