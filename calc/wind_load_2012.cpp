// SPDX-License-Identifier: GPL-2.0-or-later
#include "wind_load_2012.h"

#include <cmath>

#include "calculation.h"
#include "extended.h"
#include "fpu.h"

namespace calc::code2012 {

namespace {

// The constants as 80-bit values nearest to their decimals.
struct ExtendedConstants {
  Extended alpha, gradientHeight, minimumHeight, turbulence;
};

const ExtendedConstants kExtended[4] = {
    {0.12L, 300.0L, 5.0L, 0.12L},
    {0.15L, 350.0L, 10.0L, 0.14L},
    {0.22L, 450.0L, 15.0L, 0.23L},
    {0.30L, 550.0L, 30.0L, 0.39L},
};

const CategoryConstants kConstants[4] = {
    {0.12, 300.0, 5.0, 0.12},
    {0.15, 350.0, 10.0, 0.14},
    {0.22, 450.0, 15.0, 0.23},
    {0.30, 550.0, 30.0, 0.39},
};

int IndexOf(std::int32_t category) noexcept {
  return (category >= 1 && category <= 3) ? category - 1 : 3;
}

Extended Checked(fpu::Result r) {
  fpu::RaiseOnError(r.status);
  return r.value;
}

// base^exponent for base > 0, as exp(exponent · ln base) with the core's primitives.
Extended Power(Extended base, Extended exponent) {
  return Checked(fpu::Exp(exponent * Checked(fpu::Ln(base))));
}

double Stored(Extended value) {
  double d = 0.0;
  StoreNumber(d, value);
  return d;
}

constexpr Extended kPeakFactor = 2.5L;                // g
constexpr Extended kMinimumGustNumerator = 0.7L;      // of 1 + 0.7/√μz
constexpr Extended kReferenceHeightFactor = 35.0L;    // of 35^0.30
constexpr Extended kReferenceHeightExponent = 0.30L;  // of 35^0.30
constexpr Extended kSameRuleTolerance = 1e-12L;       // relative
constexpr Extended kClosedInternal = 0.2L;
constexpr Extended kAreaWithoutReduction = 1.0L;   // m²
constexpr Extended kAreaOfFullReduction = 25.0L;   // m²
constexpr Extended kLgOfFullReductionArea = 1.4L;  // lg 25, as the code rounds it
constexpr Extended kWallReduction = 0.8L;
constexpr Extended kRoofReduction = 0.6L;

// Step 4: μsl for the tributary area (8.3.4).
double ReducedForArea(const Inputs& in) {
  if (in.surface == Surface::kProjection || !in.hasArea ||
      static_cast<Extended>(in.area) <= kAreaWithoutReduction) {
    return in.external;
  }
  const Extended at1 = in.external;
  Extended factor = 1.0L;
  if (in.surface == Surface::kWall) {
    factor = kWallReduction;
  } else if (std::fabs(in.external) > 1.0) {
    factor = kRoofReduction;
  }
  const Extended at25 = at1 * factor;
  if (static_cast<Extended>(in.area) >= kAreaOfFullReduction) return Stored(at25);
  const Extended lgArea = Checked(fpu::Log10(in.area));
  return Stored(at1 + ((at25 - at1) * lgArea) / kLgOfFullReductionArea);
}

// Step 5: μsi (8.3.5).
double InternalFor(const Inputs& in, double external) {
  if (in.surface == Surface::kProjection) return 0.0;
  switch (in.internal) {
    case InternalPressure::kClosed:
      // Suction inside under outside pressure, pressure inside under outside suction.
      return Stored(external >= 0.0 ? -kClosedInternal : kClosedInternal);
    case InternalPressure::kNone:
      return 0.0;
    case InternalPressure::kGiven:
      return in.givenInternal;
  }
  return 0.0;
}

}  // namespace

const CategoryConstants& ConstantsFor(std::int32_t category) noexcept {
  return kConstants[IndexOf(category)];
}

const std::array<LocalPreset, 10>& LocalPresets() noexcept {
  static const std::array<LocalPreset, 10> presets{{
      {"windward", "windward wall", 1.0, Surface::kWall, false},
      {"side-edge", "side wall, edge zone Sa", -1.4, Surface::kWall, false},
      {"side", "side wall, zone Sb", -1.0, Surface::kWall, false},
      {"leeward", "leeward wall", -0.6, Surface::kWall, false},
      {"projection", "eaves, canopies, sun shades, edge trims and other projections", -2.0,
       Surface::kProjection, false},
      {"roof-ra", "flat roof, corner zone Ra", -1.8, Surface::kRoof, true},
      {"roof-rb", "flat roof, edge zone Rb", -1.8, Surface::kRoof, false},
      {"roof-rc", "flat roof, zone Rc", -1.2, Surface::kRoof, false},
      {"roof-rd", "flat roof, zone Rd", -0.6, Surface::kRoof, false},
      {"roof-re", "flat roof, zone Re", -0.6, Surface::kRoof, false},
  }};
  return presets;
}

double RoofCornerCoefficient(double heightToDepth) {
  constexpr Extended kLow = -1.8L;   // H/D ≤ 0.5
  constexpr Extended kHigh = -2.0L;  // H/D ≥ 1.0
  if (heightToDepth <= 0.5) return Stored(kLow);
  if (heightToDepth >= 1.0) return Stored(kHigh);
  return Stored(kLow + (kHigh - kLow) * ((static_cast<Extended>(heightToDepth) - 0.5L) / 0.5L));
}

Result CalculateWindLoad2012(const Inputs& in) {
  const ExtendedConstants& k = kExtended[IndexOf(in.category)];
  const CategoryConstants& limits = kConstants[IndexOf(in.category)];
  Result r;

  // Step 1: the height held inside [zmin, zG].
  if (!(in.height > 0.0)) throw ENonPositiveHeight();
  r.effectiveHeight = in.height;
  if (in.height < limits.minimumHeight) {
    r.effectiveHeight = limits.minimumHeight;
    r.heldAtMinimumHeight = true;
  } else if (in.height > limits.gradientHeight) {
    r.effectiveHeight = limits.gradientHeight;
    r.heldAtGradientHeight = true;
  }
  const Extended zc = r.effectiveHeight;

  // Step 2: μz = η · 35^0.30 · (zc / zG)^(2α).
  const Extended reference = Power(kReferenceHeightFactor, kReferenceHeightExponent);
  r.heightCoefficient = Stored((static_cast<Extended>(in.terrain) * reference) *
                               Power(zc / k.gradientHeight, 2.0L * k.alpha));

  // Step 3: βgz, the larger of the 8.6.1 gust factor and the minimum 1 + 0.7/√μz. For
  // category B the two are one expression; the minimum governs only beyond rounding noise.
  r.gustFactor = Stored(1.0L + ((2.0L * kPeakFactor) * k.turbulence) * Power(zc / 10.0L, -k.alpha));
  r.gustMinimum = Stored(1.0L + kMinimumGustNumerator /
                                    Checked(fpu::Sqrt(static_cast<Extended>(r.heightCoefficient))));
  if (static_cast<Extended>(r.gustMinimum) >
      static_cast<Extended>(r.gustFactor) * (1.0L + kSameRuleTolerance)) {
    r.gustCoefficient = r.gustMinimum;
    r.gustRule = GustRule::kMinimum;
  } else {
    r.gustCoefficient = r.gustFactor;
    r.gustRule = GustRule::kGustFactor;
  }

  // Steps 4 and 5: the local coefficients and the net coefficient.
  r.external = in.external;
  r.externalReduced = ReducedForArea(in);
  r.internal = InternalFor(in, r.externalReduced);
  r.net = Stored(static_cast<Extended>(r.externalReduced) - r.internal);

  // Step 6: the basic wind pressure, not less than the minimum.
  r.basicPressureUsed = in.basicPressure;
  if (in.basicPressure < kMinimumBasicPressure) {
    r.basicPressureUsed = kMinimumBasicPressure;
    r.basicPressureRaised = true;
  }

  // Step 7: wk = ((βgz · net) · μz) · w0 from the stored doubles, rounded to 0.001 kN/m².
  r.unroundedWindLoad =
      Stored(((static_cast<Extended>(r.gustCoefficient) * r.net) * r.heightCoefficient) *
             r.basicPressureUsed);
  r.windLoad = RoundLoadToThousandths(r.unroundedWindLoad);
  if (in.curtainWall && std::fabs(r.windLoad) < kCurtainWallMinimum) {
    r.windLoad = std::signbit(r.unroundedWindLoad) ? -kCurtainWallMinimum : kCurtainWallMinimum;
    r.curtainWallMinimum = true;
  }
  return r;
}

}  // namespace calc::code2012
