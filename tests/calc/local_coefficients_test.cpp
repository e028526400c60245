// SPDX-License-Identifier: GPL-2.0-or-later
// Table 8.3.3 of GB 50009-2012: every printed cell, the interpolation between the α columns and
// the H/D rows of Ra slot by slot, the single-slope roof with the wind on either side.
#include "calc/local_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "calc/fpu.h"

namespace {

using calc::code2012::LoadCase;
using calc::code2012::LocalCoefficient;
using calc::code2012::LocalCoefficients;
using calc::code2012::LocalCoefficientsOf;
using calc::code2012::RoofCase;
using calc::code2012::RoofKind;
using calc::code2012::SingleSlopeWind;
using calc::code2012::Surface;
using calc::code2012::Zone;

class LocalCoefficientsTest : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no value in the slot

std::string Slot(const std::optional<double>& v) {
  if (!v) return "none";
  std::ostringstream out;
  out.precision(17);
  out << *v;
  return out.str();
}

// The slot equals `expected` exactly (NaN: the slot is empty).
void ExpectSlot(const std::optional<double>& actual, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_FALSE(actual.has_value()) << what << ": " << Slot(actual);
  } else {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_EQ(*actual, expected) << what;
    EXPECT_FALSE(std::signbit(*actual) && expected == 0.0) << what << ": -0";
  }
}

// Table 8.3.3 as printed: a row of a zone, the values at α ≤ 5, 15, 30, ≥ 45, suction then
// pressure (NaN where the cell has no value of that sign).
struct PrintedRow {
  const char* what;
  Zone zone;
  double suction[4];
  double pressure[4];
};

// Item 2, the double-pitch roof. Ra is given for H/D ≤ 0.5 here, for H/D ≥ 1.0 below.
const PrintedRow kItem2[] = {
    {"Ra, H/D <= 0.5", Zone::kRoofA, {-1.8, -1.5, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}},
    {"Rb", Zone::kRoofB, {-1.8, -1.5, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}},
    {"Rc", Zone::kRoofC, {-1.2, -0.6, -0.3, 0.0}, {0.0, 0.2, 0.4, 0.6}},
    {"Rd", Zone::kRoofD, {-0.6, -1.5, -0.5, -0.3}, {0.2, 0.0, 0.0, 0.0}},
    {"Re", Zone::kRoofE, {-0.6, -0.4, -0.4, -0.2}, {0.0, 0.0, 0.0, 0.0}},
};
const PrintedRow kItem2RaHigh = {
    "Ra, H/D >= 1.0", Zone::kRoofA, {-2.0, -2.0, -1.5, 0.0}, {0.0, 0.2, 0.7, 0.7}};

// Item 3, the single-slope roof with the wind against its high side: suction only.
const PrintedRow kItem3[] = {
    {"Ra", Zone::kRoofA, {-2.0, -2.5, -2.3, -1.2}, {kNone, kNone, kNone, kNone}},
    {"Rb", Zone::kRoofB, {-2.0, -2.0, -1.5, -0.5}, {kNone, kNone, kNone, kNone}},
    {"Rc", Zone::kRoofC, {-1.2, -1.2, -0.8, -0.5}, {kNone, kNone, kNone, kNone}},
};

// Slopes that read each column: α ≤ 5, exactly 15 and 30, α ≥ 45.
const double kSlopesOfColumn[4][3] = {
    {0.0, 3.0, 5.0}, {15.0, 15.0, 15.0}, {30.0, 30.0, 30.0}, {45.0, 60.0, 90.0}};

void ExpectRowAt(const PrintedRow& row, const RoofCase& roof, double heightToDepth,
                 const std::string& table) {
  for (int column = 0; column < 4; ++column) {
    for (double slope : kSlopesOfColumn[column]) {
      RoofCase at = roof;
      at.slope = slope;
      const LocalCoefficients c = LocalCoefficientsOf(row.zone, at, heightToDepth);
      const std::string what = table + " " + row.what + " at α " + std::to_string(slope) +
                               ", H/D " + std::to_string(heightToDepth);
      ExpectSlot(c.suction, row.suction[column], what + " suction");
      ExpectSlot(c.pressure, row.pressure[column], what + " pressure");
      EXPECT_EQ(c.TwoValued(), !std::isnan(row.pressure[column])) << what;
    }
  }
}

