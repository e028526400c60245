// SPDX-License-Identifier: GPL-2.0-or-later
// The zones of Table 8.3.3 on one building: a worked building by hand, both wind directions,
// the double-pitch and single-slope roofs, zones left out when they have no room.
#include "calc/building_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/fpu.h"

namespace {

using calc::code2012::Building;
using calc::code2012::BuildingZone;
using calc::code2012::BuildingZones;
using calc::code2012::DirectionZones;
using calc::code2012::Face;
using calc::code2012::LeftOutReason;
using calc::code2012::LeftOutZone;
using calc::code2012::Rectangle;
using calc::code2012::RoofKind;
using calc::code2012::RoofWind;
using calc::code2012::RoofZones;
using calc::code2012::SingleSlopeWind;
using calc::code2012::WindDirection;
using calc::code2012::Zone;
using calc::code2012::ZonesOf;

class BuildingZonesTest : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no value in that slot

// A zone as expected: its face, rectangles and the two slots.
struct ExpectedZone {
  Zone zone;
  Face face;
  std::vector<Rectangle> rectangles;
  double suction, pressure;
};

std::string Label(Zone zone) {
  return calc::code2012::ZoneLabel(zone);
}

void ExpectSlot(const std::optional<double>& slot, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_FALSE(slot.has_value()) << what;
  } else {
    ASSERT_TRUE(slot.has_value()) << what;
    EXPECT_EQ(*slot, expected) << what;
  }
}

void ExpectZones(const std::vector<BuildingZone>& actual, const std::vector<ExpectedZone>& expected,
                 const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const BuildingZone& a = actual[i];
    const ExpectedZone& e = expected[i];
    const std::string what = where + " " + Label(e.zone);
    EXPECT_EQ(a.zone, e.zone) << where << " zone " << i << " is " << Label(a.zone);
    EXPECT_EQ(a.face, e.face) << what;
    ASSERT_EQ(a.rectangles.size(), e.rectangles.size()) << what;
    for (std::size_t r = 0; r < e.rectangles.size(); ++r) {
      EXPECT_EQ(a.rectangles[r].x0, e.rectangles[r].x0) << what << " rectangle " << r;
      EXPECT_EQ(a.rectangles[r].y0, e.rectangles[r].y0) << what << " rectangle " << r;
      EXPECT_EQ(a.rectangles[r].x1, e.rectangles[r].x1) << what << " rectangle " << r;
      EXPECT_EQ(a.rectangles[r].y1, e.rectangles[r].y1) << what << " rectangle " << r;
    }
    ExpectSlot(a.coefficients.suction, e.suction, what + " suction");
    ExpectSlot(a.coefficients.pressure, e.pressure, what + " pressure");
    EXPECT_EQ(a.coefficients.TwoValued(), !std::isnan(e.suction) && !std::isnan(e.pressure))
        << what;
  }
}

struct ExpectedLeftOut {
  Zone zone;
  LeftOutReason reason;
  std::vector<Zone> takenBy;
};

void ExpectLeftOut(const std::vector<LeftOutZone>& actual,
                   const std::vector<ExpectedLeftOut>& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].zone, expected[i].zone) << where;
    EXPECT_EQ(actual[i].reason, expected[i].reason) << where << " " << Label(expected[i].zone);
    EXPECT_EQ(actual[i].takenBy, expected[i].takenBy) << where << " " << Label(expected[i].zone);
  }
}

