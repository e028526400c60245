// SPDX-License-Identifier: GPL-2.0-or-later
// The wind-load formulas of the window, for building envelopes by GB 50009-2001:
//   wk = βgz · μz · μs · w0,  μz = C·(z/10)^a,  μf = D·(z/10)^b,  βgz = K·(1 + 2·μf),
// with the per-category constants of code_constants.h. A calculation from its inputs to its
// results that touches no state; the window's calculation (calculation.h) runs on it.
#pragma once

#include <cstdint>
#include <exception>

#include "extended.h"

namespace calc {

// The last step of a calculation: the load rounded to a whole number of N/m² (0.001 kN/m²), ties
// to even; a load that rounds to zero is +0. Raises EInvalidOp when load·1000 lies outside the
// signed 64-bit range.
double RoundLoadToThousandths(double load);

}  // namespace calc

namespace calc::code2001 {

struct Inputs {
  std::int32_t category = 0;      // 1 = A … 4 = D; any other number gives D's constants
  double height = 0.0;            // z, m
  double basicPressure = 0.0;     // w0, kN/m²
  double shapeCoefficient = 0.0;  // μs
};

// The values of the steps, each as stored: rounded to a double, later steps reading the doubles.
struct Result {
  double heightCoefficient = 0.0;       // μz = C·(z/10)^a
  double fluctuationCoefficient = 0.0;  // μf = D·(z/10)^b, z/10 and its logarithm made afresh
  double gustCoefficient = 0.0;         // βgz = (2·μf + 1)·K
  double unroundedWindLoad = 0.0;       // ((βgz·μz)·μs)·w0
  double windLoad = 0.0;                // rounded to 0.001 kN/m²
};

// The number of values a calculation makes, in the order of Result.
inline constexpr int kSteps = 5;

// A calculation that may have stopped at a failing step.
struct Attempt {
  Result values;             // the first `completedSteps` values; the others 0
  int completedSteps = 0;    // 0 to kSteps
  std::exception_ptr error;  // what the failing step raised; null when every step completed
};

// Runs the calculation; never raises. z = 0 fails the first step with EZeroDivide, z < 0 with
// EInvalidOp; a value beyond the double range fails its step with EOverflow, and a load too large
// to round fails the last step with EInvalidOp.
Attempt TryCalculateWindLoad2001(const Inputs& in) noexcept;

// Runs the calculation and gives every value, or raises the error of the failing step.
Result CalculateWindLoad2001(const Inputs& in);

}  // namespace calc::code2001
