// SPDX-License-Identifier: GPL-2.0-or-later
// The envelope wind load of GB 50009-2012 with GB 55001-2021: the two code tables cell by cell,
// the height limits, the gust factor minimum, the local coefficients and the minimums.
#include "calc/wind_load_2012.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../data/shape_preset_table.h"
#include "calc/fpu.h"

namespace {

using calc::code2012::CalculateWindLoad2012;
using calc::code2012::GustRule;
using calc::code2012::Inputs;
using calc::code2012::InternalPressure;
using calc::code2012::Result;
using calc::code2012::Surface;

class Calculation2012Test : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

Inputs At(std::int32_t category, double z) {
  Inputs in;
  in.category = category;
  in.height = z;
  in.basicPressure = 0.5;
  in.external = 1.0;
  return in;
}

// A value rounded half up to hundredths, as the code prints its tables.
long Hundredths(double v) {
  return static_cast<long>(std::floor(static_cast<long double>(v) * 100.0L + 0.5L));
}

// Rows of a code table: z, then the value in hundredths for categories A, B, C and D.
struct TableRow {
  double z;
  long cells[4];
};

// GB 50009-2012 Table 8.2.1, μz, as printed.
const TableRow kTable821[] = {
    {5, {109, 100, 65, 51}},     {10, {128, 100, 65, 51}},    {15, {142, 113, 65, 51}},
    {20, {152, 123, 74, 51}},    {30, {167, 139, 88, 51}},    {40, {179, 152, 100, 60}},
    {50, {189, 162, 110, 69}},   {60, {197, 171, 120, 77}},   {70, {205, 179, 128, 84}},
    {80, {212, 187, 136, 91}},   {90, {218, 193, 143, 98}},   {100, {223, 200, 150, 104}},
    {150, {246, 225, 179, 133}}, {200, {264, 246, 203, 158}}, {250, {278, 263, 224, 181}},
    {300, {291, 277, 243, 202}}, {350, {291, 291, 260, 222}}, {400, {291, 291, 276, 240}},
    {450, {291, 291, 291, 258}}, {500, {291, 291, 291, 274}}, {550, {291, 291, 291, 291}},
};

// GB 50009-2012 Table 8.6.1, βgz of the gust factor formula (before the GB 55001 minimum).
const TableRow kTable861[] = {
    {5, {165, 170, 205, 240}},   {10, {160, 170, 205, 240}},  {15, {157, 166, 205, 240}},
    {20, {155, 163, 199, 240}},  {30, {153, 159, 190, 240}},  {40, {151, 157, 185, 229}},
    {50, {149, 155, 181, 220}},  {60, {148, 154, 178, 214}},  {70, {148, 152, 175, 209}},
    {80, {147, 151, 173, 204}},  {90, {146, 150, 171, 201}},  {100, {146, 150, 169, 198}},
    {150, {143, 147, 163, 187}}, {200, {142, 145, 159, 179}}, {250, {141, 143, 157, 174}},
    {300, {140, 142, 154, 170}}, {350, {140, 141, 153, 167}}, {400, {140, 141, 151, 164}},
    {450, {140, 141, 150, 162}}, {500, {140, 141, 150, 160}}, {550, {140, 141, 150, 159}},
};

TEST_F(Calculation2012Test, EveryCellOfTheHeightCoefficientTable) {
  for (const TableRow& row : kTable821) {
    for (std::int32_t category = 1; category <= 4; ++category) {
      const Result r = CalculateWindLoad2012(At(category, row.z));
      EXPECT_EQ(Hundredths(r.heightCoefficient), row.cells[category - 1])
          << "Table 8.2.1, z " << row.z << " m, category "
          << "ABCD"[category - 1] << ": μz " << r.heightCoefficient;
    }
  }
  // Above 550 m every category gives 2.91.
  for (std::int32_t category = 1; category <= 4; ++category) {
    EXPECT_EQ(Hundredths(CalculateWindLoad2012(At(category, 600)).heightCoefficient), 291);
  }
}

TEST_F(Calculation2012Test, EveryCellOfTheGustFactorTable) {
  for (const TableRow& row : kTable861) {
    for (std::int32_t category = 1; category <= 4; ++category) {
      const Result r = CalculateWindLoad2012(At(category, row.z));
      EXPECT_EQ(Hundredths(r.gustFactor), row.cells[category - 1])
          << "Table 8.6.1, z " << row.z << " m, category "
          << "ABCD"[category - 1] << ": βgz " << r.gustFactor;
    }
  }
}

TEST_F(Calculation2012Test, HeightsAreHeldAtTheLimitsFromBothSides) {
  struct Limit {
    std::int32_t category;
    double zmin, zG;
  };
  const Limit limits[] = {{1, 5, 300}, {2, 10, 350}, {3, 15, 450}, {4, 30, 550}};
  for (const Limit& l : limits) {
    const std::string what = std::string("category ") + "ABCD"[l.category - 1];
    const Result atMin = CalculateWindLoad2012(At(l.category, l.zmin));
    const Result atMax = CalculateWindLoad2012(At(l.category, l.zG));
    EXPECT_EQ(atMin.effectiveHeight, l.zmin) << what;
    EXPECT_FALSE(atMin.heldAtMinimumHeight || atMin.heldAtGradientHeight) << what;
    EXPECT_EQ(atMax.effectiveHeight, l.zG) << what;
    EXPECT_FALSE(atMax.heldAtMinimumHeight || atMax.heldAtGradientHeight) << what;

    // Below zmin (just below, and far below): the values of zmin, flagged.
    for (double z : {std::nextafter(l.zmin, 0.0), l.zmin / 2, 0.01}) {
      const Result r = CalculateWindLoad2012(At(l.category, z));
      EXPECT_TRUE(r.heldAtMinimumHeight) << what << " z " << z;
      EXPECT_EQ(r.effectiveHeight, l.zmin) << what << " z " << z;
      EXPECT_EQ(r.heightCoefficient, atMin.heightCoefficient) << what << " z " << z;
      EXPECT_EQ(r.gustFactor, atMin.gustFactor) << what << " z " << z;
      EXPECT_EQ(r.windLoad, atMin.windLoad) << what << " z " << z;
    }
    // Above zG: the values of zG, flagged.
    for (double z : {std::nextafter(l.zG, 1e9), l.zG * 2, 1e300}) {
      const Result r = CalculateWindLoad2012(At(l.category, z));
      EXPECT_TRUE(r.heldAtGradientHeight) << what << " z " << z;
      EXPECT_EQ(r.effectiveHeight, l.zG) << what << " z " << z;
      EXPECT_EQ(r.heightCoefficient, atMax.heightCoefficient) << what << " z " << z;
      EXPECT_EQ(r.gustFactor, atMax.gustFactor) << what << " z " << z;
    }
    // Just inside the limits the formulas run: μz rises and βgz falls with the height.
    const Result aboveMin = CalculateWindLoad2012(At(l.category, l.zmin * 1.001));
    EXPECT_FALSE(aboveMin.heldAtMinimumHeight) << what;
    EXPECT_GT(aboveMin.heightCoefficient, atMin.heightCoefficient) << what;
    EXPECT_LT(aboveMin.gustFactor, atMin.gustFactor) << what;
    const Result belowMax = CalculateWindLoad2012(At(l.category, l.zG * 0.999));
    EXPECT_FALSE(belowMax.heldAtGradientHeight) << what;
    EXPECT_LT(belowMax.heightCoefficient, atMax.heightCoefficient) << what;
    EXPECT_GT(belowMax.gustFactor, atMax.gustFactor) << what;
  }
}

TEST_F(Calculation2012Test, TheGustMinimumGovernsInAOnlyAndIsNotReportedInB) {
  for (double z = 1; z <= 600; z += 1) {
    const Result a = CalculateWindLoad2012(At(1, z));
    EXPECT_EQ(a.gustRule, GustRule::kMinimum) << "A, z " << z;
    EXPECT_EQ(a.gustCoefficient, a.gustMinimum) << "A, z " << z;
    EXPECT_GT(a.gustMinimum, a.gustFactor * 1.005) << "A, z " << z;  // about one per cent

    // For B the two rules are one expression: equal up to rounding, never reported.
    const Result b = CalculateWindLoad2012(At(2, z));
    EXPECT_EQ(b.gustRule, GustRule::kGustFactor) << "B, z " << z;
    EXPECT_EQ(b.gustCoefficient, b.gustFactor) << "B, z " << z;
    EXPECT_NEAR(b.gustMinimum, b.gustFactor, 1e-14) << "B, z " << z;

    for (std::int32_t category : {3, 4}) {
      const Result r = CalculateWindLoad2012(At(category, z));
      EXPECT_EQ(r.gustRule, GustRule::kGustFactor) << category << ", z " << z;
      EXPECT_EQ(r.gustCoefficient, r.gustFactor) << category << ", z " << z;
      EXPECT_LT(r.gustMinimum, r.gustFactor) << category << ", z " << z;
    }
  }
  // A at 10 m: 1 + 0.7/√1.28443257743984 and 1.6 by 8.6.1.
  const Result a10 = CalculateWindLoad2012(At(1, 10));
  EXPECT_NEAR(a10.gustMinimum, 1.61764991206927, 1e-14);
  EXPECT_NEAR(a10.gustFactor, 1.6, 1e-12);
}

TEST_F(Calculation2012Test, AreaReductionForWallsAndRoofZones) {
  struct Case {
    const char* what;
    Surface surface;
    double external, area, reduced;
  };
  // Expected values from μsl(A) = μsl(1) + [μsl(25) − μsl(1)] · lg A / 1.4, worked by hand.
  const Case cases[] = {
      {"wall -1.4 at 1 m²", Surface::kWall, -1.4, 1, -1.4},
      {"wall -1.4 at 2 m²", Surface::kWall, -1.4, 2, -1.3397940008672036},
      {"wall -1.4 at 10 m²", Surface::kWall, -1.4, 10, -1.2},
      {"wall -1.4 at 25 m²", Surface::kWall, -1.4, 25, -1.12},
      {"wall -1.4 at 30 m²", Surface::kWall, -1.4, 30, -1.12},
      {"wall +1.0 at 2 m²", Surface::kWall, 1.0, 2, 0.9569957149051456},
      {"wall +1.0 at 10 m²", Surface::kWall, 1.0, 10, 0.8571428571428572},
      {"wall +1.0 at 30 m²", Surface::kWall, 1.0, 30, 0.8},
      {"wall below 1 m²", Surface::kWall, -1.4, 0.5, -1.4},
      {"roof -1.2 at 1 m²", Surface::kRoof, -1.2, 1, -1.2},
      {"roof -1.2 at 2 m²", Surface::kRoof, -1.2, 2, -1.0967897157723492},
      {"roof -1.2 at 10 m²", Surface::kRoof, -1.2, 10, -0.8571428571428571},
      {"roof -1.2 at 25 m²", Surface::kRoof, -1.2, 25, -0.72},
      {"roof -1.2 at 30 m²", Surface::kRoof, -1.2, 30, -0.72},
      {"roof -1.01 at 2 m²", Surface::kRoof, -1.01, 2, -0.923131344108394},
      {"roof -1.01 at 30 m²", Surface::kRoof, -1.01, 30, -0.606},
      // |μsl| = 1.0 and below: roof zones keep their value at every area.
      {"roof -1.0 at 2 m²", Surface::kRoof, -1.0, 2, -1.0},
      {"roof -1.0 at 10 m²", Surface::kRoof, -1.0, 10, -1.0},
      {"roof -1.0 at 30 m²", Surface::kRoof, -1.0, 30, -1.0},
      {"roof -0.6 at 25 m²", Surface::kRoof, -0.6, 25, -0.6},
      {"projection at 30 m²", Surface::kProjection, -2.0, 30, -2.0},
  };
  for (const Case& c : cases) {
    Inputs in = At(3, 20);
    in.surface = c.surface;
    in.external = c.external;
    in.hasArea = true;
    in.area = c.area;
    const Result r = CalculateWindLoad2012(in);
    EXPECT_EQ(r.external, c.external) << c.what;
    EXPECT_NEAR(r.externalReduced, c.reduced, 1e-15) << c.what;
  }
}

TEST_F(Calculation2012Test, InternalPressureSignsAndTheNetCoefficient) {
  struct Case {
    const char* what;
    Surface surface;
    double external;
    InternalPressure internal;
    double given, expectedInternal, net;
  };
  const Case cases[] = {
      {"closed, outside pressure", Surface::kWall, 1.0, InternalPressure::kClosed, 0, -0.2, 1.2},
      {"closed, outside suction", Surface::kWall, -1.4, InternalPressure::kClosed, 0, 0.2, -1.6},
      {"closed, roof suction", Surface::kRoof, -0.6, InternalPressure::kClosed, 0, 0.2, -0.8},
      {"closed, zero counts as pressure", Surface::kWall, 0.0, InternalPressure::kClosed, 0, -0.2,
       0.2},
      {"none", Surface::kWall, -1.4, InternalPressure::kNone, 0, 0.0, -1.4},
      {"given suction inside", Surface::kWall, 1.0, InternalPressure::kGiven, -0.3, -0.3, 1.3},
      {"given pressure inside", Surface::kWall, -1.0, InternalPressure::kGiven, 0.3, 0.3, -1.3},
      {"projection ignores it", Surface::kProjection, -2.0, InternalPressure::kClosed, 0, 0.0,
       -2.0},
      {"projection ignores a number", Surface::kProjection, -2.0, InternalPressure::kGiven, 0.5,
       0.0, -2.0},
  };
  for (const Case& c : cases) {
    Inputs in = At(2, 10);
    in.surface = c.surface;
    in.external = c.external;
    in.internal = c.internal;
    in.givenInternal = c.given;
    const Result r = CalculateWindLoad2012(in);
    EXPECT_EQ(r.internal, c.expectedInternal) << c.what;
    EXPECT_NEAR(r.net, c.net, 1e-15) << c.what;
    // The load has the sign of the net coefficient.
    EXPECT_EQ(std::signbit(r.windLoad), std::signbit(c.net)) << c.what;
  }
}

TEST_F(Calculation2012Test, RoofCornerZoneFollowsTheHeightToDepthRatio) {
  struct Case {
    double hd, value;
  };
  const Case cases[] = {{0.2, -1.8}, {0.5, -1.8}, {0.75, -1.9}, {1.0, -2.0}, {3.0, -2.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(calc::code2012::RoofCornerCoefficient(c.hd), c.value, 1e-15) << "H/D " << c.hd;
  }
  EXPECT_EQ(calc::code2012::RoofCornerCoefficient(0.5), -1.8);
  EXPECT_EQ(calc::code2012::RoofCornerCoefficient(1.0), -2.0);
}

TEST_F(Calculation2012Test, TheLeastBasicPressureAndTheWorkedLoad) {
  struct Case {
    double w0, used;
    bool raised;
  };
  const Case cases[] = {
      {0.25, 0.30, true}, {0.1, 0.30, true}, {0.30, 0.30, false}, {0.5, 0.5, false}};
  for (const Case& c : cases) {
    Inputs in = At(2, 10);
    in.basicPressure = c.w0;
    const Result r = CalculateWindLoad2012(in);
    EXPECT_EQ(r.basicPressureUsed, c.used) << "w0 " << c.w0;
    EXPECT_EQ(r.basicPressureRaised, c.raised) << "w0 " << c.w0;
  }
  // B at 10 m, windward wall of a closed building, w0 0.5: μz 1, βgz 1.7, net 1.2, wk 1.02.
  const Result b = CalculateWindLoad2012(At(2, 10));
  EXPECT_NEAR(b.heightCoefficient, 1.0, 1e-15);
  EXPECT_NEAR(b.gustCoefficient, 1.7, 1e-15);
  EXPECT_NEAR(b.net, 1.2, 1e-15);
  EXPECT_NEAR(b.unroundedWindLoad, 1.02, 1e-14);
  EXPECT_EQ(b.windLoad, 1.02);
  // With w0 0.25 the load is that of 0.30.
  Inputs low = At(2, 10);
  low.basicPressure = 0.25;
  EXPECT_EQ(CalculateWindLoad2012(low).windLoad, 0.612);
}

TEST_F(Calculation2012Test, TheCurtainWallMinimumKeepsTheSign) {
  struct Case {
    const char* what;
    double external, w0;
    bool curtainWall;
    double wk;
    bool raised;
  };
  // B at 10 m, closed building: wk = 1.7 · net · 1 · w0.
  const Case cases[] = {
      {"suction below 1.0", -0.6, 0.3, true, -1.0, true},  // -0.408
      {"pressure below 1.0", 1.0, 0.3, true, 1.0, true},   // 0.612
      {"same without the option", -0.6, 0.3, false, -0.408, false},
      {"pressure above 1.0 stays", 1.0, 0.6, true, 1.224, false},
      {"exactly 1.0 stays", 1.0, 0.49019607843137253, true, 1.0, false},
  };
  for (const Case& c : cases) {
    Inputs in = At(2, 10);
    in.external = c.external;
    in.basicPressure = c.w0;
    in.curtainWall = c.curtainWall;
    const Result r = CalculateWindLoad2012(in);
    EXPECT_EQ(r.windLoad, c.wk) << c.what;
    EXPECT_EQ(r.curtainWallMinimum, c.raised) << c.what;
  }
}

TEST_F(Calculation2012Test, TerrainCorrectionScalesTheHeightCoefficient) {
  for (std::int32_t category = 1; category <= 4; ++category) {
    for (double eta : {0.5, 1.2, 1.5}) {
      Inputs plain = At(category, 50);
      Inputs corrected = plain;
      corrected.terrain = eta;
      const Result p = CalculateWindLoad2012(plain);
      const Result c = CalculateWindLoad2012(corrected);
      EXPECT_NEAR(c.heightCoefficient, eta * p.heightCoefficient, 4e-16 * c.heightCoefficient)
          << category << " η " << eta;
      // The 8.6.1 factor does not depend on η; the minimum follows the corrected μz.
      EXPECT_EQ(c.gustFactor, p.gustFactor) << category << " η " << eta;
      EXPECT_NEAR(c.gustMinimum, 1 + 0.7 / std::sqrt(c.heightCoefficient), 1e-15)
          << category << " η " << eta;
    }
  }
}

TEST_F(Calculation2012Test, HeightsAtOrBelowGroundFail) {
  for (double z : {0.0, -0.0, -1.0, -std::numeric_limits<double>::max()}) {
    EXPECT_THROW(CalculateWindLoad2012(At(2, z)), calc::code2012::ENonPositiveHeight) << z;
  }
  try {
    CalculateWindLoad2012(At(2, 0));
  } catch (const calc::Exception& e) {
    EXPECT_EQ(e.Message(), "The height z must be greater than 0 m");
  }
}

TEST_F(Calculation2012Test, LoadsBeyondTheRangesFailAsIn2001) {
  Inputs in = At(2, 10);
  in.basicPressure = 1e308;
  in.external = 1e10;
  EXPECT_THROW(CalculateWindLoad2012(in), calc::EOverflow);
  calc::fpu::InitEnvironment();
  in.basicPressure = 1e16;
  in.external = 1.0;
  EXPECT_THROW(CalculateWindLoad2012(in), calc::EInvalidOp);
  calc::fpu::InitEnvironment();
}

TEST_F(Calculation2012Test, PresetTable) {
  const auto& expected = preset_table::k2012;
  const auto& presets = calc::code2012::LocalPresets();
  ASSERT_EQ(presets.size(), std::size(expected));
  for (std::size_t i = 0; i < presets.size(); ++i) {
    EXPECT_STREQ(presets[i].name, expected[i].name);
    EXPECT_EQ(presets[i].value, expected[i].value) << expected[i].name;
    EXPECT_EQ(presets[i].surface, expected[i].surface) << expected[i].name;
    EXPECT_EQ(presets[i].needsHeightToDepth, std::string(expected[i].name) == "roof-ra");
  }
}

}  // namespace
