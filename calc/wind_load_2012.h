// SPDX-License-Identifier: GPL-2.0-or-later
// The envelope wind load of the code in force: GB 50009-2012 with the minimums of GB 55001-2021
// (and of JGJ 102-2003 for curtain walls), beside the 2001 formulas of wind_load_2001.h:
//   wk = βgz · (μsl − μsi) · μz · w0,
//   μz = η · 35^0.30 · (zc / zG)^(2α),
//   βgz = max(1 + 2·g·I10·(zc / 10)^(−α), 1 + 0.7 / √μz),  g = 2.5,
// with zc the height held inside [zmin, zG] of the ground roughness category. The constants are
// those of code_constants.h.
// Same arithmetic as the 2001 path: 80-bit extended steps, each result rounded to a double when
// stored, later steps reading the stored doubles.
#pragma once

#include <array>
#include <cstdint>

#include "code_constants.h"
#include "errors.h"

namespace calc::code2012 {

// What a local shape coefficient acts on: the area reduction and the internal pressure depend
// on it, and a projection gets neither (its value is a net value for both faces).
enum class Surface { kWall, kRoof, kProjection };

// The external local shape coefficients μsl of a closed rectangular building with a flat roof
// (slope ≤ 5°), Table 8.3.3.
// The zones of Table 8.3.3.
enum class Zone {
  kWindward,  // windward wall
  kSideEdge,  // Sa: side wall, E/5 from the windward corner
  kSide,      // Sb: the rest of the side wall
  kLeeward,   // leeward wall
  kRoofA,     // Ra: the two corners of the windward roof edge
  kRoofB,     // Rb: the rest of the windward edge strip
  kRoofC,     // Rc: the windward slope (the rest of a single-slope roof)
  kRoofD,     // Rd: the strip beyond the ridge (double-pitch and flat roofs)
  kRoofE,     // Re: the rest of the leeward slope (double-pitch and flat roofs)
  kProjection,
};

struct LocalPreset {
  const char* name;         // the sheet's name for the zone
  const char* meaning;      // the zone in words, English, marked for translation (N_)
  Zone zone;                // the zone of Table 8.3.3 it names
  double value;             // μsl of the flat roof's table (suction where a cell has two
                            // values); for the roof corner zone Ra its value at H/D ≤ 0.5
  Surface surface;          // what the area reduction and the internal pressure act on
  bool needsHeightToDepth;  // Ra: the value depends on the building's H/D (RoofCornerCoefficient)
};
const std::array<LocalPreset, 10>& LocalPresets() noexcept;

// μsl of the roof corner zone Ra for the building's H/D: −1.8 up to 0.5, −2.0 from 1.0, linear
// in between.
double RoofCornerCoefficient(double heightToDepth);

// The internal pressure coefficient μsi (8.3.5).
enum class InternalPressure {
  kClosed,  // ±0.2, whichever is worse with the external value
  kNone,    // 0
  kGiven,   // the given number, with its sign
};

enum class MinimumSign { kOfLoad, kSuction, kPressure };

struct Inputs {
  std::int32_t category = 0;   // 1 = A … 4 = D
  double height = 0.0;         // z, m
  double basicPressure = 0.0;  // w0, kN/m²
  double external = 0.0;       // μsl before area reduction
  Surface surface = Surface::kWall;
  bool hasArea = false;  // area reduction (8.3.4) for a member with this tributary area
  double area = 0.0;     // m²
  InternalPressure internal = InternalPressure::kClosed;
  double givenInternal = 0.0;              // μsi for InternalPressure::kGiven
  double terrain = kDefaultTerrain.value;  // η, terrain correction of μz (8.2.2)
  bool curtainWall = false;                // apply the curtain-wall minimum of 1.0 kN/m²
  // The sign a load raised to the curtain-wall minimum takes: its load case's (a suction case
  // −1.0, a pressure case +1.0, whatever its net), or for a coefficient given without a case
  // the load's own.
  MinimumSign minimumSign = MinimumSign::kOfLoad;
};

// Which rule gives βgz.
enum class GustRule {
  kGustFactor,  // the gust factor formula of 8.6.1
  kMinimum,     // the minimum of GB 55001-2021 4.6.5-2
};

// Every step of one calculation, each value as stored.
struct Result {
  double effectiveHeight = 0.0;  // zc
  bool heldAtMinimumHeight = false;
  bool heldAtGradientHeight = false;
  double heightCoefficient = 0.0;  // μz
  double gustFactor = 0.0;         // βgz by 8.6.1
  double gustMinimum = 0.0;        // 1 + 0.7/√μz
  double gustCoefficient = 0.0;    // βgz used
  GustRule gustRule = GustRule::kGustFactor;
  double external = 0.0;         // μsl as given
  double externalReduced = 0.0;  // μsl after the area reduction
  // The area reduction's steps, for a reader who checks them (stored values; the reduction itself
  // is computed from the unstored steps):
  bool areaReduced = false;              // A above 1 m²
  double areaReductionFactor = 0.0;      // 0.8, 0.6 or 1.0
  double externalAtFullReduction = 0.0;  // μsl(25) = factor · μsl(1)
  double lgArea = 0.0;                   // lg A, for 1 < A < 25 (0 from 25 m² on)
  double internal = 0.0;                 // μsi
  double net = 0.0;                      // μsl − μsi
  double basicPressureUsed = 0.0;        // max(w0, 0.30)
  bool basicPressureRaised = false;
  double unroundedWindLoad = 0.0;
  double windLoad = 0.0;  // rounded to 0.001 kN/m², then raised to the curtain-wall minimum
  bool curtainWallMinimum = false;
};

// A height that is zero or negative: the code's formulas are defined above ground only.
class ENonPositiveHeight : public Exception {
 public:
  ENonPositiveHeight() : Exception("The height z must be greater than 0 m") {}
};

// Runs the calculation. Raises ENonPositiveHeight for z ≤ 0, EOverflow when a value lies beyond
// the double range, EInvalidOp when the load is too large to round to 0.001 kN/m² (as the 2001
// path does), and the floating-point error of any other failing step.
Result CalculateWindLoad2012(const Inputs& in);

// The calculation in its three parts, for a caller that works many rows sharing a height or a
// zone's coefficients: CalculateWindLoad2012 is these three in this order, and each fills its
// part of `r` with the very values the whole calculation stores, raising as it does.
// Steps 1–3 (zc, μz, βgz): read the category, the height and η only.
void HeightSteps(const Inputs& in, Result& r);
// Steps 4–5 (μsl after the area reduction, μsi, the net coefficient): read the coefficient, the
// surface, the area and the internal pressure only.
void CoefficientSteps(const Inputs& in, Result& r);
// Steps 6–7 (w0 used, wk and its minimum): read w0, the curtain wall, the minimum's sign and the
// stored values of the steps before.
void LoadSteps(const Inputs& in, Result& r);

}  // namespace calc::code2012
