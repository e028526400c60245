// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs the benchmarks run on: the worked examples of the calculation with the nine texts
// the calculate command shows for each, typed field texts, and longer texts and values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/wind_load_2001.h"

namespace bench {

struct Example {
  std::int32_t category;
  double height;
  double pressure;
  double shape;
  // WindLoad, then RoughnessCategory, ShapeCoefficient, CalcHeight, BasicPressure,
  // HeightCoefficient, GustCoefficient, FluctuationCoefficient and WindLoad again.
  const char* texts[9];
  // The load before rounding to 0.001.
  const char* unrounded;
};

inline constexpr int kExampleCount = 10;
extern const Example kExamples[kExampleCount];

// Puts the example's four inputs into the calculation state, as the handlers store them.
void StoreInputs(const Example& e);
// The example's four inputs for the calculation that runs without the state.
calc::code2001::Inputs InputsOf(const Example& e);

// The nine values the calculate command shows for each example, as the calculation gives them
// for the example's inputs, with their expected texts.
struct DisplayValues {
  std::vector<long double> values;
  std::vector<std::string> texts;
};
DisplayValues ExampleDisplayValues();

// Doubles over the whole range: most shown with an exponent, a quarter near where the
// notation changes.
std::vector<long double> WideValues();

// Texts as typed into the fields ("0.4", "50", "1.2", ...).
std::vector<std::string> TypedTexts();
// Long and exponent texts: many digits, large scales, blanks around a number.
std::vector<std::string> LongTexts();

}  // namespace bench
