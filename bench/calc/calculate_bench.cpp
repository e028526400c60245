// SPDX-License-Identifier: GPL-2.0-or-later
// The whole calculate command: the four inputs as the handlers store them, then
// CalculateWindLoadWithTexts, the calculation with the texts it shows.
#include <string>

#include "calc/calculation_texts.h"
#include "checks.h"
#include "inputs.h"
#include "number_text_bench.h"

namespace bench {

namespace {

// The texts of one result in the order of Example::texts, then the unrounded load.
struct ShownText {
  const char* name;
  const std::string& got;
  const char* expected;
};

// Empty when every text of `result` is the one `example` expects; else what differs.
std::string CompareTexts(const calc::WindLoadTexts& t, const Example& e) {
  const ShownText shown[] = {
      {"wk", t.windLoad, e.texts[0]},
      {"category", t.category, e.texts[1]},
      {"mu_s", t.shapeCoefficient, e.texts[2]},
      {"z", t.height, e.texts[3]},
      {"w0", t.basicPressure, e.texts[4]},
      {"mu_z", t.heightCoefficient, e.texts[5]},
      {"beta_gz", t.gustCoefficient, e.texts[6]},
      {"mu_f", t.fluctuationCoefficient, e.texts[7]},
      {"wk", t.windLoad, e.texts[8]},
      {"wk unrounded", t.unroundedWindLoad, e.unrounded},
  };
  for (const ShownText& s : shown) {
    if (s.got != s.expected) {
      return std::string(s.name) + " is " + s.got + ", expected " + s.expected;
    }
  }
  return {};
}

// Runs `calculate` on one example per iteration and checks every example's texts afterwards.
template <class Calculate>
void CalculateExamples(benchmark::State& state, Calculate calculate) {
  calc::WindLoadResult results[kExampleCount];
  int k = 0;
  for (auto _ : state) {
    results[k] = calculate(kExamples[k]);
    benchmark::ClobberMemory();
    k = k + 1 == kExampleCount ? 0 : k + 1;
  }
  const int reached =
      state.iterations() < kExampleCount ? static_cast<int>(state.iterations()) : kExampleCount;
  for (int row = 0; row < reached; ++row) {
    const std::string difference = CompareTexts(results[row].texts, kExamples[row]);
    if (!difference.empty()) {
      return CheckFailed(state, "example " + std::to_string(row + 1) + ": " + difference);
    }
  }
  state.counters["items"] = 1;
}

}  // namespace

void CalculatePathBench(benchmark::State& state) {
  CalculateExamples(state, [](const Example& e) {
    StoreInputs(e);
    return calc::CalculateWindLoadWithTexts('.');
  });
}

void Calculate2001PathBench(benchmark::State& state) {
  CalculateExamples(state, [](const Example& e) {
    return calc::CalculateWindLoad2001WithTexts(InputsOf(e), '.');
  });
}

}  // namespace bench
