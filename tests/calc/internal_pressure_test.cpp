// SPDX-License-Identifier: GPL-2.0-or-later
// The internal pressure of 8.3.5: the closed building by load case (printed 0.0 cells included)
// and the dominant-opening bands at each bound, from both sides.
#include "calc/internal_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/fpu.h"
#include "calc/wind_load_2012.h"

namespace {

using calc::code2012::BuildingWithDominantOpening;
using calc::code2012::ClosedBuilding;
using calc::code2012::InternalCoefficient;
using calc::code2012::InternalPressureRule;
using calc::code2012::LoadCase;
using calc::code2012::OpeningBand;
using calc::code2012::Zone;

class InternalPressureTest : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

const Zone kEnvelopeZones[] = {Zone::kWindward, Zone::kSideEdge, Zone::kSide,
                               Zone::kLeeward,  Zone::kRoofA,    Zone::kRoofB,
                               Zone::kRoofC,    Zone::kRoofD,    Zone::kRoofE};

TEST_F(InternalPressureTest, TheClosedBuildingTakesTheValueUnfavourableToTheCase) {
  const InternalPressureRule closed = ClosedBuilding();
  EXPECT_EQ(closed.band, OpeningBand::kClosed);
  for (Zone zone : kEnvelopeZones) {
    EXPECT_EQ(InternalCoefficient(closed, zone, LoadCase::kSuction), 0.2)
        << calc::code2012::ZoneLabel(zone);
    EXPECT_EQ(InternalCoefficient(closed, zone, LoadCase::kPressure), -0.2)
        << calc::code2012::ZoneLabel(zone);
  }
  EXPECT_EQ(InternalCoefficient(closed, Zone::kProjection, LoadCase::kSuction), 0.0);
}

// The net coefficient through the wind load: a printed 0.0 gives −0.2 in the suction slot and
// +0.2 in the pressure slot (Ra at α ≥ 45 and at α ≤ 5), whatever the sign of the value.
TEST_F(InternalPressureTest, PrintedZerosTakeTheInternalPressureOfTheirSlot) {
  struct Case {
    const char* what;
    calc::code2012::RoofCase roof;
    LoadCase slot;
    double external, net;
  };
  const Case cases[] = {
      {"Ra α 60, suction", {calc::code2012::RoofKind::kGable, 60}, LoadCase::kSuction, 0.0, -0.2},
      {"Ra α 60, pressure", {calc::code2012::RoofKind::kGable, 60}, LoadCase::kPressure, 0.7, 0.9},
      {"Ra flat, pressure", {calc::code2012::RoofKind::kFlat, 0}, LoadCase::kPressure, 0.0, 0.2},
      {"Ra flat, suction", {calc::code2012::RoofKind::kFlat, 0}, LoadCase::kSuction, -1.8, -2.0},
  };
  for (const Case& c : cases) {
    const auto external = calc::code2012::LocalCoefficient(Zone::kRoofA, c.roof, 0.5, c.slot);
    ASSERT_TRUE(external.has_value()) << c.what;
    EXPECT_EQ(*external, c.external) << c.what;

    calc::code2012::Inputs in;
    in.category = 2;
    in.height = 10;
    in.basicPressure = 0.5;
    in.surface = calc::code2012::Surface::kRoof;
    in.external = *external;
    in.internal = calc::code2012::InternalPressure::kGiven;
    in.givenInternal = InternalCoefficient(ClosedBuilding(), Zone::kRoofA, c.slot);
    const calc::code2012::Result r = calc::code2012::CalculateWindLoad2012(in);
    EXPECT_NEAR(r.net, c.net, 1e-15) << c.what;
    EXPECT_EQ(std::signbit(r.windLoad), c.slot == LoadCase::kSuction) << c.what;
  }
}

TEST_F(InternalPressureTest, OpeningBandsAtEachBoundFromBothSides) {
  struct Case {
    double ratio;
    OpeningBand band;
    double factor;
  };
  const auto above = [](double v) { return std::nextafter(v, 2.0); };
  // Bounds as printed: 0.02 < r ≤ 0.10: 0.4; 0.10 < r ≤ 0.30: 0.6; r > 0.30: 0.8.
  const Case cases[] = {
      {1e-300, OpeningBand::kClosed, 0.0},
      {0.01, OpeningBand::kClosed, 0.0},
      {0.02, OpeningBand::kClosed, 0.0},
      {above(0.02), OpeningBand::kUpToTenth, 0.4},
      {0.05, OpeningBand::kUpToTenth, 0.4},
      {0.10, OpeningBand::kUpToTenth, 0.4},
      {above(0.10), OpeningBand::kUpToThreeTenths, 0.6},
      {0.30, OpeningBand::kUpToThreeTenths, 0.6},
      {above(0.30), OpeningBand::kAboveThreeTenths, 0.8},
      {0.5, OpeningBand::kAboveThreeTenths, 0.8},
      {1.0, OpeningBand::kAboveThreeTenths, 0.8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc::code2012::OpeningBandOf(c.ratio), c.band) << "ratio " << c.ratio;
    const InternalPressureRule rule = BuildingWithDominantOpening(c.ratio, Zone::kWindward);
    EXPECT_EQ(rule.band, c.band) << "ratio " << c.ratio;
    EXPECT_EQ(rule.openingFactor, c.factor) << "ratio " << c.ratio;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double ratio : {0.0, -0.0, -0.1, std::nextafter(1.0, 2.0), 2.0, nan,
                       std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(calc::code2012::OpeningBandOf(ratio), calc::code2012::EOpeningRatioOutOfRange)
        << ratio;
    EXPECT_THROW(BuildingWithDominantOpening(ratio, Zone::kWindward),
                 calc::code2012::EOpeningRatioOutOfRange)
        << ratio;
  }
}

TEST_F(InternalPressureTest, ADominantOpeningGivesOneValueToEveryZone) {
  struct Case {
    double ratio;
    Zone wall;
    double wallCoefficient, internal;
  };
  // μsi = factor · μsl of the opening's wall, by hand.
  const Case cases[] = {
      {0.05, Zone::kWindward, 1.0, 0.4},    // 0.4 · 1.0
      {0.2, Zone::kWindward, 1.0, 0.6},     // 0.6 · 1.0
      {0.5, Zone::kWindward, 1.0, 0.8},     // 0.8 · 1.0
      {0.2, Zone::kSideEdge, -1.4, -0.84},  // 0.6 · −1.4
      {0.5, Zone::kSide, -1.0, -0.8},       // 0.8 · −1.0
      {0.05, Zone::kLeeward, -0.6, -0.24},  // 0.4 · −0.6
  };
  for (const Case& c : cases) {
    const InternalPressureRule rule = BuildingWithDominantOpening(c.ratio, c.wall);
    const char* wall = calc::code2012::ZoneLabel(c.wall);
    EXPECT_EQ(rule.openingWall, c.wall) << wall;
    EXPECT_EQ(rule.openingWallCoefficient, c.wallCoefficient) << wall;
    EXPECT_NEAR(rule.openingInternal, c.internal, 1e-16) << wall << " ratio " << c.ratio;
    for (Zone zone : kEnvelopeZones) {
      for (LoadCase slot : {LoadCase::kSuction, LoadCase::kPressure}) {
        EXPECT_EQ(InternalCoefficient(rule, zone, slot), rule.openingInternal)
            << wall << " " << calc::code2012::ZoneLabel(zone);
      }
    }
    EXPECT_EQ(InternalCoefficient(rule, Zone::kProjection, LoadCase::kSuction), 0.0) << wall;
  }
  // A ratio of at most 0.02 is the closed building: ±0.2 by case again.
  const InternalPressureRule small = BuildingWithDominantOpening(0.02, Zone::kSideEdge);
  EXPECT_EQ(InternalCoefficient(small, Zone::kRoofA, LoadCase::kSuction), 0.2);
  EXPECT_EQ(InternalCoefficient(small, Zone::kRoofA, LoadCase::kPressure), -0.2);

  for (Zone notAWall : {Zone::kRoofA, Zone::kRoofE, Zone::kProjection}) {
    EXPECT_THROW(BuildingWithDominantOpening(0.2, notAWall), calc::code2012::EOpeningNotInWall)
        << calc::code2012::ZoneLabel(notAWall);
  }
}

}  // namespace