// Category C, w0 0.45, H 60 m, B 40 m, D 30 m, flat roof, closed: the zones by hand.
TEST_F(BuildingZonesTest, WorkedFlatRoofBuilding) {
  const BuildingZones zones = ZonesOf({60, 40, 30, RoofKind::kFlat, 0});

  // Wind on the B side: W 40, L 30, E = min(120, 40) = 40: E/5 = 8, E/4 = 10, E/10 = 4,
  // L/2 = 15. H/D = 60/30 = 2, so Ra takes the H/D ≥ 1.0 row.
  const DirectionZones& onB = zones.directions[0];
  EXPECT_EQ(onB.direction, WindDirection::kOnB1);
  EXPECT_EQ(onB.windwardWidth, 40);
  EXPECT_EQ(onB.alongWindDepth, 30);
  EXPECT_EQ(onB.edgeDistance, 40);
  EXPECT_EQ(onB.heightToDepth, 2);
  ExpectZones(onB.walls,
              {{Zone::kWindward, Face::kWindwardWall, {{0, 0, 40, 60}}, kNone, 1.0},
               {Zone::kSideEdge, Face::kSideWalls, {{0, 0, 8, 60}}, -1.4, kNone},
               {Zone::kSide, Face::kSideWalls, {{8, 0, 30, 60}}, -1.0, kNone},
               {Zone::kLeeward, Face::kLeewardWall, {{0, 0, 40, 60}}, -0.6, kNone}},
              "on B");
  EXPECT_TRUE(onB.wallsLeftOut.empty());
  ASSERT_EQ(onB.roofCases.size(), 1u);
  EXPECT_EQ(onB.roofCases[0].wind, RoofWind::kFlatRoof);
  ExpectZones(onB.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 10, 4}, {30, 0, 40, 4}}, -2.0, 0.0},
               {Zone::kRoofB, Face::kRoof, {{10, 0, 30, 4}}, -1.8, 0.0},
               {Zone::kRoofC, Face::kRoof, {{0, 4, 40, 15}}, -1.2, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 15, 40, 19}}, -0.6, 0.2},
               {Zone::kRoofE, Face::kRoof, {{0, 19, 40, 30}}, -0.6, 0.0}},
              "on B roof");
  EXPECT_TRUE(onB.roofCases[0].leftOut.empty());
  ExpectZones({onB.projection}, {{Zone::kProjection, Face::kProjections, {}, -2.0, kNone}}, "on B");

  // Wind on the D side: W 30, L 40, E = min(120, 30) = 30: E/5 = 6, E/4 = 7.5, E/10 = 3,
  // L/2 = 20. H/D = 60/40 = 1.5: Ra again −2.0.
  const DirectionZones& onD = zones.directions[1];
  EXPECT_EQ(onD.direction, WindDirection::kOnD1);
  EXPECT_EQ(onD.windwardWidth, 30);
  EXPECT_EQ(onD.alongWindDepth, 40);
  EXPECT_EQ(onD.edgeDistance, 30);
  EXPECT_EQ(onD.heightToDepth, 1.5);
  ExpectZones(onD.walls,
              {{Zone::kWindward, Face::kWindwardWall, {{0, 0, 30, 60}}, kNone, 1.0},
               {Zone::kSideEdge, Face::kSideWalls, {{0, 0, 6, 60}}, -1.4, kNone},
               {Zone::kSide, Face::kSideWalls, {{6, 0, 40, 60}}, -1.0, kNone},
               {Zone::kLeeward, Face::kLeewardWall, {{0, 0, 30, 60}}, -0.6, kNone}},
              "on D");
  ASSERT_EQ(onD.roofCases.size(), 1u);
  ExpectZones(onD.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 7.5, 3}, {22.5, 0, 30, 3}}, -2.0, 0.0},
               {Zone::kRoofB, Face::kRoof, {{7.5, 0, 22.5, 3}}, -1.8, 0.0},
               {Zone::kRoofC, Face::kRoof, {{0, 3, 30, 20}}, -1.2, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 20, 30, 23}}, -0.6, 0.2},
               {Zone::kRoofE, Face::kRoof, {{0, 23, 30, 40}}, -0.6, 0.0}},
              "on D roof");
}

