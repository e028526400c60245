// SPDX-License-Identifier: GPL-2.0-or-later
// ηB at the top of a hill or slope (8.2.2): at the ground, at 2.5H and above it, with the
// windward slope above 0.3.
#include "calc/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/fpu.h"

namespace {

using calc::code2012::Hill;
using calc::code2012::HillFactor;
using calc::code2012::HillKind;
using calc::code2012::HillTopFactor;

class HillTest : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

TEST_F(HillTest, FactorWorkedByHand) {
  struct Case {
    const char* what;
    Hill hill;
    double z;
    double eta;
    bool slopeLimited, heightLimited;
  };
  const Case cases[] = {
      // [1 + 2.2·0.2·(1 − 0)]² = 1.44² = 2.0736
      {"peak at the ground", {HillKind::kPeak, 100, 0.2}, 0, 2.0736, false, false},
      // 1 − 125/250 = 0.5: [1 + 2.2·0.2·0.5]² = 1.22² = 1.4884
      {"peak at 1.25H", {HillKind::kPeak, 100, 0.2}, 125, 1.4884, false, false},
      // 1 − 250/250 = 0: [1 + 0]² = 1
      {"peak at 2.5H", {HillKind::kPeak, 100, 0.2}, 250, 1.0, false, false},
      // z taken as 2.5H: 1
      {"peak above 2.5H", {HillKind::kPeak, 100, 0.2}, 300, 1.0, false, true},
      {"peak far above", {HillKind::kPeak, 100, 0.2}, 1e6, 1.0, false, true},
      // [1 + 1.4·0.3·1]² = 1.42² = 2.0164
      {"slope 0.3 at the ground", {HillKind::kSlope, 100, 0.3}, 0, 2.0164, false, false},
      // tanα 0.5 taken as 0.3: 2.0164
      {"slope 0.5 at the ground", {HillKind::kSlope, 100, 0.5}, 0, 2.0164, true, false},
      // 2.5H = 100, 1 − 20/100 = 0.8: [1 + 1.4·0.25·0.8]² = 1.28² = 1.6384
      {"slope 0.25 at 20 m of a 40 m slope",
       {HillKind::kSlope, 40, 0.25},
       20,
       1.6384,
       false,
       false},
      // tanα 0.4 taken as 0.3, 1 − 50/100 = 0.5: [1 + 2.2·0.3·0.5]² = 1.33² = 1.7689
      {"peak 0.4 at 50 m of a 40 m hill", {HillKind::kPeak, 40, 0.4}, 50, 1.7689, true, false},
      // tanα 0.3 above 2.5H: 1, both limits
      {"peak 0.6 above 2.5H", {HillKind::kPeak, 40, 0.6}, 101, 1.0, true, true},
      // A level site: 1
      {"no slope", {HillKind::kPeak, 100, 0.0}, 10, 1.0, false, false},
  };
  for (const Case& c : cases) {
    const HillFactor f = HillTopFactor(c.hill, c.z);
    EXPECT_NEAR(f.factor, c.eta, 4e-16) << c.what;
    EXPECT_EQ(f.slopeLimited, c.slopeLimited) << c.what;
    EXPECT_EQ(f.heightLimited, c.heightLimited) << c.what;
    EXPECT_EQ(f.kappa, c.hill.kind == HillKind::kPeak ? 2.2 : 1.4) << c.what;
    EXPECT_EQ(f.slopeUsed, c.slopeLimited ? 0.3 : c.hill.slope) << c.what;
  }
}

TEST_F(HillTest, LimitsGiveExactlyTheValueAtTheLimit) {
  // A slope typed 0.3 and any steeper one: the same ηB, to the last bit.
  for (HillKind kind : {HillKind::kPeak, HillKind::kSlope}) {
    for (double z = 0; z <= 80; z += 0.37) {
      const double atLimit = HillTopFactor({kind, 30, 0.3}, z).factor;
      for (double slope : {std::nextafter(0.3, 1.0), 0.45, 1.0, 1e6}) {
        EXPECT_EQ(HillTopFactor({kind, 30, slope}, z).factor, atLimit) << slope << " z " << z;
      }
    }
  }
  // Just below 2.5H the factor is still above 1; at and above it, 1 exactly.
  EXPECT_GT(HillTopFactor({HillKind::kPeak, 30, 0.3}, std::nextafter(75.0, 0.0)).factor, 1.0);
  EXPECT_LT(HillTopFactor({HillKind::kPeak, 30, 0.3}, 74.0).factor, 1.02);
  EXPECT_EQ(HillTopFactor({HillKind::kPeak, 30, 0.3}, 75.0).factor, 1.0);
  EXPECT_EQ(HillTopFactor({HillKind::kPeak, 30, 0.3}, std::nextafter(75.0, 100.0)).factor, 1.0);
}

TEST_F(HillTest, InputsOutOfRangeAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double height : {0.0, -10.0, nan, inf}) {
    EXPECT_THROW(HillTopFactor({HillKind::kPeak, height, 0.2}, 10), calc::code2012::EHillOutOfRange)
        << height;
  }
  for (double slope : {-0.1, nan, inf}) {
    EXPECT_THROW(HillTopFactor({HillKind::kSlope, 50, slope}, 10), calc::code2012::EHillOutOfRange)
        << slope;
  }
  for (double z : {-1.0, nan, inf}) {
    EXPECT_THROW(HillTopFactor({HillKind::kSlope, 50, 0.2}, z), calc::code2012::EHillOutOfRange)
        << z;
  }
}

}  // namespace