TEST_F(LocalCoefficientsTest, EveryPrintedCellOfTheRoofTables) {
  const RoofCase gable{RoofKind::kGable, 0.0};
  for (const PrintedRow& row : kItem2) {
    for (double hd : {0.2, 0.5}) ExpectRowAt(row, gable, hd, "item 2");
  }
  for (double hd : {1.0, 2.5}) ExpectRowAt(kItem2RaHigh, gable, hd, "item 2");
  // Rows other than Ra do not depend on H/D.
  for (int i = 1; i < 5; ++i) ExpectRowAt(kItem2[i], gable, 3.0, "item 2");

  const RoofCase againstHigh{RoofKind::kMono, 0.0, SingleSlopeWind::kAgainstHighSide};
  for (const PrintedRow& row : kItem3) ExpectRowAt(row, againstHigh, 2.0, "item 3");

  // With the wind against its low side the single-slope roof is a windward slope: item 2's Ra,
  // Rb and Rc, both slots.
  const RoofCase againstLow{RoofKind::kMono, 0.0, SingleSlopeWind::kAgainstLowSide};
  for (int i = 0; i < 3; ++i) ExpectRowAt(kItem2[i], againstLow, 0.5, "item 2 on a low side");
  ExpectRowAt(kItem2RaHigh, againstLow, 1.0, "item 2 on a low side");
}

TEST_F(LocalCoefficientsTest, TheFlatRoofIsTheFirstColumnWhateverTheSlope) {
  for (const PrintedRow& row : kItem2) {
    for (double slope : {0.0, 30.0, 90.0}) {
      const LocalCoefficients c = LocalCoefficientsOf(row.zone, {RoofKind::kFlat, slope}, 0.5);
      ExpectSlot(c.suction, row.suction[0], std::string("flat ") + row.what);
      ExpectSlot(c.pressure, row.pressure[0], std::string("flat ") + row.what);
    }
  }
}

TEST_F(LocalCoefficientsTest, WallsAndProjectionsAreOneValued) {
  struct Row {
    Zone zone;
    const char* label;
    double suction, pressure;
    Surface surface;
  };
  // Item 1 and 8.3.3-2, as printed.
  const Row rows[] = {
      {Zone::kWindward, "windward", kNone, 1.0, Surface::kWall},
      {Zone::kSideEdge, "Sa", -1.4, kNone, Surface::kWall},
      {Zone::kSide, "Sb", -1.0, kNone, Surface::kWall},
      {Zone::kLeeward, "leeward", -0.6, kNone, Surface::kWall},
      {Zone::kProjection, "projection", -2.0, kNone, Surface::kProjection},
  };
  // Whatever the roof: walls and projections do not read it, nor H/D.
  const RoofCase roofs[] = {{RoofKind::kFlat, 0.0},
                            {RoofKind::kGable, 30.0},
                            {RoofKind::kMono, 60.0, SingleSlopeWind::kAgainstLowSide}};
  for (const Row& row : rows) {
    EXPECT_STREQ(calc::code2012::ZoneLabel(row.zone), row.label);
    EXPECT_EQ(calc::code2012::SurfaceOf(row.zone), row.surface) << row.label;
    for (const RoofCase& roof : roofs) {
      const LocalCoefficients c = LocalCoefficientsOf(row.zone, roof, 0.0);
      ExpectSlot(c.suction, row.suction, std::string(row.label) + " suction");
      ExpectSlot(c.pressure, row.pressure, std::string(row.label) + " pressure");
      EXPECT_FALSE(c.TwoValued()) << row.label;
    }
  }
}

