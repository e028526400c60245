// SPDX-License-Identifier: GPL-2.0-or-later
#include "calculation.h"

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

#include "category_constants.inc"

struct CategoryConstants {
  Extended c, a, d, b, k;
};

// Indexed by RoughnessCategory − 1; any category outside 1..3 uses D, as the category rule does.
const CategoryConstants& ConstantsFor(std::int32_t category) noexcept {
  static const CategoryConstants table[4] = {
      {kC_A, kA_A, kD_A, kB_A, kK_A},
      {kC_B, kA_B, kD_B, kB_B, kK_B},
      {kC_C, kA_C, kD_C, kB_C, kK_C},
      {kC_D, kA_D, kD_D, kB_D, kK_D},
  };
  const int index = (category >= 1 && category <= 3) ? category - 1 : 3;
  return table[index];
}

// Steps 1 and 2: t = z / 10, L = ln 2 · log2 t. z = 0 divides by zero, z < 0 is invalid.
Extended LogOfTenth(double z) {
  const Extended t = static_cast<Extended>(z) / 10.0L;
  const fpu::Result ln = fpu::Ln(t);
  fpu::RaiseOnError(ln.status);
  return ln.value;
}

Extended CheckedExp(Extended x) {
  const fpu::Result e = fpu::Exp(x);
  fpu::RaiseOnError(e.status);
  return e.value;
}

}  // namespace

void StoreNumber(double& destination, Extended value) {
  const fpu::StoredDouble stored = fpu::ToDouble(value);
  fpu::RaiseOnError(stored.status);
  destination = stored.value;
}

void CalculateWindLoad() {
  const CategoryConstants& k = ConstantsFor(RoughnessCategory);

  // Step 3: height variation coefficient.
  Extended L = LogOfTenth(CalcHeight);
  StoreNumber(HeightCoefficient, k.c * CheckedExp(k.a * L));

  // Step 4: fluctuation coefficient, from t and L computed afresh.
  L = LogOfTenth(CalcHeight);
  StoreNumber(FluctuationCoefficient, k.d * CheckedExp(k.b * L));

  // Step 5: gust coefficient from the stored μf.
  StoreNumber(GustCoefficient, (2.0L * static_cast<Extended>(FluctuationCoefficient) + 1.0L) * k.k);

  // Step 6: the unrounded load, from the four stored doubles, left to right.
  StoreNumber(WindLoad,
              ((static_cast<Extended>(GustCoefficient) * HeightCoefficient) * ShapeCoefficient) *
                  BasicPressure);
  g_lastUnroundedWindLoad = WindLoad;

  // Step 7: round to 0.001 kN/m².
  WindLoad = RoundLoadToThousandths(WindLoad);
}

double RoundLoadToThousandths(double load) {
  // load·1000 is exact in extended; the integer rounding is ties to even and fails as an
  // invalid operation beyond the 64-bit integer range.
  const fpu::RoundedInt n = fpu::ToInt64(static_cast<Extended>(load) * 1000.0L);
  fpu::RaiseOnError(n.status);
  double rounded = 0.0;
  StoreNumber(rounded, static_cast<Extended>(n.value) / 1000.0L);
  return rounded;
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
