// SPDX-License-Identifier: GPL-2.0-or-later
// Golden tables made by golden/gen_golden.py, an independent model of both rules in exact
// rational arithmetic. Each row names its input, so a failure says exactly which one differs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/errors.h"
#include "calc/number_text.h"

namespace {

std::ifstream OpenGolden(const char* name) {
  std::ifstream in(std::string(MORVANE_GOLDEN_DIR) + "/" + name);
  EXPECT_TRUE(in.good()) << "cannot open " << name;
  return in;
}

TEST(GoldenTables, NumberToText) {
  std::ifstream in = OpenGolden("number_to_text.txt");
  std::string bitsText, expected;
  int rows = 0;
  while (in >> bitsText >> expected) {
    const std::uint64_t bits = std::strtoull(bitsText.c_str(), nullptr, 16);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_EQ(calc::NumberToText(value, '.'), expected) << "double bits " << bitsText;
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

TEST(GoldenTables, TextToNumber) {
  std::ifstream in = OpenGolden("text_to_number.txt");
  std::string text, expected;
  int rows = 0;
  while (in >> text >> expected) {
    ++rows;
    if (expected == "ERROR") {
      EXPECT_THROW(calc::TextToNumber(text, '.'), calc::EConvertError) << "text " << text;
      continue;
    }
    const long double want = std::strtold(expected.c_str(), nullptr);
    try {
      const long double got = calc::TextToNumber(text, '.');
      EXPECT_TRUE(got == want && std::signbit(got) == std::signbit(want))
          << "text " << text << " expected " << expected;
    } catch (const calc::Exception& e) {
      ADD_FAILURE() << "text " << text << " refused: " << e.what();
    }
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