// Between the columns and the rows, by hand: v = v1 + (v2 − v1)·(α − α1)/(α2 − α1), slot by
// slot; Ra bilinear: each H/D row at α, then linear in H/D between 0.5 and 1.0.
TEST_F(LocalCoefficientsTest, InterpolationSlotBySlot) {
  struct Case {
    const char* what;
    Zone zone;
    RoofCase roof;
    double heightToDepth;
    double suction, pressure;
  };
  const RoofCase gable{RoofKind::kGable, 0.0};
  const Case cases[] = {
      // −1.8 + 0.3·(5/10) = −1.65; 0.0 + 0.2·(5/10) = +0.1.
      {"Ra α 10, H/D 0.5", Zone::kRoofA, {RoofKind::kGable, 10}, 0.5, -1.65, 0.1},
      // −2.0 at both α 5 and 15: −2.0; pressure as above.
      {"Ra α 10, H/D 1.0", Zone::kRoofA, {RoofKind::kGable, 10}, 1.0, -2.0, 0.1},
      // Rows −1.65 and −2.0, halfway in H/D: −1.825.
      {"Ra α 10, H/D 0.75", Zone::kRoofA, {RoofKind::kGable, 10}, 0.75, -1.825, 0.1},
      // H/D 0.6: −1.65 + (−0.35)·0.2 = −1.72.
      {"Ra α 10, H/D 0.6", Zone::kRoofA, {RoofKind::kGable, 10}, 0.6, -1.72, 0.1},
      // α ≤ 5: −1.8 + (−0.2)·0.5 = −1.9; the pressure slot 0.0 in both rows.
      {"Ra α 0, H/D 0.75", Zone::kRoofA, gable, 0.75, -1.9, 0.0},
      // α 22.5: low row −1.5; high row −2.0 + 0.5·0.5 = −1.75; H/D 0.75: −1.625.
      // Pressure 0.2 + 0.5·0.5 = 0.45 in both rows.
      {"Ra α 22.5, H/D 0.75", Zone::kRoofA, {RoofKind::kGable, 22.5}, 0.75, -1.625, 0.45},
      // The printed 0.0 at α ≥ 45 is a suction value: −1.5 + 1.5·(10/15) = −0.5.
      {"Ra α 40, H/D 0.5", Zone::kRoofA, {RoofKind::kGable, 40}, 0.5, -0.5, 0.7},
      {"Ra α 40, H/D 2", Zone::kRoofA, {RoofKind::kGable, 40}, 2.0, -0.5, 0.7},
      {"Rb α 10", Zone::kRoofB, {RoofKind::kGable, 10}, 0.5, -1.65, 0.1},
      // −1.5 + 1.5·0.5 = −0.75.
      {"Rb α 37.5", Zone::kRoofB, {RoofKind::kGable, 37.5}, 0.5, -0.75, 0.7},
      // −1.2 + 0.6·0.5 = −0.9.
      {"Rc α 10", Zone::kRoofC, {RoofKind::kGable, 10}, 0.5, -0.9, 0.1},
      // −0.6 + 0.3/3 = −0.5; 0.2 + 0.2/3.
      {"Rc α 20", Zone::kRoofC, {RoofKind::kGable, 20}, 0.5, -0.5, 0.2 + 0.2 / 3},
      // −0.3 + 0.3·(2/3) = −0.1; 0.4 + 0.2·(2/3).
      {"Rc α 40", Zone::kRoofC, {RoofKind::kGable, 40}, 0.5, -0.1, 0.4 + 0.4 / 3},
      // −0.6 − 0.9·0.5 = −1.05; +0.2 − 0.2·0.5 = +0.1.
      {"Rd α 10", Zone::kRoofD, {RoofKind::kGable, 10}, 0.5, -1.05, 0.1},
      // −1.5 + 1.0·0.5 = −1.0; 0.0.
      {"Rd α 22.5", Zone::kRoofD, {RoofKind::kGable, 22.5}, 0.5, -1.0, 0.0},
      // −0.5 + 0.2·(2/3).
      {"Rd α 40", Zone::kRoofD, {RoofKind::kGable, 40}, 0.5, -0.5 + 0.4 / 3, 0.0},
      // −0.6 + 0.2·0.5 = −0.5.
      {"Re α 10", Zone::kRoofE, {RoofKind::kGable, 10}, 0.5, -0.5, 0.0},
      {"Re α 40", Zone::kRoofE, {RoofKind::kGable, 40}, 0.5, -0.4 + 0.4 / 3, 0.0},
      // Item 3: −2.0 − 0.5·0.5 = −2.25; −2.0; −1.2.
      {"mono Ra α 10", Zone::kRoofA, {RoofKind::kMono, 10}, 0.5, -2.25, kNone},
      {"mono Rb α 10", Zone::kRoofB, {RoofKind::kMono, 10}, 0.5, -2.0, kNone},
      {"mono Rc α 10", Zone::kRoofC, {RoofKind::kMono, 10}, 0.5, -1.2, kNone},
      // −2.3 + 1.1·0.5 = −1.75; −1.5 + 1.0·0.5 = −1.0; −0.8 + 0.3·0.5 = −0.65.
      {"mono Ra α 37.5", Zone::kRoofA, {RoofKind::kMono, 37.5}, 2.0, -1.75, kNone},
      {"mono Rb α 37.5", Zone::kRoofB, {RoofKind::kMono, 37.5}, 2.0, -1.0, kNone},
      {"mono Rc α 37.5", Zone::kRoofC, {RoofKind::kMono, 37.5}, 2.0, -0.65, kNone},
      // −2.5 + 0.2/3; −2.0 + 0.5/3; −1.2 + 0.4/3.
      {"mono Ra α 20", Zone::kRoofA, {RoofKind::kMono, 20}, 0.5, -2.5 + 0.2 / 3, kNone},
      {"mono Rb α 20", Zone::kRoofB, {RoofKind::kMono, 20}, 0.5, -2.0 + 0.5 / 3, kNone},
      {"mono Rc α 20", Zone::kRoofC, {RoofKind::kMono, 20}, 0.5, -1.2 + 0.4 / 3, kNone},
      // The low side takes item 2 with its interpolation, H/D included.
      {"mono low Ra α 10, H/D 0.75",
       Zone::kRoofA,
       {RoofKind::kMono, 10, SingleSlopeWind::kAgainstLowSide},
       0.75,
       -1.825,
       0.1},
      {"mono low Rc α 40",
       Zone::kRoofC,
       {RoofKind::kMono, 40, SingleSlopeWind::kAgainstLowSide},
       0.5,
       -0.1,
       0.4 + 0.4 / 3},
  };
  for (const Case& c : cases) {
    const LocalCoefficients v = LocalCoefficientsOf(c.zone, c.roof, c.heightToDepth);
    ASSERT_TRUE(v.suction.has_value()) << c.what;
    EXPECT_NEAR(*v.suction, c.suction, 1e-15) << c.what << " suction";
    if (std::isnan(c.pressure)) {
      EXPECT_FALSE(v.pressure.has_value()) << c.what;
    } else {
      ASSERT_TRUE(v.pressure.has_value()) << c.what;
      EXPECT_NEAR(*v.pressure, c.pressure, 1e-15) << c.what << " pressure";
    }
    // One slot at a time gives the same.
    EXPECT_EQ(LocalCoefficient(c.zone, c.roof, c.heightToDepth, LoadCase::kSuction), v.suction)
        << c.what;
    EXPECT_EQ(LocalCoefficient(c.zone, c.roof, c.heightToDepth, LoadCase::kPressure), v.pressure)
        << c.what;
  }
}

