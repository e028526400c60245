// SPDX-License-Identifier: GPL-2.0-or-later
#include "fpu.h"

#include "errors.h"

namespace calc::fpu {

// Every block below starts by clearing any pending error condition (MORVANE_CLEAR_PENDING_ERRORS)
// and ends with fnstsw, so the error bits of the returned status are exactly those raised by
// that block's own instructions.

// clang-format off
// A checked operation on the top of the stack: st0 = `operand`, then `instructions`; the
// result is st0 afterwards, with the status word.
#define MORVANE_CHECKED_ON_TOP(instructions, operand)                       \
  Extended r;                                                               \
  std::uint16_t sw;                                                         \
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS instructions "fnstsw %%ax"      \
               : "=t"(r), "=&a"(sw)                                         \
               : "0"(operand));                                             \
  return {r, sw}

// A checked store: loads `operand` and stores it into `destination` with `store` (which pops);
// the result is the stored value, with the status word.
#define MORVANE_CHECKED_STORE(store, operand, destination)                  \
  std::uint16_t sw;                                                         \
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS "fldt %2\n\t" store " %0\n\t"   \
               "fnstsw %%ax"                                                \
               : "=m"(destination), "=&a"(sw)                               \
               : "m"(operand));                                             \
  return {destination, sw}

// With a constant c pushed above st0 = t: swaps them, so that fyl2x computes st1·log2(st0),
// c · log2 t.
#define MORVANE_TIMES_LOG2 "fxch %%st(1)\n\tfyl2x\n\t"
// clang-format on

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
  MORVANE_CHECKED_ON_TOP("fldln2\n\t" MORVANE_TIMES_LOG2, t);  // ln 2 · log2 t
}

Result Exp(Extended x) noexcept {
  MORVANE_CHECKED_ON_TOP(
      "fldl2e\n\t"              // st0 = log2 e, st1 = x
      "fmulp\n\t"               // st0 = y = x·log2 e
      "fld %%st(0)\n\t"         // st0 = y, st1 = y
      "frndint\n\t"             // st0 = i (nearest, ties to even), st1 = y
      "fxch %%st(1)\n\t"        // st0 = y, st1 = i
      "fsub %%st(1), %%st\n\t"  // st0 = r = y − i, |r| <= 1/2
      "f2xm1\n\t"               // st0 = 2^r − 1
      "fld1\n\t"
      "faddp\n\t"          // st0 = 2^r
      "fscale\n\t"         // st0 = 2^r · 2^i, st1 = i
      "fstp %%st(1)\n\t",  // drop i
      x);
}

StoredDouble ToDouble(Extended v) noexcept {
  double d;
  MORVANE_CHECKED_STORE("fstpl", v, d);
}

RoundedInt ToInt64(Extended v) noexcept {
  std::int64_t n;
  MORVANE_CHECKED_STORE("fistpll", v, n);
}

Result Log10(Extended t) noexcept {
  MORVANE_CHECKED_ON_TOP("fldlg2\n\t" MORVANE_TIMES_LOG2, t);  // lg 2 · log2 t
}

Result Sqrt(Extended t) noexcept {
  MORVANE_CHECKED_ON_TOP("fsqrt\n\t", t);
}

#undef MORVANE_CHECKED_ON_TOP
#undef MORVANE_CHECKED_STORE
#undef MORVANE_TIMES_LOG2

}  // namespace calc::fpu
