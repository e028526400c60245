// SPDX-License-Identifier: GPL-2.0-or-later
// The internal pressure coefficient μsi of GB 50009-2012 8.3.5 for a load case: a closed
// building, or a building with a dominant opening in one wall.
#pragma once

#include <vector>

#include "errors.h"
#include "local_coefficients.h"

namespace calc::code2012 {

// The bands of the opening ratio r (area of the single opening / area of its wall), bounds as
// printed: r ≤ 0.02 is a closed building.
enum class OpeningBand {
  kClosed,           // r ≤ 0.02
  kUpToTenth,        // 0.02 < r ≤ 0.10: μsi = 0.4 μsl
  kUpToThreeTenths,  // 0.10 < r ≤ 0.30: μsi = 0.6 μsl
  kAboveThreeTenths  // r > 0.30: μsi = 0.8 μsl
};

// A ratio outside (0, 1], or not a number.
class EOpeningRatioOutOfRange : public Exception {
 public:
  EOpeningRatioOutOfRange()
      : Exception("The opening ratio must be greater than 0 and not greater than 1") {}
};
// An opening placed anywhere but in a wall.
class EOpeningNotInWall : public Exception {
 public:
  EOpeningNotInWall()
      : Exception("A dominant opening lies in a wall: windward, Sa, Sb or leeward") {}
};

// Raises EOpeningRatioOutOfRange.
OpeningBand OpeningBandOf(double ratio);

// The building's internal pressure, resolved once for all its zones.
struct InternalPressureRule {
  OpeningBand band = OpeningBand::kClosed;  // kClosed: ±0.2 by the load case
  // For a dominant opening (band other than kClosed), otherwise 0:
  Zone openingWall = Zone::kWindward;
  double openingFactor = 0.0;           // 0.4, 0.6 or 0.8
  double openingWallCoefficient = 0.0;  // μsl of the opening's wall, unreduced
  double openingInternal = 0.0;         // μsi = factor · μsl, the same for every zone
};

// The closed building (8.3.5-1).
InternalPressureRule ClosedBuilding() noexcept;

// A building with a dominant opening of `ratio` in `wall` (8.3.5-2); a ratio ≤ 0.02 gives the
// closed building. Raises EOpeningRatioOutOfRange, EOpeningNotInWall.
InternalPressureRule BuildingWithDominantOpening(double ratio, Zone wall);

// Of the rules of an opening's possible places (at least one), the one unfavourable to
// `loadCase`: for a suction case the largest μsi, for a pressure case the smallest (net =
// μsl − μsi). The first of equal ones.
const InternalPressureRule& UnfavourableRule(const std::vector<InternalPressureRule>& rules,
                                             LoadCase loadCase);

// μsi for a zone's load case: for the closed building the value unfavourable to that case
// (suction case +0.2, so net = μsl − 0.2; pressure case −0.2, net = μsl + 0.2), whatever the
// sign of μsl (a printed 0.0 follows its slot); with a dominant opening the opening's μsi.
// Projections take none: 0 (their value is a net value for both faces).
double InternalCoefficient(const InternalPressureRule& rule, Zone zone, LoadCase loadCase);

}  // namespace calc::code2012