// A low building: E = 2H. H 5, B 40, D 30 → E 10 both ways: E/5 = 2, E/4 = 2.5, E/10 = 1;
// H/D 5/30 and 5/40, both ≤ 0.5: Ra −1.8.
TEST_F(BuildingZonesTest, ALowBuildingTakesTwiceItsHeight) {
  const BuildingZones zones = ZonesOf({5, 40, 30, RoofKind::kFlat, 0});
  const DirectionZones& onB = zones.directions[0];
  EXPECT_EQ(onB.edgeDistance, 10);
  ExpectZones(onB.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 2.5, 1}, {37.5, 0, 40, 1}}, -1.8, 0.0},
               {Zone::kRoofB, Face::kRoof, {{2.5, 0, 37.5, 1}}, -1.8, 0.0},
               {Zone::kRoofC, Face::kRoof, {{0, 1, 40, 15}}, -1.2, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 15, 40, 16}}, -0.6, 0.2},
               {Zone::kRoofE, Face::kRoof, {{0, 16, 40, 30}}, -0.6, 0.0}},
              "on B roof");
  EXPECT_EQ(onB.walls[1].rectangles[0].x1, 2);
  EXPECT_EQ(zones.directions[1].edgeDistance, 10);
  EXPECT_EQ(zones.directions[1].roofCases[0].zones[0].rectangles[1].x0, 27.5);
}

// Double-pitch roof of 30°, ridge along B. Across the ridge (wind on B) the α = 30 column;
// along it (wind on D) the α ≤ 5 column for all zones, laid out as a flat roof.
TEST_F(BuildingZonesTest, DoublePitchRoofAcrossAndAlongTheRidge) {
  const BuildingZones zones = ZonesOf({60, 40, 30, RoofKind::kGable, 30});
  const RoofZones& across = zones.directions[0].roofCases.at(0);
  EXPECT_EQ(across.wind, RoofWind::kAcrossRidge);
  EXPECT_EQ(across.lookup.kind, RoofKind::kGable);
  EXPECT_EQ(across.lookup.slope, 30);
  ExpectZones(across.zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 10, 4}, {30, 0, 40, 4}}, -1.5, 0.7},
               {Zone::kRoofB, Face::kRoof, {{10, 0, 30, 4}}, -1.5, 0.7},
               {Zone::kRoofC, Face::kRoof, {{0, 4, 40, 15}}, -0.3, 0.4},
               {Zone::kRoofD, Face::kRoof, {{0, 15, 40, 19}}, -0.5, 0.0},
               {Zone::kRoofE, Face::kRoof, {{0, 19, 40, 30}}, -0.4, 0.0}},
              "across the ridge");
  const RoofZones& along = zones.directions[1].roofCases.at(0);
  EXPECT_EQ(along.wind, RoofWind::kAlongRidge);
  ExpectZones(along.zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 7.5, 3}, {22.5, 0, 30, 3}}, -2.0, 0.0},
               {Zone::kRoofB, Face::kRoof, {{7.5, 0, 22.5, 3}}, -1.8, 0.0},
               {Zone::kRoofC, Face::kRoof, {{0, 3, 30, 20}}, -1.2, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 20, 30, 23}}, -0.6, 0.2},
               {Zone::kRoofE, Face::kRoof, {{0, 23, 30, 40}}, -0.6, 0.0}},
              "along the ridge");
}

