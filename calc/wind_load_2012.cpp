// SPDX-License-Identifier: GPL-2.0-or-later
#include "wind_load_2012.h"

#include <cmath>

#include "category.h"
#include "extended.h"
#include "fpu.h"
#include "local_coefficients.h"
#include "translatable.h"
#include "wind_load_2001.h"

namespace calc::code2012 {

namespace {

using fpu::Checked;
using fpu::Power;
using fpu::Stored;

// How close the two gust rules may come and still count as one: for category B they are one
// expression and differ by rounding alone.
constexpr Extended kSameRuleTolerance = 1e-12L;  // relative

// Step 4: μsl for the tributary area (8.3.4).
// Fills the reduced μsl and, for a reader who checks it by hand, the stored values of the steps:
// μsl(25) and lg A. The reduced value is computed from the extended steps, as before.
void ReduceForArea(const Inputs& in, Result& r) {
  r.externalReduced = in.external;
  if (in.surface == Surface::kProjection || !in.hasArea ||
      static_cast<Extended>(in.area) <= kAreaWithoutReduction.extended) {
    return;
  }
  const Extended at1 = in.external;
  Extended factor = kOtherRoofReduction.extended;
  r.areaReductionFactor = kOtherRoofReduction.value;
  if (in.surface == Surface::kWall) {
    factor = kWallReduction.extended;
    r.areaReductionFactor = kWallReduction.value;
  } else if (std::fabs(in.external) > kRoofReductionThreshold.value) {
    factor = kRoofReduction.extended;
    r.areaReductionFactor = kRoofReduction.value;
  }
  const Extended at25 = at1 * factor;
  r.areaReduced = true;
  r.externalAtFullReduction = Stored(at25);
  if (static_cast<Extended>(in.area) >= kAreaOfFullReduction.extended) {
    r.externalReduced = r.externalAtFullReduction;
    return;
  }
  const Extended lgArea = Checked(fpu::Log10(in.area));
  r.lgArea = Stored(lgArea);
  r.externalReduced = Stored(at1 + ((at25 - at1) * lgArea) / kLgOfFullReductionArea.extended);
}

// Step 5: μsi (8.3.5).
double InternalFor(const Inputs& in, double external) {
  if (in.surface == Surface::kProjection) return 0.0;
  switch (in.internal) {
    case InternalPressure::kClosed:
      // Suction inside under outside pressure, pressure inside under outside suction.
      return Stored(external >= 0.0 ? -kClosedInternal.extended : kClosedInternal.extended);
    case InternalPressure::kNone:
      return 0.0;
    case InternalPressure::kGiven:
      return in.givenInternal;
  }
  return 0.0;
}

}  // namespace

const std::array<LocalPreset, 10>& LocalPresets() noexcept {
  // The values are the table's (local_coefficients.cpp), never written a second time.
  static const std::array<LocalPreset, 10> presets = [] {
    std::array<LocalPreset, 10> p{{
        {"windward", N_("windward wall"), Zone::kWindward, 0, Surface::kWall, false},
        {"side-edge", N_("side wall, edge zone Sa"), Zone::kSideEdge, 0, Surface::kWall, false},
        {"side", N_("side wall, zone Sb"), Zone::kSide, 0, Surface::kWall, false},
        {"leeward", N_("leeward wall"), Zone::kLeeward, 0, Surface::kWall, false},
        {"projection", N_("eaves, canopies, sun shades, edge trims and other projections"),
         Zone::kProjection, 0, Surface::kProjection, false},
        {"roof-ra", N_("roof, corner zone Ra"), Zone::kRoofA, 0, Surface::kRoof, true},
        {"roof-rb", N_("roof, edge zone Rb"), Zone::kRoofB, 0, Surface::kRoof, false},
        {"roof-rc", N_("roof, zone Rc"), Zone::kRoofC, 0, Surface::kRoof, false},
        {"roof-rd", N_("roof, zone Rd"), Zone::kRoofD, 0, Surface::kRoof, false},
        {"roof-re", N_("roof, zone Re"), Zone::kRoofE, 0, Surface::kRoof, false},
    }};
    for (LocalPreset& preset : p) {
      const LocalCoefficients c =
          LocalCoefficientsOf(preset.zone, RoofCase{}, kRoofCornerLowRatio.value);
      preset.value = c.suction ? *c.suction : c.pressure.value_or(0.0);
    }
    return p;
  }();
  return presets;
}

double RoofCornerCoefficient(double heightToDepth) {
  return *LocalCoefficientsOf(Zone::kRoofA, RoofCase{}, heightToDepth).suction;
}

void HeightSteps(const Inputs& in, Result& r) {
  const CategoryCodeConstants& k = CodeConstantsFor(in.category);

  // Step 1: the height held inside [zmin, zG].
  if (!(in.height > 0.0)) throw ENonPositiveHeight();
  r.effectiveHeight = in.height;
  if (in.height < k.minimumHeight.value) {
    r.effectiveHeight = k.minimumHeight.value;
    r.heldAtMinimumHeight = true;
  } else if (in.height > k.gradientHeight.value) {
    r.effectiveHeight = k.gradientHeight.value;
    r.heldAtGradientHeight = true;
  }
  const Extended zc = r.effectiveHeight;
  const Extended alpha = k.alpha.extended;

  // Step 2: μz = η · 35^0.30 · (zc / zG)^(2α).
  const Extended reference =
      Power(kReferenceHeightFactor.extended, kReferenceHeightExponent.extended);
  r.heightCoefficient = Stored((static_cast<Extended>(in.terrain) * reference) *
                               Power(zc / k.gradientHeight.extended, 2.0L * alpha));

  // Step 3: βgz, the larger of the 8.6.1 gust factor and the minimum 1 + 0.7/√μz. For
  // category B the two are one expression; the minimum governs only beyond rounding noise.
  r.gustFactor = Stored(1.0L + ((2.0L * kPeakFactor.extended) * k.turbulence.extended) *
                                   Power(zc / 10.0L, -alpha));
  r.gustMinimum = Stored(1.0L + kGustMinimumNumerator.extended /
                                    Checked(fpu::Sqrt(static_cast<Extended>(r.heightCoefficient))));
  if (static_cast<Extended>(r.gustMinimum) >
      static_cast<Extended>(r.gustFactor) * (1.0L + kSameRuleTolerance)) {
    r.gustCoefficient = r.gustMinimum;
    r.gustRule = GustRule::kMinimum;
  } else {
    r.gustCoefficient = r.gustFactor;
    r.gustRule = GustRule::kGustFactor;
  }
}

void CoefficientSteps(const Inputs& in, Result& r) {
  // Steps 4 and 5: the local coefficients and the net coefficient.
  r.external = in.external;
  ReduceForArea(in, r);
  r.internal = InternalFor(in, r.externalReduced);
  r.net = Stored(static_cast<Extended>(r.externalReduced) - r.internal);
}

void LoadSteps(const Inputs& in, Result& r) {
  // Step 6: the basic wind pressure, not less than the minimum.
  r.basicPressureUsed = in.basicPressure;
  if (in.basicPressure < kLeastBasicPressure.value) {
    r.basicPressureUsed = kLeastBasicPressure.value;
    r.basicPressureRaised = true;
  }

  // Step 7: wk = ((βgz · net) · μz) · w0 from the stored doubles, rounded to 0.001 kN/m².
  r.unroundedWindLoad =
      Stored(((static_cast<Extended>(r.gustCoefficient) * r.net) * r.heightCoefficient) *
             r.basicPressureUsed);
  r.windLoad = RoundLoadToThousandths(r.unroundedWindLoad);
  const double leastLoad = kLeastCurtainWallLoad.value;
  if (in.curtainWall && std::fabs(r.windLoad) < leastLoad) {
    const bool negative = in.minimumSign == MinimumSign::kOfLoad
                              ? std::signbit(r.unroundedWindLoad)
                              : in.minimumSign == MinimumSign::kSuction;
    r.windLoad = negative ? -leastLoad : leastLoad;
    r.curtainWallMinimum = true;
  }
}

Result CalculateWindLoad2012(const Inputs& in) {
  Result r;
  HeightSteps(in, r);
  CoefficientSteps(in, r);
  LoadSteps(in, r);
  return r;
}

}  // namespace calc::code2012