// Near each column, from both sides, the interpolation meets the printed value: a slope read
// against the wrong pair of columns would jump.
TEST_F(LocalCoefficientsTest, TheInterpolationMeetsEveryColumnFromBothSides) {
  for (const PrintedRow& row : kItem2) {
    for (int column = 0; column < 4; ++column) {
      const double at = kSlopesOfColumn[column][column == 0 ? 2 : 0];
      for (double slope : {at - 1e-9, at + 1e-9}) {
        const LocalCoefficients c = LocalCoefficientsOf(row.zone, {RoofKind::kGable, slope}, 0.5);
        EXPECT_NEAR(*c.suction, row.suction[column], 1e-9) << row.what << " α " << slope;
        EXPECT_NEAR(*c.pressure, row.pressure[column], 1e-9) << row.what << " α " << slope;
      }
    }
  }
  for (const PrintedRow& row : kItem3) {
    for (int column = 0; column < 4; ++column) {
      const double at = kSlopesOfColumn[column][column == 0 ? 2 : 0];
      for (double slope : {at - 1e-9, at + 1e-9}) {
        const LocalCoefficients c = LocalCoefficientsOf(row.zone, {RoofKind::kMono, slope}, 0.5);
        EXPECT_NEAR(*c.suction, row.suction[column], 1e-9) << row.what << " α " << slope;
      }
    }
  }
  // And Ra meets its H/D rows.
  for (double hd : {0.5 + 1e-9, 1.0 - 1e-9}) {
    const int row = hd < 0.75 ? 0 : 1;
    const double printed[2] = {-1.5, -2.0};  // α 15
    EXPECT_NEAR(*LocalCoefficientsOf(Zone::kRoofA, {RoofKind::kGable, 15}, hd).suction,
                printed[row], 1e-8)  // 1e-9 in H/D moves Ra by 1e-9 at most
        << "H/D " << hd;
  }
}