// Single-slope roof of 30°, high side along B1: the wind on B1 meets it against its high side
// (item 3), on B2 against its low side (item 2's Ra, Rb, Rc), on D1 and D2 along it: the α ≤ 5
// column of the double-pitch table laid out as a flat roof.
TEST_F(BuildingZonesTest, SingleSlopeRoofInEveryDirection) {
  const BuildingZones zones = ZonesOf({60, 40, 30, RoofKind::kMono, 30});
  const DirectionZones& onB1 = zones.directions[0];
  ASSERT_EQ(onB1.roofCases.size(), 1u);
  EXPECT_EQ(onB1.roofCases[0].wind, RoofWind::kAgainstHighSide);
  EXPECT_EQ(onB1.roofCases[0].lookup.singleSlopeWind, SingleSlopeWind::kAgainstHighSide);
  ExpectZones(onB1.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 10, 4}, {30, 0, 40, 4}}, -2.3, kNone},
               {Zone::kRoofB, Face::kRoof, {{10, 0, 30, 4}}, -1.5, kNone},
               {Zone::kRoofC, Face::kRoof, {{0, 4, 40, 30}}, -0.8, kNone}},
              "against the high side");
  const DirectionZones& onB2 = zones.directions[2];
  ASSERT_EQ(onB2.roofCases.size(), 1u);
  EXPECT_EQ(onB2.roofCases[0].wind, RoofWind::kAgainstLowSide);
  EXPECT_EQ(onB2.roofCases[0].lookup.singleSlopeWind, SingleSlopeWind::kAgainstLowSide);
  ExpectZones(onB2.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 10, 4}, {30, 0, 40, 4}}, -1.5, 0.7},
               {Zone::kRoofB, Face::kRoof, {{10, 0, 30, 4}}, -1.5, 0.7},
               {Zone::kRoofC, Face::kRoof, {{0, 4, 40, 30}}, -0.3, 0.4}},
              "against the low side");
  for (std::size_t along : {1u, 3u}) {
    const DirectionZones& d = zones.directions[along];
    ASSERT_EQ(d.roofCases.size(), 1u);
    EXPECT_EQ(d.roofCases[0].wind, RoofWind::kAlongRidge);
    // W 30, L 40, E 30; H/L = 1.5: Ra −2.0.
    ExpectZones(d.roofCases[0].zones,
                {{Zone::kRoofA, Face::kRoof, {{0, 0, 7.5, 3}, {22.5, 0, 30, 3}}, -2.0, 0.0},
                 {Zone::kRoofB, Face::kRoof, {{7.5, 0, 22.5, 3}}, -1.8, 0.0},
                 {Zone::kRoofC, Face::kRoof, {{0, 3, 30, 20}}, -1.2, 0.0},
                 {Zone::kRoofD, Face::kRoof, {{0, 20, 30, 23}}, -0.6, 0.2},
                 {Zone::kRoofE, Face::kRoof, {{0, 23, 30, 40}}, -0.6, 0.0}},
                "along the high side");
    EXPECT_EQ(d.walls.size(), 4u);
  }

  // At 10° the low side's Ra follows H/D: H 60 over L 30 is 2, the H/D ≥ 1.0 row, −2.0 and
  // +0.1 by hand; the high side's Ra, −2.0 − 0.5·0.5 = −2.25.
  const BuildingZones at10 = ZonesOf({60, 40, 30, RoofKind::kMono, 10});
  EXPECT_EQ(*at10.directions[2].roofCases[0].zones[0].coefficients.suction, -2.0);
  EXPECT_NEAR(*at10.directions[2].roofCases[0].zones[0].coefficients.pressure, 0.1, 1e-16);
  EXPECT_NEAR(*at10.directions[0].roofCases[0].zones[0].coefficients.suction, -2.25, 1e-15);
}

// The façades clockwise, and each direction's windward, leeward and side walls with the end of
// each side wall that is windward.
TEST_F(BuildingZonesTest, FacadesAndTheirRolesInEachDirection) {
  using calc::code2012::Facade;
  const BuildingZones zones = ZonesOf({24, 36, 18, RoofKind::kFlat, 0});
  struct Roles {
    Facade windward, leeward, rightEndWindward, leftEndWindward;
    double width, depth;
  };
  const Roles expected[] = {{Facade::kB1, Facade::kB2, Facade::kD1, Facade::kD2, 36, 18},
                            {Facade::kD1, Facade::kD2, Facade::kB2, Facade::kB1, 18, 36},
                            {Facade::kB2, Facade::kB1, Facade::kD2, Facade::kD1, 36, 18},
                            {Facade::kD2, Facade::kD1, Facade::kB1, Facade::kB2, 18, 36}};
  for (std::size_t i = 0; i < 4; ++i) {
    const DirectionZones& d = zones.directions[i];
    const std::string what = std::string("wind on ") + calc::code2012::FacadeId(d.windward);
    EXPECT_EQ(d.windward, expected[i].windward) << what;
    EXPECT_EQ(d.leeward, expected[i].leeward) << what;
    EXPECT_EQ(d.sides[0], expected[i].rightEndWindward) << what;
    EXPECT_EQ(d.sides[1], expected[i].leftEndWindward) << what;
    EXPECT_EQ(d.windwardWidth, expected[i].width) << what;
    EXPECT_EQ(d.alongWindDepth, expected[i].depth) << what;
  }
}

