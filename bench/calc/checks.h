// SPDX-License-Identifier: GPL-2.0-or-later
// Result checks of the benchmarks: a benchmark that computes a wrong result fails instead of
// reporting a time.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// Marks the benchmark as failed with `message` and keeps the message for the summary.
void CheckFailed(benchmark::State& state, const std::string& message);
const std::vector<std::string>& CheckFailures();

// True when `text` (with "." as separator) reads back within half a unit of the 15th
// significant digit of `value` (plus the 18-digit rounding's thousandth of a unit), has an
// exponent exactly when the rounded value is below 0.0001 or at least 10^15, and no trailing
// zero in its fraction.
bool ShowsFifteenDigits(const std::string& text, long double value);

// True when both values are equal, or within `units` units in the last place of `expected`.
bool Close(long double got, long double expected, int units);

// True when both values have the same 80 bits.
bool SameBits(long double a, long double b);

}  // namespace bench
