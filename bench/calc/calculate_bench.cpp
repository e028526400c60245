// SPDX-License-Identifier: GPL-2.0-or-later
// The whole calculate command: the four inputs as the handlers store them, CalculateWindLoad,
// and the nine texts it shows (the result box and the eight state labels).
#include <string>

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "checks.h"
#include "inputs.h"
#include "number_text_bench.h"

namespace bench {

void CalculatePathBench(benchmark::State& state) {
  calc::SetDecimalSeparator('.');
  std::string texts[kExampleCount][9];
  int k = 0;
  for (auto _ : state) {
    const Example& e = kExamples[k];
    calc::RoughnessCategory = e.category;
    calc::CalcHeight = e.height;
    calc::BasicPressure = e.pressure;
    calc::ShapeCoefficient = e.shape;
    calc::CalculateWindLoad();
    std::string* shown = texts[k];
    shown[0] = calc::NumberToText(calc::WindLoad);
    shown[1] = calc::NumberToText(calc::RoughnessCategory);
    shown[2] = calc::NumberToText(calc::ShapeCoefficient);
    shown[3] = calc::NumberToText(calc::CalcHeight);
    shown[4] = calc::NumberToText(calc::BasicPressure);
    shown[5] = calc::NumberToText(calc::HeightCoefficient);
    shown[6] = calc::NumberToText(calc::GustCoefficient);
    shown[7] = calc::NumberToText(calc::FluctuationCoefficient);
    shown[8] = calc::NumberToText(calc::WindLoad);
    benchmark::ClobberMemory();
    k = k + 1 == kExampleCount ? 0 : k + 1;
  }
  const int reached =
      state.iterations() < kExampleCount ? static_cast<int>(state.iterations()) : kExampleCount;
  for (int row = 0; row < reached; ++row) {
    for (int i = 0; i < 9; ++i) {
      if (texts[row][i] != kExamples[row].texts[i]) {
        return CheckFailed(state, "example " + std::to_string(row + 1) + " text " +
                                      std::to_string(i + 1) + " is " + texts[row][i] +
                                      ", expected " + kExamples[row].texts[i]);
      }
    }
  }
  state.counters["items"] = 1;
}

}  // namespace bench
