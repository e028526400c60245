// SPDX-License-Identifier: GPL-2.0-or-later
// The window's calculation state, and its calculation on that state by the formulas of
// wind_load_2001.h.
#pragma once

#include <cstdint>

#include "extended.h"
#include "wind_load_2001.h"

namespace calc {

// Program-wide calculation state. All zero at start; the main window's handlers fill the four
// inputs, CalculateWindLoad the four results. No value is ever reset.
extern std::int32_t RoughnessCategory;  // 1 = A, 2 = B, 3 = C, 4 = D; 0 before the first input
extern double CalcHeight;               // z, m
extern double BasicPressure;            // w0, kN/m²
extern double ShapeCoefficient;         // μs
extern double HeightCoefficient;        // μz
extern double FluctuationCoefficient;   // μf
extern double GustCoefficient;          // βgz
extern double WindLoad;                 // wk, kN/m², rounded to 0.001 after a calculation

// Stores an extended value (a TextToNumber result or a calculation step) into a double of the
// calculation state, rounding to nearest.
// Raises EOverflow beyond the double range and then leaves `destination` unchanged.
void StoreNumber(double& destination, Extended value);

// Fills HeightCoefficient, FluctuationCoefficient, GustCoefficient and WindLoad (first the
// product, then the load rounded to 0.001) from the four inputs, by code2001's calculation.
// Raises EZeroDivide (z = 0), EInvalidOp (z < 0, or a load too large to round to an integer
// number of N/m²) or EOverflow (load beyond the double range). A failing step stores nothing;
// the values stored by earlier steps stay.
void CalculateWindLoad();

// The load of the last successful step 6 (before rounding), for reports that show it beside the
// rounded load. Not part of the calculation state: nothing reads it back into a calculation.
double LastUnroundedWindLoad() noexcept;

// Category rule: RoughnessCategory for a roughness radio index (0 → 1, 1 → 2, 2 → 3, else 4).
std::int32_t CategoryForIndex(int itemIndex) noexcept;

// Shape presets for the shape radio indexes 0 to 3 (ShapePresets(): 1.2, 2.0, 2.2, 2.0); false
// for any other index, and then `preset` is left as it was.
bool ShapePresetForIndex(int itemIndex, double& preset) noexcept;

// Puts all eight values back to zero, as at program start (for tests and fresh sheets).
void ResetCalculationState() noexcept;

}  // namespace calc
