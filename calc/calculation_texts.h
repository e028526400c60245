// SPDX-License-Identifier: GPL-2.0-or-later
// The calculate command of the core: runs the calculation and gives its results together with
// the texts every display of them uses, so no caller writes the texts itself. The window's
// command runs on the calculation state; a sheet's row runs on its own inputs.
#pragma once

#include <string>

#include "calculation.h"
#include "number_text.h"
#include "wind_load_2001.h"

namespace calc {

// NumberToText of the state after a calculation, one field per value.
struct WindLoadTexts {
  std::string category;                // RoughnessCategory, "1" to "4"
  std::string height;                  // CalcHeight, z
  std::string basicPressure;           // BasicPressure, w0
  std::string shapeCoefficient;        // ShapeCoefficient, μs
  std::string heightCoefficient;       // HeightCoefficient, μz
  std::string fluctuationCoefficient;  // FluctuationCoefficient, μf
  std::string gustCoefficient;         // GustCoefficient, βgz
  std::string unroundedWindLoad;       // the load before rounding to 0.001
  std::string windLoad;                // WindLoad, wk
};

// The four results of a calculation, as stored in the state, and the texts of all values.
struct WindLoadResult {
  double heightCoefficient;
  double fluctuationCoefficient;
  double gustCoefficient;
  double unroundedWindLoad;
  double windLoad;
  WindLoadTexts texts;
};

// Runs CalculateWindLoad() and returns the results and their texts, written with `separator`.
// Raises exactly what CalculateWindLoad() raises, and then gives no texts: the state is left as
// the failing calculation left it.
WindLoadResult CalculateWindLoadWithTexts(char separator = DecimalSeparator());

// The same for the given inputs, by code2001::CalculateWindLoad2001: the state is not touched.
// Raises what that calculation raises.
WindLoadResult CalculateWindLoad2001WithTexts(const code2001::Inputs& in,
                                              char separator = DecimalSeparator());

}  // namespace calc
