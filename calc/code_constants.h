// SPDX-License-Identifier: GPL-2.0-or-later
// The constants of both codes, each stated once: the value the formulas compute with, the decimal
// the outputs print, and the clause it comes from. The formulas read them from here, and so do the
// reports, the help and the inputs block: a constant changed here changes the numbers and the
// printed text together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "category.h"
#include "clauses.h"
#include "extended.h"

namespace calc {

// A decimal number as a code writes it.
struct CodeDecimal {
  Extended extended;  // the extended value nearest to the decimal: what the formulas compute with
  double value;       // the double nearest to the decimal: what stored doubles are compared with
  const char* text;   // the decimal as the outputs print it, with "." as separator ("0.30")
};

// A CodeDecimal made from one decimal literal: MORVANE_CODE_DECIMAL(0.30) gives 0.30L, 0.30 and
// "0.30", so the value and its text cannot part. The compiler rounds each literal to nearest.
#define MORVANE_CODE_DECIMAL(literal) \
  ::calc::CodeDecimal {               \
    literal##L, literal, #literal     \
  }

// A constant of a code: its decimal and where the code gives it.
struct CodeConstant : CodeDecimal {
  Clause clause;                 // the clause that gives it
  std::optional<Clause> alsoIn;  // another code that gives it too, if any
};

constexpr CodeConstant Constant(CodeDecimal decimal, Clause clause,
                                std::optional<Clause> alsoIn = std::nullopt) {
  return {decimal, clause, alsoIn};
}

}  // namespace calc

// GB 50009-2001 (2006 edition): the envelope formulas of the window.
namespace calc::code2001 {

// The constants of a ground roughness category in
//   μz = C·(z/10)^a,  μf = D·(z/10)^b,  βgz = K·(1 + 2μf).
struct CategoryCodeConstants {
  CodeConstant c, a;  // μz
  CodeConstant d, b;  // μf
  CodeConstant k;     // βgz
  // z, m: below it the code's table holds μz at its value for this height, where the formula
  // gives less.
  CodeConstant tableFloorHeight;
};

namespace generated {
// Exact x87 values: the 2001 arithmetic is defined on the extended value nearest to each decimal,
// written out by gen_constants.py rather than left to a compiler's decimal conversion.
#include "category_constants.inc"
}  // namespace generated

inline constexpr std::array<CategoryCodeConstants, kCategoryCount> kCategoryConstants = [] {
  using namespace generated;
  constexpr Clause kHeight = Clause::k2001HeightVariation;
  constexpr Clause kGust = Clause::k2001Gust;
  return std::array<CategoryCodeConstants, kCategoryCount>{{
      {Constant(kC_A, kHeight), Constant(kA_A, kHeight), Constant(kD_A, kGust),
       Constant(kB_A, kGust), Constant(kK_A, kGust), Constant(kFloor_A, kHeight)},
      {Constant(kC_B, kHeight), Constant(kA_B, kHeight), Constant(kD_B, kGust),
       Constant(kB_B, kGust), Constant(kK_B, kGust), Constant(kFloor_B, kHeight)},
      {Constant(kC_C, kHeight), Constant(kA_C, kHeight), Constant(kD_C, kGust),
       Constant(kB_C, kGust), Constant(kK_C, kGust), Constant(kFloor_C, kHeight)},
      {Constant(kC_D, kHeight), Constant(kA_D, kHeight), Constant(kD_D, kGust),
       Constant(kB_D, kGust), Constant(kK_D, kGust), Constant(kFloor_D, kHeight)},
  }};
}();

// The constants of a category (1 to 4; any other number gives D, see CategoryIndex).
constexpr const CategoryCodeConstants& CodeConstantsFor(std::int32_t category) noexcept {
  return kCategoryConstants[CategoryIndex(category)];
}

}  // namespace calc::code2001