// Where an opening lies for each wind: E = 36 with the wind on B1 or B2, so Sa reaches 7.2 m
// along D1 and D2 from their windward ends; D1's right end is windward with the wind on B1, its
// left end with the wind on B2.
TEST_F(BuildingZonesTest, AnOpeningsZoneFollowsTheWind) {
  using calc::code2012::Facade;
  using calc::code2012::OpeningZonesIn;
  const BuildingZones zones = ZonesOf({24, 36, 18, RoofKind::kFlat, 0});
  struct Case {
    std::optional<Facade> facade;
    std::optional<double> from;
    std::size_t direction;
    std::vector<Zone> expected;
  };
  const Case cases[] = {
      {Facade::kD1, 9.0, 0, {Zone::kSide}},       // 18 − 9 = 9 m from the windward end
      {Facade::kD1, 10.8, 0, {Zone::kSideEdge}},  // 7.2 m: the edge zone's bound is in it
      {Facade::kD1, 10.7, 0, {Zone::kSide}},
      {Facade::kD1, 1.0, 2, {Zone::kSideEdge}},  // 1 m from D1's left end, windward on B2
      {Facade::kD1, 7.2, 2, {Zone::kSideEdge}},
      {Facade::kD1, 7.3, 2, {Zone::kSide}},
      {Facade::kD1, 9.0, 1, {Zone::kWindward}},
      {Facade::kD1, 9.0, 3, {Zone::kLeeward}},
      {Facade::kD1, std::nullopt, 0, {Zone::kSideEdge, Zone::kSide}},
      {std::nullopt,
       std::nullopt,
       0,
       {Zone::kWindward, Zone::kSideEdge, Zone::kSide, Zone::kLeeward}},
  };
  for (const Case& c : cases) {
    const std::vector<Zone> zonesOf =
        OpeningZonesIn(zones.directions[c.direction], {c.facade, c.from});
    EXPECT_EQ(zonesOf, c.expected)
        << "direction " << c.direction << " from " << c.from.value_or(-1);
  }
  // A side wall whose Sb is left out (E/5 ≥ L): the opening lies in Sa wherever it is.
  const BuildingZones slim = ZonesOf({50, 100, 20, RoofKind::kFlat, 0});
  EXPECT_EQ(OpeningZonesIn(slim.directions[0], {Facade::kD1, std::nullopt}),
            std::vector<Zone>{Zone::kSideEdge});
  EXPECT_EQ(OpeningZonesIn(slim.directions[0], {Facade::kD1, 1.0}),
            std::vector<Zone>{Zone::kSideEdge});
}