TEST_F(LocalCoefficientsTest, InputsOutOfRangeAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double slope : {-1.0, -1e-300, 90.0000001, nan}) {
    for (RoofKind kind : {RoofKind::kGable, RoofKind::kMono}) {
      EXPECT_THROW(LocalCoefficientsOf(Zone::kRoofC, {kind, slope}, 0.5),
                   calc::code2012::ESlopeOutOfRange)
          << slope;
    }
  }
  for (double hd : {0.0, -0.5, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(LocalCoefficientsOf(Zone::kRoofA, {RoofKind::kGable, 20}, hd),
                 calc::code2012::EHeightToDepthOutOfRange)
        << hd;
    // H/D is read by Ra of the double-pitch table only.
    EXPECT_NO_THROW(LocalCoefficientsOf(Zone::kRoofB, {RoofKind::kGable, 20}, hd)) << hd;
    EXPECT_NO_THROW(LocalCoefficientsOf(Zone::kRoofA, {RoofKind::kMono, 20}, hd)) << hd;
  }
  for (Zone zone : {Zone::kRoofD, Zone::kRoofE}) {
    for (SingleSlopeWind side :
         {SingleSlopeWind::kAgainstHighSide, SingleSlopeWind::kAgainstLowSide}) {
      EXPECT_THROW(LocalCoefficientsOf(zone, {RoofKind::kMono, 20, side}, 0.5),
                   calc::code2012::EZoneNotOnRoof);
    }
  }
  // A kind (or a single-slope wind) the table has no column for is refused in every roof zone,
  // never looked up in another roof's column.
  const RoofKind unknownKind = static_cast<RoofKind>(7);
  const SingleSlopeWind unknownWind = static_cast<SingleSlopeWind>(7);
  for (Zone zone : {Zone::kRoofA, Zone::kRoofB, Zone::kRoofC, Zone::kRoofD, Zone::kRoofE}) {
    EXPECT_THROW(LocalCoefficientsOf(zone, {unknownKind, 20}, 0.5), calc::code2012::EUnknownRoof)
        << calc::code2012::ZoneLabel(zone);
  }
  for (Zone zone : {Zone::kRoofA, Zone::kRoofB, Zone::kRoofC}) {
    EXPECT_THROW(LocalCoefficientsOf(zone, {RoofKind::kMono, 20, unknownWind}, 0.5),
                 calc::code2012::EUnknownRoof)
        << calc::code2012::ZoneLabel(zone);
  }
}

}  // namespace
