// SPDX-License-Identifier: GPL-2.0-or-later
// The design value wd = γw · wk in decimal: γw read from its text, ties rounded half away from
// zero, and a result that depends only on wk's decimal, not on which side of it the binary lies.
#include "calc/design_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/calculation.h"
#include "calc/fpu.h"

namespace {

using calc::code2012::DesignLoad;
using calc::code2012::DesignValue;
using calc::code2012::EInvalidPartialFactor;
using calc::code2012::ParsePartialFactor;
using calc::code2012::PartialFactor;

class DesignValueTest : public ::testing::Test {
 protected:
  void SetUp() override { calc::fpu::InitEnvironment(); }
};

PartialFactor Gamma(std::int64_t hundredths) {
  return {hundredths, static_cast<double>(hundredths) / 100};
}

TEST_F(DesignValueTest, PartialFactorTexts) {
  struct Case {
    const char* text;
    char separator;
    std::int64_t hundredths;
    double value;
  };
  const Case accepted[] = {
      {"1.5", '.', 150, 1.5},     {"1.4", '.', 140, 1.4}, {"1.50", '.', 150, 1.5},
      {"2", '.', 200, 2.0},       {"0.05", '.', 5, 0.05}, {"1.35", '.', 135, 1.35},
      {"1.", '.', 100, 1.0},      {".5", '.', 50, 0.5},   {" 1.5 ", '.', 150, 1.5},
      {"+1.4", '.', 140, 1.4},    {"1,5", ',', 150, 1.5}, {"0.01", '.', 1, 0.01},
      {"012.3", '.', 1230, 12.3},
  };
  for (const Case& c : accepted) {
    const PartialFactor f = ParsePartialFactor(c.text, c.separator);
    EXPECT_EQ(f.hundredths, c.hundredths) << c.text;
    EXPECT_EQ(f.value, c.value) << c.text;
  }
  EXPECT_EQ(calc::code2012::kPartialFactorInForce.hundredths, 150);
  EXPECT_EQ(calc::code2012::kPartialFactorOfJgj102.hundredths, 140);

  struct Refused {
    const char* text;
    char separator;
    const char* message;
  };
  const Refused refused[] = {
      {"1.555", '.', "'1.555' has more than two decimals"},
      {"1.500", '.', "'1.500' has more than two decimals"},
      {"0", '.', "'0' is not greater than 0"},
      {"0.00", '.', "'0.00' is not greater than 0"},
      {"-1.5", '.', "'-1.5' is not greater than 0"},
      {"-0", '.', "'-0' is not greater than 0"},
      {"abc", '.', "'abc' is not a number with at most two decimals"},
      {"", '.', "'' is not a number with at most two decimals"},
      {".", '.', "'.' is not a number with at most two decimals"},
      {"1e0", '.', "'1e0' is not a number with at most two decimals"},
      {"1.5.0", '.', "'1.5.0' is not a number with at most two decimals"},
      {"1.5x", '.', "'1.5x' is not a number with at most two decimals"},
      {"1.5", ',', "'1.5' is not a number with at most two decimals"},
      {"--1", '.', "'--1' is not a number with at most two decimals"},
      {"99999999999999999999", '.', "'99999999999999999999' is too large"},
      {"92233720368547758.08", '.', "'92233720368547758.08' is too large"},
  };
  for (const Refused& r : refused) {
    try {
      ParsePartialFactor(r.text, r.separator);
      ADD_FAILURE() << "accepted '" << r.text << "'";
    } catch (const EInvalidPartialFactor& e) {
      EXPECT_EQ(e.Message(), r.message);
    }
  }
}

TEST_F(DesignValueTest, ProductsRoundedHalfAwayFromZeroInDecimal) {
  struct Case {
    double load;
    std::int64_t gamma;
    std::int64_t thousandths;
    double value;
  };
  // The products by hand; ties go away from zero. Several of them lie on the other side of
  // the tie in binary (1.5 · 0.009 is 0.013499…98 in doubles).
  const Case cases[] = {
      {1.383, 150, 2075, 2.075},     // 2.0745 → 2.075
      {-1.383, 150, -2075, -2.075},  // −2.0745 → −2.075
      {1.381, 150, 2072, 2.072},     // 2.0715 → 2.072
      {0.009, 150, 14, 0.014},       // 0.0135 → 0.014
      {-0.009, 150, -14, -0.014},    // −0.0135 → −0.014
      {0.141, 150, 212, 0.212},      // 0.2115 → 0.212
      {2.765, 150, 4148, 4.148},     // 4.1475 → 4.148
      {0.001, 150, 2, 0.002},        // 0.0015 → 0.002
      {1.001, 150, 1502, 1.502},     // 1.5015 → 1.502
      {1.382, 150, 2073, 2.073},     // 2.073 exactly
      {0.002, 125, 3, 0.003},        // 0.0025 → 0.003
      {-0.002, 125, -3, -0.003},     // −0.0025 → −0.003
      {0.006, 125, 8, 0.008},        // 0.0075 → 0.008
      {1.383, 140, 1936, 1.936},     // 1.9362 → 1.936
      {1.387, 135, 1872, 1.872},     // 1.87245 → 1.872
      {1.388, 135, 1874, 1.874},     // 1.8738 → 1.874
      {1.0, 140, 1400, 1.4},         // the curtain-wall minimum
      {-1.0, 150, -1500, -1.5},     {0.0, 150, 0, 0.0},
  };
  for (const Case& c : cases) {
    const DesignValue wd = DesignLoad(c.load, Gamma(c.gamma));
    EXPECT_EQ(wd.thousandths, c.thousandths) << c.gamma << " × " << c.load;
    EXPECT_EQ(wd.value, c.value) << c.gamma << " × " << c.load;
    // The binary load a few units in the last place either side reads as the same decimal.
    double below = c.load, above = c.load;
    for (int step = 0; step < 4; ++step) {
      below = std::nextafter(below, -1e9);
      above = std::nextafter(above, 1e9);
      EXPECT_EQ(DesignLoad(below, Gamma(c.gamma)).thousandths, c.thousandths)
          << c.gamma << " × " << below;
      EXPECT_EQ(DesignLoad(above, Gamma(c.gamma)).thousandths, c.thousandths)
          << c.gamma << " × " << above;
    }
  }
  // Zero, from either sign, is +0.
  EXPECT_FALSE(std::signbit(DesignLoad(-0.0, Gamma(150)).value));
  // A product that rounds to zero is +0 too: 0.01 · −0.001 = −0.00001.
  EXPECT_FALSE(std::signbit(DesignLoad(-0.001, Gamma(1)).value));
}

TEST_F(DesignValueTest, FromTheRoundedCharacteristicLoad) {
  // wk as the calculation rounds it (ties to even on the binary value), then wd in decimal.
  struct Case {
    double unrounded;
    double wk;
    double wd;
  };
  const Case cases[] = {
      {1.3834, 1.383, 2.075},
      {1.38251, 1.383, 2.075},
      {-1.3834, -1.383, -2.075},
      {0.00851, 0.009, 0.014},
  };
  for (const Case& c : cases) {
    const double wk = calc::RoundLoadToThousandths(c.unrounded);
    EXPECT_EQ(wk, c.wk) << c.unrounded;
    EXPECT_EQ(DesignLoad(wk, calc::code2012::kPartialFactorInForce).value, c.wd) << c.unrounded;
  }
}

TEST_F(DesignValueTest, LoadsThatAreNotRoundedOrOutOfRangeFail) {
  for (double load : {1.3834, 1.0005, -0.0004, 1e-4}) {
    EXPECT_THROW(DesignLoad(load, Gamma(150)), calc::code2012::EUnroundedLoad) << load;
  }
  for (double load : {std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), 1e17, -1e300}) {
    EXPECT_THROW(DesignLoad(load, Gamma(150)), calc::EInvalidOp) << load;
    calc::fpu::InitEnvironment();
  }
  // 9e12 kN/m² is 9e15 thousandths; times 10000 hundredths it leaves the 64-bit range.
  EXPECT_THROW(DesignLoad(9e12, Gamma(10000)), calc::EOverflow);
  // Large loads that are whole thousandths still work.
  EXPECT_EQ(DesignLoad(123456789.123, Gamma(150)).thousandths, 185185183685);  // ·5 → up
}

TEST_F(DesignValueTest, ThousandthsTexts) {
  struct Case {
    std::int64_t thousandths;
    char separator;
    const char* text;
  };
  const Case cases[] = {
      {2075, '.', "2.075"},
      {-2075, '.', "-2.075"},
      {0, '.', "0.000"},
      {5, '.', "0.005"},
      {-5, '.', "-0.005"},
      {1000, '.', "1.000"},
      {2075, ',', "2,075"},
      {std::numeric_limits<std::int64_t>::min(), '.', "-9223372036854775.808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc::code2012::ThousandthsText(c.thousandths, c.separator), c.text);
  }
}

}  // namespace
