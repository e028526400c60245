// SPDX-License-Identifier: GPL-2.0-or-later
// The local shape coefficients μsl of a closed rectangular building, GB 50009-2012 Table 8.3.3:
// walls (item 1), the double-pitch roof (item 2, the flat roof being its α ≤ 5 column), the
// single-slope roof with the wind against its high side (item 3) and projections (8.3.3-2).
//
// A cell of the table holds one value or two (suction / pressure, note 3: both are checked).
// Each of the two is a slot of its own: values between the α columns, and between the two H/D
// rows of Ra, are interpolated slot by slot, a printed 0.0 being a value of its slot.
#pragma once

#include <optional>

#include "errors.h"
#include "wind_load_2012.h"

namespace calc::code2012 {

// The code's label of a zone: "windward", "Sa", "Sb", "leeward", "Ra" … "Re", "projection".
const char* ZoneLabel(Zone zone) noexcept;
Surface SurfaceOf(Zone zone) noexcept;

// The two slots of a cell: the negative (suction) and the positive (pressure) value.
enum class LoadCase { kSuction, kPressure };

enum class RoofKind {
  kFlat,   // the double-pitch table's α ≤ 5 column, whatever the slope
  kGable,  // double-pitch roof, wind across the ridge (the table's figure)
  kMono,   // single-slope roof
};

enum class SingleSlopeWind {
  kAgainstHighSide,  // item 3: suction only
  kAgainstLowSide,   // a windward slope: item 2's Ra, Rb, Rc, both slots (item 3's note)
};

// What a roof zone's coefficient is looked up with.
struct RoofCase {
  RoofKind kind = RoofKind::kFlat;
  double slope = 0.0;  // α, degrees, 0 to 90; not read for the flat roof
  SingleSlopeWind singleSlopeWind = SingleSlopeWind::kAgainstHighSide;  // kMono only
};

// The values of one zone: one slot (a one-valued cell) or both.
struct LocalCoefficients {
  std::optional<double> suction;
  std::optional<double> pressure;

  bool TwoValued() const noexcept { return suction.has_value() && pressure.has_value(); }
  std::optional<double> In(LoadCase slot) const noexcept {
    return slot == LoadCase::kSuction ? suction : pressure;
  }
};

// A zone the roof does not have (Rd or Re of a single-slope roof).
class EZoneNotOnRoof : public Exception {
 public:
  EZoneNotOnRoof() : Exception("The single-slope roof has no zones Rd and Re") {}
};
// A slope outside 0 to 90 degrees (or not a number).
class ESlopeOutOfRange : public Exception {
 public:
  ESlopeOutOfRange() : Exception("The roof slope must lie between 0 and 90 degrees") {}
};
// A roof kind (or a single-slope roof's wind) that the table has no column for.
class EUnknownRoof : public Exception {
 public:
  EUnknownRoof() : Exception("The roof is of no kind the table has") {}
};
// An H/D that is not a positive number, where Ra needs it.
class EHeightToDepthOutOfRange : public Exception {
 public:
  EHeightToDepthOutOfRange() : Exception("H/D must be a number greater than 0") {}
};

// μsl of `zone` for `roof`. `heightToDepth` (H over the depth along the wind) is read only for
// Ra of the double-pitch table; `roof` is not read for walls and projections. Each value is
// interpolated in extended precision and stored once. Raises ESlopeOutOfRange for a roof zone
// with α outside [0, 90] (the flat roof excepted), EHeightToDepthOutOfRange, EZoneNotOnRoof,
// EUnknownRoof.
LocalCoefficients LocalCoefficientsOf(Zone zone, const RoofCase& roof, double heightToDepth);

// Whether the value `preset` names on `roof` depends on the building's H/D: the roof corner zone
// Ra, except on a single-slope roof, whose table has no H/D.
bool TakesHeightToDepth(const LocalPreset& preset, RoofKind roof) noexcept;

// One slot of it: empty when the zone's cell has no value of that sign.
std::optional<double> LocalCoefficient(Zone zone, const RoofCase& roof, double heightToDepth,
                                       LoadCase slot);

}  // namespace calc::code2012
