// SPDX-License-Identifier: GPL-2.0-or-later
// The constants of both codes as the codes give them and the outputs print them, the clause of
// each, the clause references, the category index and the zone meanings of the presets.
#include "calc/code_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"

namespace {

using calc::Clause;
using calc::CodeConstant;

// A constant is the decimal its text spells: the extended and the double value nearest to it
// (glibc's strtold and strtod round correctly), with the expected text and clause.
void ExpectConstant(const CodeConstant& c, const char* text, Clause clause,
                    const std::string& what) {
  // The label tells which constant failed, since the checks sit in this shared helper and their
  // own line would be the same for all of them.
  SCOPED_TRACE(what);
  // The text is compared character by character because it is printed as it stands: "1.0" and "1"
  // are the same number but different constants here.
  EXPECT_STREQ(c.text, text);
  // The two numbers are parsed separately because a decimal such as 0.24 has no exact binary form.
  // Where long double is wider than double, an extended value made by widening the double would
  // carry the double's rounding error and fail.
  EXPECT_EQ(c.extended, std::strtold(text, nullptr));
  EXPECT_EQ(c.value, std::strtod(text, nullptr));
  EXPECT_EQ(c.clause, clause);
}

TEST(CodeConstants, The2001CategoryTableAsTheReportPrintsIt) {
  // C, a, D, b, K, and the height below which the code's μz table is constant, per category.
  struct Row {
    std::int32_t category;
    const char* texts[6];
  };
  // The exponents b are negative, so μf falls with height while μz, with its positive a, rises.
  const Row rows[] = {
      {1, {"1.379", "0.24", "0.387", "-0.12", "0.92", "5"}},
      {2, {"1", "0.32", "0.5", "-0.16", "0.89", "10"}},
      {3, {"0.616", "0.44", "0.734", "-0.22", "0.85", "15"}},
      {4, {"0.318", "0.6", "1.2248", "-0.3", "0.8", "30"}},
  };
  const Clause height = Clause::k2001HeightVariation;
  const Clause gust = Clause::k2001Gust;
  for (const Row& row : rows) {
    const auto& k = calc::code2001::CodeConstantsFor(row.category);
    // Indexes the string literal with category - 1, so category 1 appends the single character A.
    // The rows must stay within 1 to 4 for this.
    const std::string category = std::string("category ") + "ABCD"[row.category - 1];
    ExpectConstant(k.c, row.texts[0], height, category + " C");
    ExpectConstant(k.a, row.texts[1], height, category + " a");
    ExpectConstant(k.d, row.texts[2], gust, category + " D");
    ExpectConstant(k.b, row.texts[3], gust, category + " b");
    ExpectConstant(k.k, row.texts[4], gust, category + " K");
    // A fact about the code's table and not a lower limit of the formula: the worked example for
    // category 4 at z = 5 gives 0.318 · 0.5^0.6 = 0.2098, well below its 30 m.
    ExpectConstant(k.tableFloorHeight, row.texts[5], height, category + " table floor");
  }
}

TEST(CodeConstants, The2012CategoryTableAsTheReportPrintsIt) {
  // α, zG (m), zmin (m), I10 per category.
  struct Row {
    std::int32_t category;
    const char* alpha;
    const char* gradientHeight;
    const char* minimumHeight;
    const char* turbulence;
  };
  // The category 4 exponent is written "0.3", while the reference exponent in the next test is
  // "0.30". The texts follow the printed form, so the zeros must not be made uniform.
  const Row rows[] = {
      {1, "0.12", "300", "5", "0.12"},
      {2, "0.15", "350", "10", "0.14"},
      {3, "0.22", "450", "15", "0.23"},
      {4, "0.3", "550", "30", "0.39"},
  };
  for (const Row& row : rows) {
    const auto& k = calc::code2012::CodeConstantsFor(row.category);
    const std::string category = std::string("category ") + "ABCD"[row.category - 1];
    ExpectConstant(k.alpha, row.alpha, Clause::kHeightVariation, category + " α");
    ExpectConstant(k.gradientHeight, row.gradientHeight, Clause::kHeightVariation,
                   category + " zG");
    ExpectConstant(k.minimumHeight, row.minimumHeight, Clause::kHeightVariation,
                   category + " zmin");
    // The one value of the four that belongs to the gust factor clause; the other three come from
    // the height variation clause.
    ExpectConstant(k.turbulence, row.turbulence, Clause::kGustFactor, category + " I10");
  }
}

TEST(CodeConstants, The2012ConstantsAsTheReportAndHelpPrintThem) {
  namespace c12 = calc::code2012;
  struct Row {
    const char* name;
    // A reference and not a copy, because the second loop recognises two constants by their
    // address.
    const CodeConstant& constant;
    const char* text;
    Clause clause;
  };
  const Row rows[] = {
      {"35 of 35^0.30", c12::kReferenceHeightFactor, "35", Clause::kHeightVariation},
      {"0.30 of 35^0.30", c12::kReferenceHeightExponent, "0.30", Clause::kHeightVariation},
      {"η by default", c12::kDefaultTerrain, "1.0", Clause::kTerrainCorrection},
      {"g", c12::kPeakFactor, "2.5", Clause::kGustFactor},
      {"0.7 of 1 + 0.7/√μz", c12::kGustMinimumNumerator, "0.7", Clause::kGeneralGustMinimum},
      {"Ra: H/D up to which", c12::kRoofCornerLowRatio, "0.5", Clause::kLocalShape},
      {"Ra: μsl there", c12::kRoofCornerAtLowRatio, "-1.8", Clause::kLocalShape},
      {"Ra: H/D from which", c12::kRoofCornerHighRatio, "1", Clause::kLocalShape},
      {"Ra: μsl there", c12::kRoofCornerAtHighRatio, "-2", Clause::kLocalShape},
      {"area without reduction", c12::kAreaWithoutReduction, "1", Clause::kAreaReduction},
      {"area of full reduction", c12::kAreaOfFullReduction, "25", Clause::kAreaReduction},
      {"lg 25 as printed", c12::kLgOfFullReductionArea, "1.4", Clause::kAreaReduction},
      {"wall factor", c12::kWallReduction, "0.8", Clause::kAreaReduction},
      {"roof factor, |μsl| > 1.0", c12::kRoofReduction, "0.6", Clause::kAreaReduction},
      {"|μsl| of the roof factor", c12::kRoofReductionThreshold, "1.0", Clause::kAreaReduction},
      {"other roof factor", c12::kOtherRoofReduction, "1.0", Clause::kAreaReduction},
      {"closed building μsi", c12::kClosedInternal, "0.2", Clause::kInternalPressure},
      {"least w0", c12::kLeastBasicPressure, "0.30", Clause::kBasicPressure},
      {"opening ratio of a closed building", c12::kOpeningClosedUpTo, "0.02",
       Clause::kDominantOpening},
      {"opening ratio of the 0.4 band", c12::kOpeningSmallUpTo, "0.10", Clause::kDominantOpening},
      {"opening ratio of the 0.6 band", c12::kOpeningMediumUpTo, "0.30", Clause::kDominantOpening},
      {"opening factor up to 0.10", c12::kOpeningSmallFactor, "0.4", Clause::kDominantOpening},
      {"opening factor up to 0.30", c12::kOpeningMediumFactor, "0.6", Clause::kDominantOpening},
      {"opening factor above 0.30", c12::kOpeningLargeFactor, "0.8", Clause::kDominantOpening},
      {"κ at a hill top", c12::kHillTopKappa, "2.2", Clause::kTerrainCorrection},
      {"κ at a slope top", c12::kSlopeTopKappa, "1.4", Clause::kTerrainCorrection},
      {"reach of a hill, 2.5H", c12::kHillReach, "2.5", Clause::kTerrainCorrection},
      {"steepest hill slope", c12::kSteepestHillSlope, "0.3", Clause::kTerrainCorrection},
      {"partial factor γw", c12::kPartialFactorOfWind, "1.5", Clause::kPartialFactor},
      {"least curtain wall wk", c12::kLeastCurtainWallLoad, "1.0", Clause::kCurtainWallMinimum},
  };
  // The row name serves as the label in failure messages, which is why two rows with similar
  // meaning still carry a description.
  for (const Row& row : rows) ExpectConstant(row.constant, row.text, row.clause, row.name);
  // Only the least basic pressure and γw are given by a second code as well.
  for (const Row& row : rows) {
    // Identity is checked by address because the number is not unique: 0.30 is also the reference
    // exponent and an opening ratio, and neither of those has a second clause.
    if (&row.constant == &c12::kLeastBasicPressure) {
      EXPECT_EQ(row.constant.alsoIn, Clause::kGeneralBasicPressure);
    } else if (&row.constant == &c12::kPartialFactorOfWind) {
      EXPECT_EQ(row.constant.alsoIn, Clause::kGeneralPartialFactor);
    } else {
      // The second clause is optional, and a constant found in one code must leave it empty. A new
      // constant that has one needs its own branch above.
      EXPECT_FALSE(row.constant.alsoIn.has_value()) << row.name;
    }
  }
  // The printed 1.4 is lg 25 rounded to one decimal; 0.30 is twice α of category B.
  EXPECT_EQ(std::round(std::log10(25.0) * 10) / 10, c12::kLgOfFullReductionArea.value);
  // Doubling changes just the binary exponent, so 2 · 0.15 is the same double as 0.30 and the
  // comparison can be exact.
  EXPECT_EQ(2 * c12::CodeConstantsFor(2).alpha.value, c12::kReferenceHeightExponent.value);
  // Inputs built without arguments must already carry the neutral terrain factor, the same 1.0 as
  // kDefaultTerrain in the table above.
  EXPECT_EQ(c12::Inputs().terrain, 1.0);
}

// Numbers outside 1 to 4 are treated as category 4, index 3, letter D. The index can thus be used
// on a table of four entries without a further range check.
TEST(Category, IndexAndLetterOfEveryNumber) {
  struct Row {
    std::int32_t category;
    std::size_t index;
    char letter;
  };
  // The two integer limits are here for the arithmetic: category - 1 would overflow for the
  // smallest 32-bit value, so the range has to be decided before subtracting.
  const Row rows[] = {
      {1, 0, 'A'},
      {2, 1, 'B'},
      {3, 2, 'C'},
      {4, 3, 'D'},
      {0, 3, 'D'},
      {5, 3, 'D'},
      {-1, 3, 'D'},
      {std::numeric_limits<std::int32_t>::min(), 3, 'D'},
      {std::numeric_limits<std::int32_t>::max(), 3, 'D'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(calc::CategoryIndex(row.category), row.index) << "category " << row.category;
    EXPECT_EQ(calc::CategoryLetter(row.category), row.letter) << "category " << row.category;
  }
}

TEST(ShapePresets, ZoneMeaningsInRadioOrder) {
  const char* const expected[] = {"wall zone", "wall corner zone", "roof zone",
                                  "eaves, canopies, sun shades and other projecting parts"};
  // Stops the test on a different length, since the loop would otherwise index beyond the shorter
  // list.
  ASSERT_EQ(calc::ShapePresets().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Compares the characters; comparing the pointers would depend on whether the compiler merges
    // equal literals.
    EXPECT_STREQ(calc::ShapePresets()[i].meaning, expected[i]) << "index " << i;
  }
}

TEST(LocalPresets, ZoneMeanings) {
  struct Row {
    const char* name;
    const char* meaning;
  };
  // The order is part of the expectation, because presets are compared by position and the last
  // check of this test picks one by its index.
  const Row expected[] = {
      {"windward", "windward wall"},
      {"side-edge", "side wall, edge zone Sa"},
      {"side", "side wall, zone Sb"},
      {"leeward", "leeward wall"},
      {"projection", "eaves, canopies, sun shades, edge trims and other projections"},
      {"roof-ra", "roof, corner zone Ra"},
      {"roof-rb", "roof, edge zone Rb"},
      {"roof-rc", "roof, zone Rc"},
      {"roof-rd", "roof, zone Rd"},
      {"roof-re", "roof, zone Re"},
  };
  const auto& presets = calc::code2012::LocalPresets();
  ASSERT_EQ(presets.size(), std::size(expected));
  for (std::size_t i = 0; i < presets.size(); ++i) {
    EXPECT_STREQ(presets[i].name, expected[i].name);
    // The name is printed with a failure here because two meanings, such as those of Rc and Rd,
    // differ in a single letter.
    EXPECT_STREQ(presets[i].meaning, expected[i].meaning) << expected[i].name;
  }
  // The roof corner zone's preset is its value at the low H/D.
  EXPECT_EQ(presets[5].value, calc::code2012::RoofCornerCoefficient(0.5));
}

}  // namespace
