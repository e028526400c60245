// SPDX-License-Identifier: GPL-2.0-or-later
// The wind-load formulas: the worked examples and the failure table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"

namespace {

struct Inputs {
  std::int32_t category;
  double z, w0, mus;
};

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
  void SetUp() override { calc::fpu::InitEnvironment(); }
  void TearDown() override { calc::ResetCalculationState(); }
};

TEST_F(CalculationTest, WorkedExamples) {
  for (const Example& ex : kWorkedExamples) {
    SetInputs(ex.in);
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
    EXPECT_EQ(calc::NumberToText(static_cast<double>(unrounded)), ex.wkUnrounded);
    EXPECT_EQ(calc::LastUnroundedWindLoad(), static_cast<double>(unrounded));
    // The inputs are shown as they are held.
    EXPECT_EQ(calc::NumberToText(calc::RoughnessCategory), std::to_string(ex.in.category));
  }
}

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
  const Case cases[] = {
      {0.0625, 0.062},           {0.1875, 0.188}, {-0.0625, -0.062}, {-0.8544, -0.854},
      {1.03595832985337, 1.036}, {0.0004, 0.0},   {0.0005, 0.001},   {9.2e15, 9.2e15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc::RoundLoadToThousandths(c.load), c.rounded) << c.load;
  }
  // A load that rounds to zero is +0, whatever its sign.
  EXPECT_FALSE(std::signbit(calc::RoundLoadToThousandths(-0.0004)));
  EXPECT_FALSE(std::signbit(calc::RoundLoadToThousandths(-0.0)));
  EXPECT_THROW(calc::RoundLoadToThousandths(9.3e15), calc::EInvalidOp);
  EXPECT_THROW(calc::RoundLoadToThousandths(-9.3e15), calc::EInvalidOp);
}

TEST_F(CalculationTest, FailuresLeaveTheStateAsTheTableSays) {
  struct Case {
    const char* name;
    Inputs in;
    const char* message;
    bool coefficientsUpdated;
    double windLoadAfter;
  };
  const double sentinel = -12345.0;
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
    calc::HeightCoefficient = calc::FluctuationCoefficient = calc::GustCoefficient = sentinel;
    calc::WindLoad = sentinel;
    try {
      calc::CalculateWindLoad();
      ADD_FAILURE() << "no exception";
    } catch (const calc::EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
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
    EXPECT_EQ(calc::WindLoad, c.windLoadAfter);
  }
}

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
  for (double z : {4.9406564584124654e-324, 1e-300, 1e300, 1.7976931348623157e308}) {
    for (std::int32_t category = 1; category <= 4; ++category) {
      // w0 = 0 keeps the load itself in range: only the coefficients are under test.
      SetInputs({category, z, 0.0, 1.2});
      EXPECT_NO_THROW(calc::CalculateWindLoad()) << "z " << z << " category " << category;
      EXPECT_TRUE(std::isfinite(calc::HeightCoefficient) && calc::HeightCoefficient > 0);
      EXPECT_TRUE(std::isfinite(calc::GustCoefficient) && calc::GustCoefficient > 0);
    }
  }
}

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
    ASSERT_TRUE(calc::ShapePresetForIndex(i, preset));
    EXPECT_EQ(preset, expected[i]);
  }
  double untouched = 9;
  EXPECT_FALSE(calc::ShapePresetForIndex(4, untouched));
  EXPECT_EQ(untouched, 9);
}

// The texts written with a comma: the separator is passed through to every text.
std::string WithComma(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

TEST_F(CalculationTest, WithTextsGivesEveryValueAndItsText) {
  for (const Example& ex : kWorkedExamples) {
    SetInputs(ex.in);
    SCOPED_TRACE(testing::Message() << "category " << ex.in.category << " z " << ex.in.z);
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
    o.results = {calc::HeightCoefficient, calc::FluctuationCoefficient, calc::GustCoefficient,
                 calc::WindLoad};
    return o;
  };
  for (const Inputs& in : failing) {
    SCOPED_TRACE(testing::Message() << "z " << in.z << " w0 " << in.w0 << " mus " << in.mus);
    const Outcome plain = run(in, [] { calc::CalculateWindLoad(); });
    const Outcome withTexts = run(in, [] { calc::CalculateWindLoadWithTexts(); });
    EXPECT_NE(plain.message, "no exception");
    EXPECT_EQ(withTexts.message, plain.message);
    EXPECT_EQ(withTexts.results, plain.results);
  }
}

TEST(ShapePresets, NamesAndValuesInRadioOrder) {
  struct Preset {
    const char* name;
    double value;
  };
  const Preset expected[] = {{"wall", 1.2}, {"corner", 2.0}, {"roof", 2.2}, {"projecting", 2.0}};
  ASSERT_EQ(calc::ShapePresets().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_STREQ(calc::ShapePresets()[i].name, expected[i].name) << "index " << i;
    EXPECT_EQ(calc::ShapePresets()[i].value, expected[i].value) << "index " << i;
  }
}

}  // namespace