// Zones with no room are left out and their neighbours take the face; each bound from both
// sides. B 50, H 60: with the wind on B, E = 50, E/5 = 10, E/10 = 5.
TEST_F(BuildingZonesTest, ZonesWithoutRoomAreLeftOut) {
  // D 10: E/5 = L, Sa takes the side wall; E/10 = L/2, Ra and Rb reach the ridge, Rd the
  // leeward edge.
  const BuildingZones tight = ZonesOf({60, 50, 10, RoofKind::kFlat, 0});
  const DirectionZones& t = tight.directions[0];
  ExpectZones(t.walls,
              {{Zone::kWindward, Face::kWindwardWall, {{0, 0, 50, 60}}, kNone, 1.0},
               {Zone::kSideEdge, Face::kSideWalls, {{0, 0, 10, 60}}, -1.4, kNone},
               {Zone::kLeeward, Face::kLeewardWall, {{0, 0, 50, 60}}, -0.6, kNone}},
              "D 10");
  ExpectLeftOut(t.wallsLeftOut,
                {{Zone::kSide, LeftOutReason::kSideWallWithinEdgeZone, {Zone::kSideEdge}}}, "D 10");
  // H/D = 6: Ra −2.0.
  ExpectZones(t.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 12.5, 5}, {37.5, 0, 50, 5}}, -2.0, 0.0},
               {Zone::kRoofB, Face::kRoof, {{12.5, 0, 37.5, 5}}, -1.8, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 5, 50, 10}}, -0.6, 0.2}},
              "D 10 roof");
  ExpectLeftOut(
      t.roofCases[0].leftOut,
      {{Zone::kRoofC, LeftOutReason::kEdgeStripReachesRidge, {Zone::kRoofA, Zone::kRoofB}},
       {Zone::kRoofE, LeftOutReason::kRidgeStripReachesEdge, {Zone::kRoofD}}},
      "D 10 roof");

  // D 10.5: every zone has room again. L/2 = 5.25, L/2 + E/10 = 10.25.
  const BuildingZones roomy = ZonesOf({60, 50, 10.5, RoofKind::kGable, 0});
  const DirectionZones& r = roomy.directions[0];
  EXPECT_TRUE(r.wallsLeftOut.empty());
  EXPECT_EQ(r.walls[2].rectangles[0].x0, 10);
  EXPECT_EQ(r.walls[2].rectangles[0].x1, 10.5);
  EXPECT_TRUE(r.roofCases[0].leftOut.empty());
  ExpectZones(r.roofCases[0].zones,
              {{Zone::kRoofA, Face::kRoof, {{0, 0, 12.5, 5}, {37.5, 0, 50, 5}}, -2.0, 0.0},
               {Zone::kRoofB, Face::kRoof, {{12.5, 0, 37.5, 5}}, -1.8, 0.0},
               {Zone::kRoofC, Face::kRoof, {{0, 5, 50, 5.25}}, -1.2, 0.0},
               {Zone::kRoofD, Face::kRoof, {{0, 5.25, 50, 10.25}}, -0.6, 0.2},
               {Zone::kRoofE, Face::kRoof, {{0, 10.25, 50, 10.5}}, -0.6, 0.0}},
              "D 10.5 roof");

  // Single-slope roof, B 100, H 60: E = 100, E/10 = 10. D 10: the edge strip covers the roof.
  const BuildingZones mono = ZonesOf({60, 100, 10, RoofKind::kMono, 15});
  for (const RoofZones& roof : mono.directions[0].roofCases) {
    ExpectLeftOut(
        roof.leftOut,
        {{Zone::kRoofC, LeftOutReason::kEdgeStripCoversRoof, {Zone::kRoofA, Zone::kRoofB}}},
        "mono D 10");
    ASSERT_EQ(roof.zones.size(), 2u);
    EXPECT_EQ(roof.zones[0].rectangles[0].y1, 10);
    EXPECT_EQ(roof.zones[1].rectangles[0].y1, 10);
  }
  // D 10.5: Rc is the last half metre.
  const BuildingZones monoRoomy = ZonesOf({60, 100, 10.5, RoofKind::kMono, 15});
  for (const RoofZones& roof : monoRoomy.directions[0].roofCases) {
    EXPECT_TRUE(roof.leftOut.empty());
    ASSERT_EQ(roof.zones.size(), 3u);
    EXPECT_EQ(roof.zones[2].rectangles[0].y0, 10);
    EXPECT_EQ(roof.zones[2].rectangles[0].y1, 10.5);
  }
  // The other direction of the tight building has room: W 10, E 10, L 50.
  EXPECT_TRUE(tight.directions[1].wallsLeftOut.empty());
  EXPECT_TRUE(tight.directions[1].roofCases[0].leftOut.empty());
}

