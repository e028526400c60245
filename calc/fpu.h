// SPDX-License-Identifier: GPL-2.0-or-later
// The x87 floating-point environment and the checked operations the calculation is built from.
//
// Error conditions are never trapped: every checked operation clears the x87 exception flags,
// runs its instructions and reads the status word; the caller turns the flags into exceptions.
#pragma once

#include <cstdint>

#include "extended.h"

namespace calc::fpu {

// The error bits of the x87 status word. Denormal, underflow and inexact are silent: nothing
// reads them.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kErrorFlags = kInvalid | kZeroDivide | kOverflow;

// The control word of the working environment: 64-bit significand, round to nearest (ties to
// even), every condition masked (conditions are read from the flags, never trapped).
inline constexpr std::uint16_t kControlWord = 0x037F;

// Resets the x87 unit to the working environment with no condition pending. Called at start-up
// and before an error is shown, so that the next calculation starts clean.
void InitEnvironment() noexcept;

// Raises the exception for the first error condition among `status` (invalid operation, then
// division by zero, then overflow). Does nothing when none is set.
void RaiseOnError(std::uint16_t status);

struct Result {
  Extended value;
  std::uint16_t status;
};

// ln t, evaluated as ln 2 × log2 t (fldln2; fyl2x).
Result Ln(Extended t) noexcept;
// e^x through the 2^r split: y = x·log2 e, i = round(y), 2^(y−i) − 1 + 1, scaled by 2^i.
Result Exp(Extended x) noexcept;

struct StoredDouble {
  double value;
  std::uint16_t status;
};
// Rounds to the nearest double (ties to even) as a store to memory does.
StoredDouble ToDouble(Extended v) noexcept;

struct RoundedInt {
  std::int64_t value;
  std::uint16_t status;
};
// Rounds to a signed 64-bit integer, ties to even; out of range sets the invalid flag.
RoundedInt ToInt64(Extended v) noexcept;

// The value of a checked operation (Ln, Exp, Log10, Sqrt, ToDouble, ToInt64); raises the
// exception of its error condition instead (RaiseOnError). Every formula step that may fail goes
// through here.
template <class CheckedResult>
auto Checked(const CheckedResult& result) -> decltype(result.value) {
  RaiseOnError(result.status);
  return result.value;
}

}  // namespace calc::fpu

// The error bits as a literal for the assembly text below: the same bits as kErrorFlags.
#define MORVANE_X87_ERROR_BITS 0x0D
static_assert(calc::fpu::kErrorFlags == MORVANE_X87_ERROR_BITS,
              "MORVANE_CLEAR_PENDING_ERRORS must test the bits of kErrorFlags");
#define MORVANE_STRINGIFY(x) MORVANE_STRINGIFY_TOKENS(x)
#define MORVANE_STRINGIFY_TOKENS(x) #x

// Clears the pending error conditions (invalid, division by zero, overflow) of the x87 unit,
// leaving the status word in ax. The clear is skipped when no error bit is set:
// fnclex waits for every x87 instruction in flight and costs as much as the block itself,
// while fnstsw is cheap. Inexact, underflow and denormal may stay set; nothing reads them.
// clang-format off
#define MORVANE_CLEAR_PENDING_ERRORS                                  \
  "fnstsw %%ax\n\t"                                                   \
  "testb $" MORVANE_STRINGIFY(MORVANE_X87_ERROR_BITS) ", %%al\n\t"    \
  "jz 1f\n\t"                                                         \
  "fnclex\n"                                                          \
  "1:\n\t"
// clang-format on

namespace calc::fpu {

// For a run of plain extended arithmetic whose conditions are read at the end:
// BeginFlags(v) clears any pending error condition and passes v through (so the run depends on
// it and cannot be scheduled before the clear); EndFlags(v) reads the status after v has been
// computed and clears the error conditions it found. Only the error bits (kErrorFlags) are
// kept exact; fnclex runs only when one of them is set, since it is slow.
inline Extended BeginFlags(Extended v) noexcept {
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS : "+t"(v), "=&a"(sw));
  return v;
}
inline std::uint16_t EndFlags(Extended v) noexcept {
  std::uint16_t sw;
  asm volatile(MORVANE_CLEAR_PENDING_ERRORS : "=a"(sw) : "f"(v));
  return sw;
}

}  // namespace calc::fpu

namespace calc::fpu {

// lg t, evaluated as lg 2 × log2 t (fldlg2; fyl2x).
Result Log10(Extended t) noexcept;
// √t (fsqrt); t < 0 is an invalid operation.
Result Sqrt(Extended t) noexcept;

// base^exponent as e^(exponent · ln base), both steps checked: base = 0 raises EZeroDivide,
// base < 0 EInvalidOp.
inline Extended Power(Extended base, Extended exponent) {
  return Checked(Exp(exponent * Checked(Ln(base))));
}

// `value` rounded to the nearest double as a store does; raises EOverflow beyond the double
// range.
inline double Stored(Extended value) {
  return Checked(ToDouble(value));
}

}  // namespace calc::fpu
