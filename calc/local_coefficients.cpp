// SPDX-License-Identifier: GPL-2.0-or-later
#include "local_coefficients.h"

#include <cmath>

#include "calculation.h"
#include "extended.h"

namespace calc::code2012 {

namespace {

// The α columns of items 2 and 3, degrees: α ≤ 5, 15, 30, α ≥ 45.
constexpr int kColumnCount = 4;
constexpr double kColumnSlopes[kColumnCount] = {5.0, 15.0, 30.0, 45.0};

// The H/D rows of Ra: H/D ≤ 0.5 and H/D ≥ 1.0.
constexpr double kLowHeightToDepth = 0.5;
constexpr double kHighHeightToDepth = 1.0;

// One slot of a table row, column by column, as printed (the nearest doubles).
using SlotRow = double[kColumnCount];

struct TwoSlotRow {
  SlotRow suction;
  SlotRow pressure;
};

// Item 2, the double-pitch roof.
constexpr TwoSlotRow kDoublePitchRaLow = {{-1.8, -1.5, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}};
constexpr TwoSlotRow kDoublePitchRaHigh = {{-2.0, -2.0, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}};
constexpr TwoSlotRow kDoublePitchRb = {{-1.8, -1.5, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}};
constexpr TwoSlotRow kDoublePitchRc = {{-1.2, -0.6, -0.3, 0.0}, {0.0, 0.2, 0.4, 0.6}};
constexpr TwoSlotRow kDoublePitchRd = {{-0.6, -1.5, -0.5, -0.3}, {0.2, 0.0, 0.0, 0.0}};
constexpr TwoSlotRow kDoublePitchRe = {{-0.6, -0.4, -0.4, -0.2}, {0.0, 0.0, 0.0, 0.0}};

// Item 3, the single-slope roof with the wind against its high side: suction only.
constexpr SlotRow kSingleSlopeRa = {-2.0, -2.5, -2.3, -1.2};
constexpr SlotRow kSingleSlopeRb = {-2.0, -2.0, -1.5, -0.5};
constexpr SlotRow kSingleSlopeRc = {-1.2, -1.2, -0.8, -0.5};

// Items 1 and 8.3.3-2: one value each.
constexpr double kWindwardWall = 1.0;
constexpr double kSideWallEdge = -1.4;
constexpr double kSideWall = -1.0;
constexpr double kLeewardWall = -0.6;
constexpr double kProjection = -2.0;

double Stored(Extended value) {
  double d = 0.0;
  StoreNumber(d, value);
  return d;
}

// A slot at slope α: the column's value at a column (and at α ≤ 5 or α ≥ 45), linear between
// two columns. Kept in extended for the H/D step of Ra.
Extended AtSlope(const SlotRow& row, double slope) {
  if (slope <= kColumnSlopes[0]) return row[0];
  for (int i = 0; i + 1 < kColumnCount; ++i) {
    if (slope < kColumnSlopes[i + 1]) {
      const Extended t = (static_cast<Extended>(slope) - kColumnSlopes[i]) /
                         (static_cast<Extended>(kColumnSlopes[i + 1]) - kColumnSlopes[i]);
      return row[i] + (static_cast<Extended>(row[i + 1]) - row[i]) * t;
    }
  }
  return row[kColumnCount - 1];
}

// Ra is bilinear in (α, H/D), slot by slot: each H/D row is first taken at α, then the two
// results are interpolated linearly in H/D (held at the rows outside 0.5 to 1.0). A linear
// interpolation in each variable gives the same value in either order; this one stores once.
Extended CornerAt(const SlotRow& low, const SlotRow& high, double slope, double heightToDepth) {
  if (!(heightToDepth > 0.0) || !std::isfinite(heightToDepth)) throw EHeightToDepthOutOfRange();
  const Extended atLow = AtSlope(low, slope);
  if (heightToDepth <= kLowHeightToDepth) return atLow;
  const Extended atHigh = AtSlope(high, slope);
  if (heightToDepth >= kHighHeightToDepth) return atHigh;
  const Extended s = (static_cast<Extended>(heightToDepth) - kLowHeightToDepth) /
                     (static_cast<Extended>(kHighHeightToDepth) - kLowHeightToDepth);
  return atLow + (atHigh - atLow) * s;
}

LocalCoefficients BothSlots(const TwoSlotRow& row, double slope) {
  return {Stored(AtSlope(row.suction, slope)), Stored(AtSlope(row.pressure, slope))};
}

LocalCoefficients DoublePitch(Zone zone, double slope, double heightToDepth) {
  switch (zone) {
    case Zone::kRoofA:
      return {Stored(CornerAt(kDoublePitchRaLow.suction, kDoublePitchRaHigh.suction, slope,
                              heightToDepth)),
              Stored(CornerAt(kDoublePitchRaLow.pressure, kDoublePitchRaHigh.pressure, slope,
                              heightToDepth))};
    case Zone::kRoofB:
      return BothSlots(kDoublePitchRb, slope);
    case Zone::kRoofC:
      return BothSlots(kDoublePitchRc, slope);
    case Zone::kRoofD:
      return BothSlots(kDoublePitchRd, slope);
    case Zone::kRoofE:
      return BothSlots(kDoublePitchRe, slope);
    case Zone::kWindward:
    case Zone::kSideEdge:
    case Zone::kSide:
    case Zone::kLeeward:
    case Zone::kProjection:
      break;
  }
  throw EZoneNotOnRoof();
}

LocalCoefficients SingleSlopeAgainstHighSide(Zone zone, double slope) {
  switch (zone) {
    case Zone::kRoofA:
      return {Stored(AtSlope(kSingleSlopeRa, slope)), std::nullopt};
    case Zone::kRoofB:
      return {Stored(AtSlope(kSingleSlopeRb, slope)), std::nullopt};
    case Zone::kRoofC:
      return {Stored(AtSlope(kSingleSlopeRc, slope)), std::nullopt};
    case Zone::kRoofD:
    case Zone::kRoofE:
    case Zone::kWindward:
    case Zone::kSideEdge:
    case Zone::kSide:
    case Zone::kLeeward:
    case Zone::kProjection:
      break;
  }
  throw EZoneNotOnRoof();
}

LocalCoefficients Roof(Zone zone, const RoofCase& roof, double heightToDepth) {
  const bool slopeInRange = roof.slope >= 0.0 && roof.slope <= 90.0;
  switch (roof.kind) {
    case RoofKind::kFlat:
      return DoublePitch(zone, 0.0, heightToDepth);
    case RoofKind::kGable:
      if (!slopeInRange) throw ESlopeOutOfRange();
      return DoublePitch(zone, roof.slope, heightToDepth);
    case RoofKind::kMono:
      if (!slopeInRange) throw ESlopeOutOfRange();
      if (zone == Zone::kRoofD || zone == Zone::kRoofE) throw EZoneNotOnRoof();
      switch (roof.singleSlopeWind) {
        case SingleSlopeWind::kAgainstLowSide:
          return DoublePitch(zone, roof.slope, heightToDepth);
        case SingleSlopeWind::kAgainstHighSide:
          return SingleSlopeAgainstHighSide(zone, roof.slope);
      }
      break;
  }
  // A kind or a wind without its case above has no column of the table: refused, never looked
  // up in another roof's.
  throw EUnknownRoof();
}

// A one-valued cell, in the slot of its sign.
LocalCoefficients OneValue(double value) {
  if (value < 0.0) return {value, std::nullopt};
  return {std::nullopt, value};
}

}  // namespace

const char* ZoneLabel(Zone zone) noexcept {
  switch (zone) {
    case Zone::kWindward:
      return "windward";
    case Zone::kSideEdge:
      return "Sa";
    case Zone::kSide:
      return "Sb";
    case Zone::kLeeward:
      return "leeward";
    case Zone::kRoofA:
      return "Ra";
    case Zone::kRoofB:
      return "Rb";
    case Zone::kRoofC:
      return "Rc";
    case Zone::kRoofD:
      return "Rd";
    case Zone::kRoofE:
      return "Re";
    case Zone::kProjection:
      return "projection";
  }
  return "";
}

Surface SurfaceOf(Zone zone) noexcept {
  switch (zone) {
    case Zone::kWindward:
    case Zone::kSideEdge:
    case Zone::kSide:
    case Zone::kLeeward:
      return Surface::kWall;
    case Zone::kProjection:
      return Surface::kProjection;
    case Zone::kRoofA:
    case Zone::kRoofB:
    case Zone::kRoofC:
    case Zone::kRoofD:
    case Zone::kRoofE:
      return Surface::kRoof;
  }
  return Surface::kRoof;
}

LocalCoefficients LocalCoefficientsOf(Zone zone, const RoofCase& roof, double heightToDepth) {
  switch (zone) {
    case Zone::kWindward:
      return OneValue(kWindwardWall);
    case Zone::kSideEdge:
      return OneValue(kSideWallEdge);
    case Zone::kSide:
      return OneValue(kSideWall);
    case Zone::kLeeward:
      return OneValue(kLeewardWall);
    case Zone::kProjection:
      return OneValue(kProjection);
    case Zone::kRoofA:
    case Zone::kRoofB:
    case Zone::kRoofC:
    case Zone::kRoofD:
    case Zone::kRoofE:
      return Roof(zone, roof, heightToDepth);
  }
  throw EZoneNotOnRoof();
}

std::optional<double> LocalCoefficient(Zone zone, const RoofCase& roof, double heightToDepth,
                                       LoadCase slot) {
  return LocalCoefficientsOf(zone, roof, heightToDepth).In(slot);
}

bool TakesHeightToDepth(const LocalPreset& preset, RoofKind roof) noexcept {
  return preset.needsHeightToDepth && roof != RoofKind::kMono;
}

}  // namespace calc::code2012
