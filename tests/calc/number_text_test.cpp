// SPDX-License-Identifier: GPL-2.0-or-later
// Golden tables for the two number text rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace {

using calc::Extended;

struct TextCase {
  double value;
  const char* text;
};

TEST(NumberToText, GoldenTable) {
  const TextCase cases[] = {
      {0.854, "0.854"},
      {1.2, "1.2"},
      {2, "2"},
      {0.5, "0.5"},
      {1.78, "1.78"},
      {100, "100"},
      {0.0, "0"},
      {-0.0, "0"},
      {-0.001, "-0.001"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.000012345, "1.2345E-5"},
      {0.00001, "1E-5"},
      {0.0000015, "1.5E-6"},
      {-0.00000025, "-2.5E-7"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {2.675, "2.675"},
      {12345.678901234567, "12345.6789012346"},
      {62.78241395405135, "62.7824139540514"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.5, "1E15"},
      {1e15, "1E15"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e16, "1E16"},
      {123456789012345678.0, "1.23456789012346E17"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      // Beyond the table: rounding before the choice of notation, and the state's other texts.
      {0.000099999999999999995, "0.0001"},
      {1.250626175171, "1.250626175171"},
      {-0.854, "-0.854"},
      {1e-5, "1E-5"},
      {DBL_MIN, "2.2250738585072E-308"},
      {-DBL_MAX, "-1.79769313486232E308"},
      {1e100, "1E100"},
      {0.1, "0.1"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(calc::NumberToText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberToText, IntegersInfinitiesAndNaN) {
  EXPECT_EQ(calc::NumberToText(std::int32_t{3}), "3");
  EXPECT_EQ(calc::NumberToText(std::int32_t{0}), "0");
  EXPECT_EQ(calc::NumberToText(std::int32_t{-2147483647 - 1}), "-2147483648");
  EXPECT_EQ(calc::NumberToText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(calc::NumberToText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(calc::NumberToText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(calc::NumberToText(-std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(NumberToText, UsesTheDecimalSeparator) {
  EXPECT_EQ(calc::NumberToText(0.854, ','), "0,854");
  EXPECT_EQ(calc::NumberToText(1.5e-6, ','), "1,5E-6");
}

struct ReadCase {
  const char* text;
  long double expected;
};

TEST(TextToNumber, AcceptedTexts) {
  const ReadCase cases[] = {
      {"0.4", 0.4L},
      {" 50 ", 50.0L},
      {"007", 7.0L},
      {"5.", 5.0L},
      {".5", 0.5L},
      {".", 0.0L},
      {"+.5", 0.5L},
      {"1E3", 1000.0L},
      {"1e3", 1000.0L},
      {"1e+3", 1000.0L},
      {"1E-3", 0.001L},
      {"1e", 1.0L},
      {"1e+", 1.0L},
      {"1e-", 1.0L},
      {"  -2.5e-1  ", -0.25L},
      {"1e0500", 1e500L},
      {"1e500", 1e500L},
      {"0e4999", 0.0L},
      {"1e-4999", 0.0L},
      {"123456789012345678", 123456789012345678.0L},
      {"12345678901234567890", 12345678901234567890.0L},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(calc::TextToNumber(c.text), c.expected) << "text '" << c.text << "'";
  }
}

TEST(TextToNumber, SignOfZero) {
  EXPECT_TRUE(std::signbit(calc::TextToNumber("-.")));
  EXPECT_TRUE(std::signbit(calc::TextToNumber("-0")));
  EXPECT_FALSE(std::signbit(calc::TextToNumber("0")));
  EXPECT_EQ(calc::NumberToText(calc::TextToNumber("-.")), "0");
}

TEST(TextToNumber, LongMantissaRoundsOnceStored) {
  double stored = 0;
  calc::StoreNumber(stored, calc::TextToNumber("12345678901234567890123"));
  EXPECT_EQ(stored, 1.2345678901234568e22);
}

TEST(TextToNumber, RejectedTextsQuoteTheTextExactly) {
  const char* rejected[] = {"",    "1.2.3", "1,5", "1 000", "1 e5", "1e 5",    "e3",     "+",
                            "-",   "--1",   "+-1", "..1",   "0x10", "1e5000",  "1e4999", "\t1",
                            "1\t", "1e+-3", "- 1", "１",    "1e3x", " 1.2.3 ", "1e-5000"};
  for (const char* text : rejected) {
    try {
      calc::TextToNumber(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const calc::EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST(TextToNumber, MessageIsNeverAFormat) {
  try {
    calc::TextToNumber("%s%n%x");
    FAIL();
  } catch (const calc::Exception& e) {
    EXPECT_STREQ(e.what(), "'%s%n%x' is not a valid floating point value");
  }
}

TEST(TextToNumber, HugeDigitRunsOverflowOrScaleAway) {
  const std::string many(6000, '9');
  EXPECT_THROW(calc::TextToNumber(many), calc::EConvertError);
  EXPECT_THROW(calc::TextToNumber(many + "e-5200"), calc::EConvertError);
  EXPECT_EQ(calc::TextToNumber("0." + std::string(6000, '0') + "1"), 0.0L);
  EXPECT_EQ(calc::TextToNumber(std::string(4000, '0') + "1"), 1.0L);
}

TEST(TextToNumber, OtherSeparator) {
  EXPECT_EQ(calc::TextToNumber("0,854", ','), 0.854L);
  EXPECT_THROW(calc::TextToNumber("0.4", ','), calc::EConvertError);
}

TEST(StoreNumber, OverflowLeavesTheDestination) {
  double destination = 7.0;
  EXPECT_THROW(calc::StoreNumber(destination, calc::TextToNumber("1e500")), calc::EOverflow);
  EXPECT_EQ(destination, 7.0);
  calc::StoreNumber(destination, calc::TextToNumber("1e-400"));
  EXPECT_EQ(destination, 0.0);
  calc::StoreNumber(destination, calc::TextToNumber("1e-310"));
  EXPECT_EQ(destination, 1e-310);
}

}  // namespace
