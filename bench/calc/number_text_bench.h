// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark bodies of the two number text rules and their C library counterparts.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// Formats `values`; the texts of the timed loop must equal `expected`.
void NumberToTextBench(benchmark::State& state, const std::vector<long double>& values,
                       const std::vector<std::string>& expected);
// snprintf("%.15Lg") of the same values; each text must show the value to 15 digits.
void SnprintfBench(benchmark::State& state, const std::vector<long double>& values);

// Reads `texts`; the values must equal `expected` bit for bit (units 0) or within that many
// units in the last place.
void TextToNumberBench(benchmark::State& state, const std::vector<std::string>& texts,
                       const std::vector<long double>& expected, int units);
// strtold of the same texts; the values must equal `expected` bit for bit.
void StrtoldBench(benchmark::State& state, const std::vector<std::string>& texts,
                  const std::vector<long double>& expected);

// The calculate command: CalculateWindLoad and the nine display texts, one example per
// iteration; every example's texts must be those of its table row.
void CalculatePathBench(benchmark::State& state);
// The same through CalculateWindLoad2001WithTexts, a sheet row's calculation without the state.
void Calculate2001PathBench(benchmark::State& state);

}  // namespace bench
