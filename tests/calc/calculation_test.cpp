// SPDX-License-Identifier: GPL-2.0-or-later
// The wind-load formulas: the worked examples and the failure table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "../data/shape_preset_table.h"
#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "calc/wind_load_2001.h"

namespace {

// An aggregate filled by position, so the order of the members is the order used in the tables:
// category, height, basic pressure, shape coefficient. PureInputs depends on the same order when
// it hands the values to the pure calculation.
struct Inputs {
  std::int32_t category;
  double z, w0, mus;
};

// The calculation reads its inputs from namespace-level variables, so a test passes them by
// assignment. The reset comes first so that nothing is written over the four inputs afterwards.
// Result variables that a test wants to mark must therefore be set after this call.
void SetInputs(const Inputs& in) {
  calc::ResetCalculationState();
  calc::RoughnessCategory = in.category;
  calc::CalcHeight = in.z;
  calc::BasicPressure = in.w0;
  calc::ShapeCoefficient = in.mus;
}

struct Example {
  Inputs in;
  const char* muz;
  const char* muf;
  const char* betagz;
  const char* wkUnrounded;
  const char* wk;
};

// The worked examples: inputs, then the texts of μz, μf, βgz, the unrounded and the rounded load.
const Example kWorkedExamples[] = {
    {{2, 10, 0.4, 1.2}, "1", "0.5", "1.78", "0.8544", "0.854"},
    {{3, 50, 0.4, 1.2},
     "1.250626175171",
     "0.515136898608012",
     "1.72573272763362",
     "1.03595832985337",
     "1.036"},
    {{3, 10, 0.4, 1.2}, "0.616", "0.734", "2.0978", "0.620277504", "0.62"},
    {{1, 10, 0.4, 1.2}, "1.379", "0.387", "1.63208", "1.0803063936", "1.08"},
    {{1, 20, 0.55, 2.0},
     "1.62858888011132",
     "0.356112620791827",
     "1.57524722225696",
     "2.82197312055333",
     "2.822"},
    {{2, 50, 0.4, 1.2},
     "1.67367219579172",
     "0.386486922763872",
     "1.57794672251969",
     "1.2676634668425",
     "1.268"},
    {{4, 100, 0.35, 2.2},
     "1.26598080236012",
     "0.613854123746683",
     "1.78216659799469",
     "1.73726529874492",
     "1.737"},
    {{4, 5, 0.5, 1.2},
     "0.20980175781289",
     "1.50790567746485",
     "3.21264908394377",
     "0.404411655028424",
     "0.404"},
    {{2, 1, 0.4, 1.2},
     "0.478630092322638",
     "0.722719885372964",
     "2.17644139596388",
     "0.500020966216801",
     "0.5"},
    {{4, 0.01, 0.4, 1.2},
     "0.00503996035202634",
     "9.728932218903",
     "16.3662915502448",
     "0.03959302105101",
     "0.04"},
};

class CalculationTest : public ::testing::Test {
 protected:
  // Set before each test of the fixture, because the failure tests expect floating-point errors to
  // arrive as exceptions and the expected digits depend on the arithmetic.
  void SetUp() override { calc::fpu::InitEnvironment(); }
  // The inputs and results outlive a test, so they are cleared here. TearDown also runs after a
  // fatal assertion has ended the test body early.
  void TearDown() override { calc::ResetCalculationState(); }
};

TEST_F(CalculationTest, WorkedExamples) {
  for (const Example& ex : kWorkedExamples) {
    SetInputs(ex.in);
    // Names the row in any failure message below; the loop goes on to the next row, since the
    // EXPECT checks do not stop the test.
    SCOPED_TRACE(testing::Message() << "category " << ex.in.category << " z " << ex.in.z);
    calc::CalculateWindLoad();
    EXPECT_EQ(calc::NumberToText(calc::HeightCoefficient), ex.muz);
    EXPECT_EQ(calc::NumberToText(calc::FluctuationCoefficient), ex.muf);
    EXPECT_EQ(calc::NumberToText(calc::GustCoefficient), ex.betagz);
    EXPECT_EQ(calc::NumberToText(calc::WindLoad), ex.wk);
    // The unrounded load is the product of the four stored doubles.
    const calc::Extended unrounded =
        ((static_cast<calc::Extended>(calc::GustCoefficient) * calc::HeightCoefficient) *
         calc::ShapeCoefficient) *
        calc::BasicPressure;
    // The product is formed in the extended type and rounded to double just once, here. The
    // grouping follows the order βgz, μz, μs, w0: another order, or doubles in between, could
    // change the last digits.
    EXPECT_EQ(calc::NumberToText(static_cast<double>(unrounded)), ex.wkUnrounded);
    // Exact equality of doubles, which is stricter than the text above it: a difference too small
    // to show in the printed digits still fails here.
    EXPECT_EQ(calc::LastUnroundedWindLoad(), static_cast<double>(unrounded));
    // The inputs are shown as they are held.
    EXPECT_EQ(calc::NumberToText(calc::RoughnessCategory), std::to_string(ex.in.category));
  }
}

// At z = 10 the ratio z / 10 is 1, and 1 to any power is 1, so μz and μf must equal the constants
// of category 2 with no rounding error. That is why plain equality is used and no tolerance.
TEST_F(CalculationTest, AtTenMetresTheCoefficientsAreTheConstants) {
  SetInputs({2, 10, 0.4, 1.2});
  calc::CalculateWindLoad();
  EXPECT_EQ(calc::HeightCoefficient, 1.0);
  EXPECT_EQ(calc::FluctuationCoefficient, 0.5);
  EXPECT_EQ(calc::WindLoad, 0.854);
}

TEST(RoundLoad, ThousandthsTiesToEven) {
  struct Case {
    double load;
    double rounded;
  };
  // 0.0625 and 0.1875 are exact in binary, so they are true ties: 62.5 thousandths go to the even
  // 62, and 187.5 to the even 188. 0.0005 is not a tie, because the double nearest to it lies
  // slightly above, hence 0.001. Scaling in plain double would lose that excess and give 0.
  const Case cases[] = {
      {0.0625, 0.062},           {0.1875, 0.188}, {-0.0625, -0.062}, {-0.8544, -0.854},
      {1.03595832985337, 1.036}, {0.0004, 0.0},   {0.0005, 0.001},   {9.2e15, 9.2e15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc::RoundLoadToThousandths(c.load), c.rounded) << c.load;
  }
  // A load that rounds to zero is +0, whatever its sign.
  EXPECT_FALSE(std::signbit(calc::RoundLoadToThousandths(-0.0004)));
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a zero result has to be checked through
  // signbit.
  EXPECT_FALSE(std::signbit(calc::RoundLoadToThousandths(-0.0)));
  // In thousandths the limit lies between 9.2e18, which the table above still accepts, and 9.3e18.
  // The range of a signed 64-bit integer ends between the two, at about 9.223e18.
  EXPECT_THROW(calc::RoundLoadToThousandths(9.3e15), calc::EInvalidOp);
  EXPECT_THROW(calc::RoundLoadToThousandths(-9.3e15), calc::EInvalidOp);
}

// Checks how far a failing calculation gets before it throws. A bad height fails before any result
// is stored. An overflow comes after the three coefficients are stored, and a failure to round
// comes after WindLoad has received the unrounded load.
TEST_F(CalculationTest, FailuresLeaveTheStateAsTheTableSays) {
  struct Case {
    const char* name;
    Inputs in;
    const char* message;
    bool coefficientsUpdated;
    double windLoadAfter;
  };
  // A value that none of these rows can produce, so finding it afterwards proves that the variable
  // was not written.
  const double sentinel = -12345.0;
  // In the overflow row the product is 1.78 · 1e10 · 1e300 = 1.78e310, which fits the extended
  // type but is beyond the largest double, about 1.8e308, so the store fails. In the last row 1.78
  // · 1.2 · 1e16 = 2.136e16 is stored, and its thousandths are then too large to round.
  const Case cases[] = {
      {"z = 0", {2, 0.0, 0.4, 1.2}, "Floating point division by zero", false, sentinel},
      {"z = -0", {2, -0.0, 0.4, 1.2}, "Floating point division by zero", false, sentinel},
      {"z < 0", {2, -5.0, 0.4, 1.2}, "Invalid floating point operation", false, sentinel},
      {"store overflow", {2, 10, 1e300, 1e10}, "Floating point overflow", true, sentinel},
      {"rounding out of range",
       {2, 10, 1e16, 1.2},
       "Invalid floating point operation",
       true,
       2.136e16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInputs(c.in);
    // Must follow SetInputs, whose reset could otherwise replace the markers.
    calc::HeightCoefficient = calc::FluctuationCoefficient = calc::GustCoefficient = sentinel;
    calc::WindLoad = sentinel;
    try {
      calc::CalculateWindLoad();
      // Reached when the calculation returns normally. It records a failure without throwing, so
      // the state checks below still run for this row.
      ADD_FAILURE() << "no exception";
    } catch (const calc::EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // A failure must leave the inputs as they were entered, so that the user's values are still
    // there to correct.
    EXPECT_EQ(calc::RoughnessCategory, c.in.category);
    EXPECT_EQ(calc::BasicPressure, c.in.w0);
    if (c.coefficientsUpdated) {
      EXPECT_EQ(calc::HeightCoefficient, 1.0);
      EXPECT_EQ(calc::FluctuationCoefficient, 0.5);
      EXPECT_EQ(calc::GustCoefficient, 1.78);
    } else {
      EXPECT_EQ(calc::HeightCoefficient, sentinel);
      EXPECT_EQ(calc::FluctuationCoefficient, sentinel);
      EXPECT_EQ(calc::GustCoefficient, sentinel);
    }
    // In the rounding row this is the unrounded 2.136e16, so after an exception WindLoad may hold
    // a value that was never rounded.
    EXPECT_EQ(calc::WindLoad, c.windLoadAfter);
  }
}

// The table test catches the common base class and compares messages; this one pins the class for
// each cause. EXPECT_THROW also accepts classes derived from the one it names.
TEST_F(CalculationTest, ExceptionKinds) {
  SetInputs({2, 0.0, 0.4, 1.2});
  EXPECT_THROW(calc::CalculateWindLoad(), calc::EZeroDivide);
  SetInputs({2, -1.0, 0.4, 1.2});
  EXPECT_THROW(calc::CalculateWindLoad(), calc::EInvalidOp);
  SetInputs({2, 10, 1e300, 1e10});
  EXPECT_THROW(calc::CalculateWindLoad(), calc::EOverflow);
  // The hierarchy: every math error is an EExternal and an Exception; conversion errors are not.
  static_assert(std::is_base_of_v<calc::EMathError, calc::EOverflow>);
  static_assert(std::is_base_of_v<calc::EExternal, calc::EMathError>);
  static_assert(std::is_base_of_v<calc::Exception, calc::EExternal>);
  static_assert(std::is_base_of_v<calc::Exception, calc::EConvertError>);
  static_assert(!std::is_base_of_v<calc::EExternal, calc::EConvertError>);
}

// Only the height is corrected between the failure and the next run, with no reset and no new
// setup of the floating-point environment. Any error state left behind by the exception would show
// in the second calculation. The repeated call shows that a result does not feed back into the
// next one.
TEST_F(CalculationTest, AFailureDoesNotDisturbTheNextCalculation) {
  SetInputs({2, 0.0, 0.4, 1.2});
  EXPECT_THROW(calc::CalculateWindLoad(), calc::EZeroDivide);
  calc::CalcHeight = 10;
  calc::CalculateWindLoad();
  EXPECT_EQ(calc::WindLoad, 0.854);
  calc::CalculateWindLoad();
  EXPECT_EQ(calc::WindLoad, 0.854);
}

TEST_F(CalculationTest, ExtremeHeightsStayFinite) {
  // The smallest subnormal, two ordinary extremes and the largest double. A tenth of the smallest
  // subnormal would round to zero as a double and then fail like z = 0, so the ratio z / 10 has to
  // be held in a wider type.
  for (double z : {4.9406564584124654e-324, 1e-300, 1e300, 1.7976931348623157e308}) {
    for (std::int32_t category = 1; category <= 4; ++category) {
      // w0 = 0 keeps the load itself in range: only the coefficients are under test.
      SetInputs({category, z, 0.0, 1.2});
      EXPECT_NO_THROW(calc::CalculateWindLoad()) << "z " << z << " category " << category;
      // The positive check matters as much as the finite one: an underflow of μz to zero is finite
      // too.
      EXPECT_TRUE(std::isfinite(calc::HeightCoefficient) && calc::HeightCoefficient > 0);
      EXPECT_TRUE(std::isfinite(calc::GustCoefficient) && calc::GustCoefficient > 0);
    }
  }
}

// The index counts from 0 and the category from 1. An index outside 0 to 3, such as -1 for no
// selection or 7, falls to category 4 and is not an error.
TEST(CategoryRules, IndexToCategoryAndPresets) {
  EXPECT_EQ(calc::CategoryForIndex(0), 1);
  EXPECT_EQ(calc::CategoryForIndex(1), 2);
  EXPECT_EQ(calc::CategoryForIndex(2), 3);
  EXPECT_EQ(calc::CategoryForIndex(3), 4);
  EXPECT_EQ(calc::CategoryForIndex(-1), 4);
  EXPECT_EQ(calc::CategoryForIndex(7), 4);
  const double expected[] = {1.2, 2.0, 2.2, 2.0};
  for (int i = 0; i < 4; ++i) {
    double preset = 0;
    // ASSERT and not EXPECT: without a preset the comparison that follows would only test the
    // initial 0.
    ASSERT_TRUE(calc::ShapePresetForIndex(i, preset));
    EXPECT_EQ(preset, expected[i]);
  }
  // An index with no preset returns false and must leave the output argument alone, so a caller
  // keeps the value it already had.
  double untouched = 9;
  EXPECT_FALSE(calc::ShapePresetForIndex(4, untouched));
  EXPECT_EQ(untouched, 9);
}

// The texts written with a comma: the separator is passed through to every text.
std::string WithComma(std::string text) {
  // The parameter is a copy, so the tables keep their points and the same row can serve both
  // separators.
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

TEST_F(CalculationTest, WithTextsGivesEveryValueAndItsText) {
  for (const Example& ex : kWorkedExamples) {
    SetInputs(ex.in);
    SCOPED_TRACE(testing::Message() << "category " << ex.in.category << " z " << ex.in.z);
    // This call stores into the same variables as CalculateWindLoad and also returns the values,
    // so the result can be compared with the state directly after it.
    const calc::WindLoadResult r = calc::CalculateWindLoadWithTexts(',');
    EXPECT_EQ(r.heightCoefficient, calc::HeightCoefficient);
    EXPECT_EQ(r.fluctuationCoefficient, calc::FluctuationCoefficient);
    EXPECT_EQ(r.gustCoefficient, calc::GustCoefficient);
    EXPECT_EQ(r.unroundedWindLoad, calc::LastUnroundedWindLoad());
    EXPECT_EQ(r.windLoad, calc::WindLoad);
    const calc::WindLoadTexts& t = r.texts;
    EXPECT_EQ(t.heightCoefficient, WithComma(ex.muz));
    EXPECT_EQ(t.fluctuationCoefficient, WithComma(ex.muf));
    EXPECT_EQ(t.gustCoefficient, WithComma(ex.betagz));
    EXPECT_EQ(t.unroundedWindLoad, WithComma(ex.wkUnrounded));
    EXPECT_EQ(t.windLoad, WithComma(ex.wk));
    // The category is an integer and has no separator to replace, unlike the three inputs below
    // it.
    EXPECT_EQ(t.category, std::to_string(ex.in.category));
    EXPECT_EQ(t.height, calc::NumberToText(ex.in.z, ','));
    EXPECT_EQ(t.basicPressure, calc::NumberToText(ex.in.w0, ','));
    EXPECT_EQ(t.shapeCoefficient, calc::NumberToText(ex.in.mus, ','));
  }
}

// A failing calculation raises the same error through the text path and leaves the same state.
TEST_F(CalculationTest, WithTextsFailsAsTheCalculationDoes) {
  const Inputs failing[] = {
      {2, 0.0, 0.4, 1.2}, {2, -5.0, 0.4, 1.2}, {2, 10, 1e300, 1e10}, {2, 10, 1e16, 1.2}};
  struct Outcome {
    std::string message;
    std::array<double, 4> results;
  };
  // Runs one way of calculating from a known start and returns the message together with the four
  // stored results. The callable is a template parameter, so both entry points go through
  // identical preparation.
  const auto run = [](const Inputs& in, auto calculate) {
    SetInputs(in);
    calc::HeightCoefficient = calc::FluctuationCoefficient = calc::GustCoefficient = -1.0;
    calc::WindLoad = -1.0;
    Outcome o;
    try {
      calculate();
      o.message = "no exception";
    } catch (const calc::EMathError& e) {
      o.message = e.Message();
    }
    // Read after the handler, so for a failing input this is the state that the exception left
    // behind.
    o.results = {calc::HeightCoefficient, calc::FluctuationCoefficient, calc::GustCoefficient,
                 calc::WindLoad};
    return o;
  };
  for (const Inputs& in : failing) {
    SCOPED_TRACE(testing::Message() << "z " << in.z << " w0 " << in.w0 << " mus " << in.mus);
    const Outcome plain = run(in, [] { calc::CalculateWindLoad(); });
    const Outcome withTexts = run(in, [] { calc::CalculateWindLoadWithTexts(); });
    // Without this check the two equalities below would also hold if neither path failed at all.
    EXPECT_NE(plain.message, "no exception");
    EXPECT_EQ(withTexts.message, plain.message);
    EXPECT_EQ(withTexts.results, plain.results);
  }
}

TEST(ShapePresets, NamesAndValuesInRadioOrder) {
  const auto& expected = preset_table::k2001;
  // A fatal check, since the loop indexes both tables by the length of the expected one and would
  // read past the end of a shorter list.
  ASSERT_EQ(calc::ShapePresets().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_STREQ(calc::ShapePresets()[i].name, expected[i].name) << "index " << i;
    EXPECT_EQ(calc::ShapePresets()[i].value, expected[i].value) << "index " << i;
  }
}

// The pure calculation: the same numbers as the window's, and the state is never touched.
calc::code2001::Inputs PureInputs(const Inputs& in) {
  return {in.category, in.z, in.w0, in.mus};
}

// A snapshot by position: 0 to 3 are the inputs, 4 to 6 the coefficients, 7 is WindLoad and 8 the
// last unrounded load. The agreement test builds its expected array by these indices, so the order
// must not change here alone. The cast is needed because a braced list does not allow an implicit
// conversion from integer to double.
std::array<double, 9> StateNow() {
  return {static_cast<double>(calc::RoughnessCategory),
          calc::CalcHeight,
          calc::BasicPressure,
          calc::ShapeCoefficient,
          calc::HeightCoefficient,
          calc::FluctuationCoefficient,
          calc::GustCoefficient,
          calc::WindLoad,
          calc::LastUnroundedWindLoad()};
}

TEST_F(CalculationTest, ThePureCalculationGivesTheWorkedExamplesAndLeavesTheState) {
  // Inputs that match none of the examples, with -1.0 in the results below, so a stray write by
  // the pure calculation would change the snapshot.
  SetInputs({1, 1, 1, 1});
  calc::HeightCoefficient = calc::FluctuationCoefficient = calc::GustCoefficient = -1.0;
  calc::WindLoad = -1.0;
  const std::array<double, 9> before = StateNow();
  for (const Example& ex : kWorkedExamples) {
    SCOPED_TRACE(testing::Message() << "category " << ex.in.category << " z " << ex.in.z);
    const calc::code2001::Result r = calc::code2001::CalculateWindLoad2001(PureInputs(ex.in));
    EXPECT_EQ(calc::NumberToText(r.heightCoefficient), ex.muz);
    EXPECT_EQ(calc::NumberToText(r.fluctuationCoefficient), ex.muf);
    EXPECT_EQ(calc::NumberToText(r.gustCoefficient), ex.betagz);
    EXPECT_EQ(calc::NumberToText(r.unroundedWindLoad), ex.wkUnrounded);
    EXPECT_EQ(calc::NumberToText(r.windLoad), ex.wk);

    // The pure variant with texts takes its inputs as an argument. It must give bit for bit the
    // numbers of the call without texts, and its strings use the separator passed here.
    const calc::WindLoadResult t = calc::CalculateWindLoad2001WithTexts(PureInputs(ex.in), ',');
    EXPECT_EQ(t.heightCoefficient, r.heightCoefficient);
    EXPECT_EQ(t.fluctuationCoefficient, r.fluctuationCoefficient);
    EXPECT_EQ(t.gustCoefficient, r.gustCoefficient);
    EXPECT_EQ(t.unroundedWindLoad, r.unroundedWindLoad);
    EXPECT_EQ(t.windLoad, r.windLoad);
    EXPECT_EQ(t.texts.heightCoefficient, WithComma(ex.muz));
    EXPECT_EQ(t.texts.fluctuationCoefficient, WithComma(ex.muf));
    EXPECT_EQ(t.texts.gustCoefficient, WithComma(ex.betagz));
    EXPECT_EQ(t.texts.unroundedWindLoad, WithComma(ex.wkUnrounded));
    EXPECT_EQ(t.texts.windLoad, WithComma(ex.wk));
    EXPECT_EQ(t.texts.category, std::to_string(ex.in.category));
    EXPECT_EQ(t.texts.height, calc::NumberToText(ex.in.z, ','));
    EXPECT_EQ(t.texts.basicPressure, calc::NumberToText(ex.in.w0, ','));
    EXPECT_EQ(t.texts.shapeCoefficient, calc::NumberToText(ex.in.mus, ','));
  }
  // Compared once after the loop, which covers both pure functions over the whole table.
  EXPECT_EQ(StateNow(), before);
}

// A failing step: which steps completed, their values, and the error. The window's calculation
// stores exactly the completed steps' values and raises the same error.
struct FailingCase {
  const char* name;
  Inputs in;
  int completedSteps;
  std::array<double, 4> values;  // μz, μf, βgz, the unrounded load: the completed ones
  const std::type_info& error;
  const char* message;
};

// A bad height stops at 0 steps. A product of 1.78e310 stops at 3, because the unrounded load
// cannot be stored as a double. A load of 2.136e16 of either sign is stored as step 4 and fails in
// step 5. Shared by the two tests below, so the pure calculation and the stored state are held to
// the same expectations.
const FailingCase kFailingCases[] = {
    {"z = 0",
     {2, 0.0, 0.4, 1.2},
     0,
     {},
     typeid(calc::EZeroDivide),
     "Floating point division by zero"},
    {"z = -0",
     {2, -0.0, 0.4, 1.2},
     0,
     {},
     typeid(calc::EZeroDivide),
     "Floating point division by zero"},
    {"z < 0",
     {2, -5.0, 0.4, 1.2},
     0,
     {},
     typeid(calc::EInvalidOp),
     "Invalid floating point operation"},
    {"z at the bottom of the doubles, below zero",
     {4, -std::numeric_limits<double>::denorm_min(), 0.4, 1.2},
     0,
     {},
     typeid(calc::EInvalidOp),
     "Invalid floating point operation"},
    {"unrounded load beyond the doubles",
     {2, 10, 1e300, 1e10},
     3,
     {1.0, 0.5, 1.78},
     typeid(calc::EOverflow),
     "Floating point overflow"},
    {"load too large to round",
     {2, 10, 1e16, 1.2},
     4,
     {1.0, 0.5, 1.78, 2.136e16},
     typeid(calc::EInvalidOp),
     "Invalid floating point operation"},
    {"negative load too large to round",
     {2, 10, 1e16, -1.2},
     4,
     {1.0, 0.5, 1.78, -2.136e16},
     typeid(calc::EInvalidOp),
     "Invalid floating point operation"},
};

TEST_F(CalculationTest, APureCalculationThatFailsSaysWhichStepsCompleted) {
  for (const FailingCase& c : kFailingCases) {
    SCOPED_TRACE(c.name);
    // The Try form returns the failure as an exception pointer beside the partial values and does
    // not throw it.
    const calc::code2001::Attempt a = calc::code2001::TryCalculateWindLoad2001(PureInputs(c.in));
    EXPECT_EQ(a.completedSteps, c.completedSteps);
    const std::array<double, 4> made = {a.values.heightCoefficient, a.values.fluctuationCoefficient,
                                        a.values.gustCoefficient, a.values.unroundedWindLoad};
    EXPECT_EQ(made, c.values);
    // None of the rows completes step 5, so the rounded load keeps its zero.
    EXPECT_EQ(a.values.windLoad, 0.0);
    ASSERT_TRUE(a.error);
    // The same checks run for two sources of the error: the first pass rethrows the stored one and
    // never reaches the call below it, the second calls the form that throws by itself.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        if (attempt == 0) std::rethrow_exception(a.error);
        calc::code2001::CalculateWindLoad2001(PureInputs(c.in));
        ADD_FAILURE() << "no exception";
      } catch (const calc::Exception& e) {
        // Compares the dynamic type exactly, so a derived or a more general class would fail
        // although the handler catches it.
        EXPECT_EQ(typeid(e), c.error);
        EXPECT_EQ(e.Message(), c.message);
      }
    }
  }
}

TEST_F(CalculationTest, TheWindowStoresTheCompletedStepsAndRaisesTheSameError) {
  for (const FailingCase& c : kFailingCases) {
    SCOPED_TRACE(c.name);
    // A calculation before leaves its values, the last unrounded load among them.
    SetInputs({1, 20, 0.55, 2.0});
    calc::CalculateWindLoad();
    const std::array<double, 4> earlier = {calc::HeightCoefficient, calc::FluctuationCoefficient,
                                           calc::GustCoefficient, calc::LastUnroundedWindLoad()};
    const double earlierLoad = calc::WindLoad;
    // Assigned one by one and not through SetInputs, whose reset would discard the earlier results
    // that this test wants to find again.
    calc::RoughnessCategory = c.in.category;
    calc::CalcHeight = c.in.z;
    calc::BasicPressure = c.in.w0;
    calc::ShapeCoefficient = c.in.mus;
    try {
      calc::CalculateWindLoad();
      ADD_FAILURE() << "no exception";
    } catch (const calc::Exception& e) {
      EXPECT_EQ(typeid(e), c.error);
      EXPECT_EQ(e.Message(), c.message);
    }
    const std::array<double, 4> stored = {calc::HeightCoefficient, calc::FluctuationCoefficient,
                                          calc::GustCoefficient, calc::LastUnroundedWindLoad()};
    for (int step = 0; step < 4; ++step) {
      // With 3 completed steps the coefficients become 1, 0.5 and 1.78, while the last unrounded
      // load is still the earlier 2.82197312055333.
      EXPECT_EQ(stored[step], step < c.completedSteps ? c.values[step] : earlier[step])
          << "step " << step + 1;
    }
    // WindLoad holds the unrounded load once step 4 has stored it.
    EXPECT_EQ(calc::WindLoad, c.completedSteps >= 4 ? c.values[3] : earlierLoad);
    // Puts the floating-point environment back after the exception, so the next row does not
    // depend on how this one failed.
    calc::fpu::InitEnvironment();
  }
}

// Runs both calculations over the full grid of 6 categories, 14 heights, 5 pressures and 4 shape
// coefficients, 1680 combinations. Categories 0 and 9 lie outside the range, and the other lists
// mix valid values with zeros, negatives and extremes that fail in different steps.
TEST_F(CalculationTest, TheWindowAndThePureCalculationAgreeOnEveryInput) {
  const double heights[] = {
      0.0,   -0.0, -3.0, 1e-300, 0.01, 1,     5,
      9.999, 10,   33.3, 100,    550,  1e300, std::numeric_limits<double>::max()};
  const double pressures[] = {0.0, 0.35, -0.5, 1e10, 1e300};
  const double shapes[] = {1.2, -2.0, 0.0, 1e10};
  for (std::int32_t category : {0, 1, 2, 3, 4, 9}) {
    for (double z : heights) {
      for (double w0 : pressures) {
        for (double mus : shapes) {
          SCOPED_TRACE(testing::Message()
                       << "category " << category << " z " << z << " w0 " << w0 << " mus " << mus);
          calc::RoughnessCategory = category;
          calc::CalcHeight = z;
          calc::BasicPressure = w0;
          calc::ShapeCoefficient = mus;
          // Taken after the inputs are assigned, so its first four entries are this combination's
          // inputs. The results in it come from the combination before, as nothing is reset in the
          // loop, and they show what an incomplete step leaves in place.
          const std::array<double, 9> before = StateNow();
          std::string windowError;
          try {
            calc::CalculateWindLoad();
          } catch (const calc::Exception& e) {
            // The type name is used just to compare the two strings within this run; its spelling
            // depends on the compiler. An empty string means that there was no error.
            windowError = std::string(typeid(e).name()) + ": " + e.Message();
            calc::fpu::InitEnvironment();
          }
          const calc::code2001::Attempt a =
              calc::code2001::TryCalculateWindLoad2001({category, z, w0, mus});
          std::string pureError;
          if (a.error) {
            try {
              std::rethrow_exception(a.error);
            } catch (const calc::Exception& e) {
              pureError = std::string(typeid(e).name()) + ": " + e.Message();
              calc::fpu::InitEnvironment();
            }
          }
          EXPECT_EQ(windowError, pureError);
          // What the steps made, or what the state held before where a step did not complete.
          const calc::code2001::Result& r = a.values;
          const int done = a.completedSteps;
          // WindLoad is written twice in a complete calculation: unrounded in step 4, rounded in
          // step 5. Its entry therefore has three cases, while the last unrounded load changes in
          // step 4 alone.
          const std::array<double, 9> expected = {before[0],
                                                  before[1],
                                                  before[2],
                                                  before[3],
                                                  done >= 1 ? r.heightCoefficient : before[4],
                                                  done >= 2 ? r.fluctuationCoefficient : before[5],
                                                  done >= 3 ? r.gustCoefficient : before[6],
                                                  done >= 5   ? r.windLoad
                                                  : done >= 4 ? r.unroundedWindLoad
                                                              : before[7],
                                                  done >= 4 ? r.unroundedWindLoad : before[8]};
          // The pure calculation has run since the window's, so this also shows that it left the
          // state alone.
          EXPECT_EQ(StateNow(), expected) << "steps completed: " << done;
        }
      }
    }
  }
}

}  // namespace