// GB 50009-2012 with the minimums of GB 55001-2021 and JGJ 102-2003.
namespace calc::code2012 {

// The constants of a ground roughness category.
struct CategoryCodeConstants {
  CodeConstant alpha;           // α, the roughness exponent
  CodeConstant gradientHeight;  // zG, m: μz and βgz are constant above it
  CodeConstant minimumHeight;   // zmin, m: μz and βgz are constant below it
  CodeConstant turbulence;      // I10, turbulence intensity at 10 m
};

inline constexpr std::array<CategoryCodeConstants, kCategoryCount> kCategoryConstants{{
    {Constant(MORVANE_CODE_DECIMAL(0.12), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(300), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(5), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(0.12), Clause::kGustFactor)},
    {Constant(MORVANE_CODE_DECIMAL(0.15), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(350), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(10), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(0.14), Clause::kGustFactor)},
    {Constant(MORVANE_CODE_DECIMAL(0.22), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(450), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(15), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(0.23), Clause::kGustFactor)},
    {Constant(MORVANE_CODE_DECIMAL(0.3), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(550), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(30), Clause::kHeightVariation),
     Constant(MORVANE_CODE_DECIMAL(0.39), Clause::kGustFactor)},
}};

// The constants of a category (1 to 4; any other number gives D, see CategoryIndex).
constexpr const CategoryCodeConstants& CodeConstantsFor(std::int32_t category) noexcept {
  return kCategoryConstants[CategoryIndex(category)];
}

// μz = η · 35^0.30 · (zc / zG)^(2α): 35^0.30 is the category B value at zG = 350 m.
inline constexpr CodeConstant kReferenceHeightFactor =
    Constant(MORVANE_CODE_DECIMAL(35), Clause::kHeightVariation);
inline constexpr CodeConstant kReferenceHeightExponent =
    Constant(MORVANE_CODE_DECIMAL(0.30), Clause::kHeightVariation);
// η when none is given: level ground.
inline constexpr CodeConstant kDefaultTerrain =
    Constant(MORVANE_CODE_DECIMAL(1.0), Clause::kTerrainCorrection);

// βgz = 1 + 2·g·I10·(zc / 10)^(−α), g the peak factor.
inline constexpr CodeConstant kPeakFactor =
    Constant(MORVANE_CODE_DECIMAL(2.5), Clause::kGustFactor);
// βgz not less than 1 + 0.7/√μz.
inline constexpr CodeConstant kGustMinimumNumerator =
    Constant(MORVANE_CODE_DECIMAL(0.7), Clause::kGeneralGustMinimum);

// The roof corner zone Ra (Table 8.3.3): μsl −1.8 up to H/D = 0.5, −2.0 from H/D = 1, linear in
// between.
inline constexpr CodeConstant kRoofCornerLowRatio =
    Constant(MORVANE_CODE_DECIMAL(0.5), Clause::kLocalShape);
inline constexpr CodeConstant kRoofCornerAtLowRatio =
    Constant(MORVANE_CODE_DECIMAL(-1.8), Clause::kLocalShape);
inline constexpr CodeConstant kRoofCornerHighRatio =
    Constant(MORVANE_CODE_DECIMAL(1), Clause::kLocalShape);
inline constexpr CodeConstant kRoofCornerAtHighRatio =
    Constant(MORVANE_CODE_DECIMAL(-2), Clause::kLocalShape);

// The area reduction of μsl for a tributary area A: none up to 1 m², the full factor from 25 m²,
// between them μsl(A) = μsl(1) + [μsl(25) − μsl(1)] · lg A / 1.4, with lg 25 as the code rounds
// it.
inline constexpr CodeConstant kAreaWithoutReduction =
    Constant(MORVANE_CODE_DECIMAL(1), Clause::kAreaReduction);
inline constexpr CodeConstant kAreaOfFullReduction =
    Constant(MORVANE_CODE_DECIMAL(25), Clause::kAreaReduction);
inline constexpr CodeConstant kLgOfFullReductionArea =
    Constant(MORVANE_CODE_DECIMAL(1.4), Clause::kAreaReduction);
// The factor at 25 m²: walls; roof zones with |μsl| above the threshold; other roof zones.
inline constexpr CodeConstant kWallReduction =
    Constant(MORVANE_CODE_DECIMAL(0.8), Clause::kAreaReduction);
inline constexpr CodeConstant kRoofReduction =
    Constant(MORVANE_CODE_DECIMAL(0.6), Clause::kAreaReduction);
inline constexpr CodeConstant kRoofReductionThreshold =
    Constant(MORVANE_CODE_DECIMAL(1.0), Clause::kAreaReduction);
inline constexpr CodeConstant kOtherRoofReduction =
    Constant(MORVANE_CODE_DECIMAL(1.0), Clause::kAreaReduction);

// μsi of a closed building: ±0.2, whichever is worse with the external value.
inline constexpr CodeConstant kClosedInternal =
    Constant(MORVANE_CODE_DECIMAL(0.2), Clause::kInternalPressure);

// The least basic wind pressure, kN/m².
inline constexpr CodeConstant kLeastBasicPressure =
    Constant(MORVANE_CODE_DECIMAL(0.30), Clause::kBasicPressure, Clause::kGeneralBasicPressure);
// A dominant opening in one wall (8.3.5 item 2): μsi = factor · μsl of its wall, by the opening
// ratio r: up to 0.02 a closed building, then 0.4 up to 0.10, 0.6 up to 0.30, 0.8 above.
inline constexpr CodeConstant kOpeningClosedUpTo =
    Constant(MORVANE_CODE_DECIMAL(0.02), Clause::kDominantOpening);
inline constexpr CodeConstant kOpeningSmallUpTo =
    Constant(MORVANE_CODE_DECIMAL(0.10), Clause::kDominantOpening);
inline constexpr CodeConstant kOpeningMediumUpTo =
    Constant(MORVANE_CODE_DECIMAL(0.30), Clause::kDominantOpening);
inline constexpr CodeConstant kOpeningSmallFactor =
    Constant(MORVANE_CODE_DECIMAL(0.4), Clause::kDominantOpening);
inline constexpr CodeConstant kOpeningMediumFactor =
    Constant(MORVANE_CODE_DECIMAL(0.6), Clause::kDominantOpening);
inline constexpr CodeConstant kOpeningLargeFactor =
    Constant(MORVANE_CODE_DECIMAL(0.8), Clause::kDominantOpening);
// ηB = [1 + κ·tanα·(1 − z/(2.5H))]² at the top of a hill (κ 2.2) or a slope (κ 1.4), tanα
// taken as 0.3 when larger (8.2.2).
inline constexpr CodeConstant kHillTopKappa =
    Constant(MORVANE_CODE_DECIMAL(2.2), Clause::kTerrainCorrection);
inline constexpr CodeConstant kSlopeTopKappa =
    Constant(MORVANE_CODE_DECIMAL(1.4), Clause::kTerrainCorrection);
inline constexpr CodeConstant kHillReach =
    Constant(MORVANE_CODE_DECIMAL(2.5), Clause::kTerrainCorrection);
inline constexpr CodeConstant kSteepestHillSlope =
    Constant(MORVANE_CODE_DECIMAL(0.3), Clause::kTerrainCorrection);
// The partial factor γw of the wind load where unfavourable: wd = γw · wk.
inline constexpr CodeConstant kPartialFactorOfWind =
    Constant(MORVANE_CODE_DECIMAL(1.5), Clause::kPartialFactor, Clause::kGeneralPartialFactor);
// The least wind load on a curtain wall, kN/m².
inline constexpr CodeConstant kLeastCurtainWallLoad =
    Constant(MORVANE_CODE_DECIMAL(1.0), Clause::kCurtainWallMinimum);

}  // namespace calc::code2012