// Over many buildings the zones of each face cover it exactly once: no gap, no overlap, all
// inside the face.
TEST_F(BuildingZonesTest, ZonesTileEveryFace) {
  const double heights[] = {3, 12, 60, 150};
  const double sides[] = {4, 9.5, 30, 41, 200};
  for (RoofKind kind : {RoofKind::kFlat, RoofKind::kGable, RoofKind::kMono}) {
    for (double h : heights) {
      for (double b : sides) {
        for (double d : sides) {
          const BuildingZones zones = ZonesOf({h, b, d, kind, 20});
          for (const DirectionZones& dir : zones.directions) {
            const std::string what = "H " + std::to_string(h) + " B " + std::to_string(b) + " D " +
                                     std::to_string(d) + " roof " +
                                     std::to_string(static_cast<int>(kind)) + " direction " +
                                     std::to_string(static_cast<int>(dir.direction));
            const double w = dir.windwardWidth, l = dir.alongWindDepth;
            std::vector<const RoofZones*> roofs;
            for (const RoofZones& roof : dir.roofCases) roofs.push_back(&roof);
            struct FaceArea {
              Face face;
              double width, height;
              const std::vector<BuildingZone>* zones;
            };
            std::vector<FaceArea> faces = {{Face::kWindwardWall, w, h, &dir.walls},
                                           {Face::kSideWalls, l, h, &dir.walls},
                                           {Face::kLeewardWall, w, h, &dir.walls}};
            for (const RoofZones* roof : roofs) faces.push_back({Face::kRoof, w, l, &roof->zones});
            for (const FaceArea& f : faces) {
              std::vector<Rectangle> rects;
              for (const BuildingZone& z : *f.zones) {
                if (z.face != f.face) continue;
                rects.insert(rects.end(), z.rectangles.begin(), z.rectangles.end());
              }
              double area = 0;
              for (std::size_t i = 0; i < rects.size(); ++i) {
                const Rectangle& a = rects[i];
                EXPECT_LT(a.x0, a.x1) << what;
                EXPECT_LT(a.y0, a.y1) << what;
                EXPECT_GE(a.x0, 0) << what;
                EXPECT_GE(a.y0, 0) << what;
                EXPECT_LE(a.x1, f.width) << what;
                EXPECT_LE(a.y1, f.height) << what;
                area += (a.x1 - a.x0) * (a.y1 - a.y0);
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                  const Rectangle& c = rects[j];
                  const double overlapX = std::min(a.x1, c.x1) - std::max(a.x0, c.x0);
                  const double overlapY = std::min(a.y1, c.y1) - std::max(a.y0, c.y0);
                  EXPECT_FALSE(overlapX > 0 && overlapY > 0) << what << " overlap";
                }
              }
              EXPECT_NEAR(area, f.width * f.height, 1e-9 * f.width * f.height) << what;
            }
          }
        }
      }
    }
  }
}

TEST_F(BuildingZonesTest, InputsOutOfRangeAreRefused) {
  using Input = calc::code2012::EBuildingOutOfRange::Input;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Building building;
    Input input;
  };
  const Case cases[] = {
      {{0, 40, 30, RoofKind::kFlat, 0}, Input::kHeight},
      {{-1, 40, 30, RoofKind::kFlat, 0}, Input::kHeight},
      {{nan, 40, 30, RoofKind::kFlat, 0}, Input::kHeight},
      {{inf, 40, 30, RoofKind::kFlat, 0}, Input::kHeight},
      {{60, 0, 30, RoofKind::kFlat, 0}, Input::kWidth},
      {{60, -40, 30, RoofKind::kFlat, 0}, Input::kWidth},
      {{60, 40, 0, RoofKind::kFlat, 0}, Input::kDepth},
      {{60, 40, nan, RoofKind::kFlat, 0}, Input::kDepth},
      {{60, 40, 30, RoofKind::kGable, -1}, Input::kSlope},
      {{60, 40, 30, RoofKind::kGable, 90.5}, Input::kSlope},
      {{60, 40, 30, RoofKind::kMono, nan}, Input::kSlope},
  };
  for (const Case& c : cases) {
    try {
      ZonesOf(c.building);
      ADD_FAILURE() << "accepted input " << static_cast<int>(c.input);
    } catch (const calc::code2012::EBuildingOutOfRange& e) {
      EXPECT_EQ(e.WhichInput(), c.input) << e.Message();
    }
  }
  EXPECT_NO_THROW(ZonesOf({60, 40, 30, RoofKind::kGable, 90}));
  EXPECT_NO_THROW(ZonesOf({60, 40, 30, RoofKind::kGable, 0}));
}

}  // namespace
