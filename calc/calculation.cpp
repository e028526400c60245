// SPDX-License-Identifier: GPL-2.0-or-later
#include "calculation.h"

#include <exception>

#include "fpu.h"
#include "shape_presets.h"

namespace calc {

std::int32_t RoughnessCategory = 0;
double CalcHeight = 0.0;
double BasicPressure = 0.0;
double ShapeCoefficient = 0.0;
double HeightCoefficient = 0.0;
double FluctuationCoefficient = 0.0;
double GustCoefficient = 0.0;
double WindLoad = 0.0;

namespace {

double g_lastUnroundedWindLoad = 0.0;

// What each completed step stores, in the order the steps store it: WindLoad holds the unrounded
// load until the last step replaces it with the rounded one.
void StoreCompletedSteps(const code2001::Attempt& attempt) noexcept {
  const code2001::Result& r = attempt.values;
  const int done = attempt.completedSteps;
  if (done >= 1) HeightCoefficient = r.heightCoefficient;
  if (done >= 2) FluctuationCoefficient = r.fluctuationCoefficient;
  if (done >= 3) GustCoefficient = r.gustCoefficient;
  if (done >= 4) WindLoad = g_lastUnroundedWindLoad = r.unroundedWindLoad;
  if (done >= 5) WindLoad = r.windLoad;
}

}  // namespace

void StoreNumber(double& destination, Extended value) {
  destination = fpu::Stored(value);
}

void CalculateWindLoad() {
  const code2001::Attempt attempt = code2001::TryCalculateWindLoad2001(
      {RoughnessCategory, CalcHeight, BasicPressure, ShapeCoefficient});
  StoreCompletedSteps(attempt);
  if (attempt.error) std::rethrow_exception(attempt.error);
}

double LastUnroundedWindLoad() noexcept {
  return g_lastUnroundedWindLoad;
}

std::int32_t CategoryForIndex(int itemIndex) noexcept {
  switch (itemIndex) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 4;
  }
}

bool ShapePresetForIndex(int itemIndex, double& preset) noexcept {
  const auto& presets = ShapePresets();
  if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= presets.size()) return false;
  preset = presets[static_cast<std::size_t>(itemIndex)].value;
  return true;
}

void ResetCalculationState() noexcept {
  RoughnessCategory = 0;
  CalcHeight = BasicPressure = ShapeCoefficient = 0.0;
  HeightCoefficient = FluctuationCoefficient = GustCoefficient = WindLoad = 0.0;
  g_lastUnroundedWindLoad = 0.0;
}

}  // namespace calc
