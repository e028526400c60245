// SPDX-License-Identifier: GPL-2.0-or-later
// NumberToText against snprintf("%.15Lg"), TextToNumber against strtold, on the same inputs.
// Each iteration converts a whole input set; the results of the timed loop are checked.
#include "number_text_bench.h"

#include <cstdio>
#include <cstdlib>

#include "calc/number_text.h"
#include "checks.h"

namespace bench {

void NumberToTextBench(benchmark::State& state, const std::vector<long double>& values,
                       const std::vector<std::string>& expected) {
  std::vector<std::string> out(values.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = calc::NumberToText(values[i], '.');
    benchmark::ClobberMemory();
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (out[i] != expected[i]) {
      return CheckFailed(
          state, "value " + std::to_string(i) + " gave " + out[i] + ", expected " + expected[i]);
    }
  }
  state.counters["items"] = static_cast<double>(values.size());
}

void SnprintfBench(benchmark::State& state, const std::vector<long double>& values) {
  std::vector<std::string> out(values.size());
  char buffer[48];
  for (auto _ : state) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]);
      out[i].assign(buffer, static_cast<std::size_t>(n));
    }
    benchmark::ClobberMemory();
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!ShowsFifteenDigits(out[i], values[i])) {
      return CheckFailed(state, "value " + std::to_string(i) + " gave " + out[i]);
    }
  }
  state.counters["items"] = static_cast<double>(values.size());
}

void TextToNumberBench(benchmark::State& state, const std::vector<std::string>& texts,
                       const std::vector<long double>& expected, int units) {
  std::vector<long double> out(texts.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < texts.size(); ++i) out[i] = calc::TextToNumber(texts[i], '.');
    benchmark::ClobberMemory();
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (units == 0 ? !SameBits(out[i], expected[i]) : !Close(out[i], expected[i], units)) {
      return CheckFailed(state, "text \"" + texts[i] + "\" read wrongly");
    }
  }
  state.counters["items"] = static_cast<double>(texts.size());
}

void StrtoldBench(benchmark::State& state, const std::vector<std::string>& texts,
                  const std::vector<long double>& expected) {
  std::vector<long double> out(texts.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < texts.size(); ++i) out[i] = std::strtold(texts[i].c_str(), nullptr);
    benchmark::ClobberMemory();
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!SameBits(out[i], expected[i])) {
      return CheckFailed(state, "text \"" + texts[i] + "\" read wrongly");
    }
  }
  state.counters["items"] = static_cast<double>(texts.size());
}

}  // namespace bench
