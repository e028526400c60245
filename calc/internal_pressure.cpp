// SPDX-License-Identifier: GPL-2.0-or-later
#include "internal_pressure.h"

#include "calculation.h"
#include "code_constants.h"
#include "extended.h"

namespace calc::code2012 {

namespace {

// The band bounds are compared as doubles: a ratio typed "0.02" is the double nearest 0.02 and
// must fall on the printed side of the bound (0.02L lies below that double).
constexpr double kClosedUpTo = kOpeningClosedUpTo.value;
constexpr double kTenthUpTo = kOpeningSmallUpTo.value;
constexpr double kThreeTenthsUpTo = kOpeningMediumUpTo.value;

struct BandFactor {
  double shown;     // as written in outputs
  Extended factor;  // as computed with
};

BandFactor FactorOf(OpeningBand band) noexcept {
  switch (band) {
    case OpeningBand::kUpToTenth:
      return {kOpeningSmallFactor.value, kOpeningSmallFactor.extended};
    case OpeningBand::kUpToThreeTenths:
      return {kOpeningMediumFactor.value, kOpeningMediumFactor.extended};
    case OpeningBand::kAboveThreeTenths:
      return {kOpeningLargeFactor.value, kOpeningLargeFactor.extended};
    case OpeningBand::kClosed:
      break;
  }
  return {0.0, 0.0L};
}

}  // namespace

OpeningBand OpeningBandOf(double ratio) {
  if (!(ratio > 0.0 && ratio <= 1.0)) throw EOpeningRatioOutOfRange();
  if (ratio <= kClosedUpTo) return OpeningBand::kClosed;
  if (ratio <= kTenthUpTo) return OpeningBand::kUpToTenth;
  if (ratio <= kThreeTenthsUpTo) return OpeningBand::kUpToThreeTenths;
  return OpeningBand::kAboveThreeTenths;
}

InternalPressureRule ClosedBuilding() noexcept {
  return {};
}

InternalPressureRule BuildingWithDominantOpening(double ratio, Zone wall) {
  if (SurfaceOf(wall) != Surface::kWall) throw EOpeningNotInWall();
  const OpeningBand band = OpeningBandOf(ratio);
  if (band == OpeningBand::kClosed) return ClosedBuilding();
  InternalPressureRule rule;
  rule.band = band;
  rule.openingWall = wall;
  const BandFactor f = FactorOf(band);
  rule.openingFactor = f.shown;
  // Walls are one-valued: the one slot that is set.
  const LocalCoefficients wallValue = LocalCoefficientsOf(wall, RoofCase{}, 1.0);
  rule.openingWallCoefficient = wallValue.suction ? *wallValue.suction : *wallValue.pressure;
  StoreNumber(rule.openingInternal, f.factor * rule.openingWallCoefficient);
  return rule;
}

const InternalPressureRule& UnfavourableRule(const std::vector<InternalPressureRule>& rules,
                                             LoadCase loadCase) {
  const InternalPressureRule* worst = &rules.front();
  for (const InternalPressureRule& rule : rules) {
    const bool worse = loadCase == LoadCase::kSuction
                           ? rule.openingInternal > worst->openingInternal
                           : rule.openingInternal < worst->openingInternal;
    if (worse) worst = &rule;
  }
  return *worst;
}

double InternalCoefficient(const InternalPressureRule& rule, Zone zone, LoadCase loadCase) {
  if (SurfaceOf(zone) == Surface::kProjection) return 0.0;
  if (rule.band != OpeningBand::kClosed) return rule.openingInternal;
  double internal = 0.0;
  StoreNumber(internal, loadCase == LoadCase::kSuction ? kClosedInternal.extended
                                                       : -kClosedInternal.extended);
  return internal;
}

}  // namespace calc::code2012
