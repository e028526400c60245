// SPDX-License-Identifier: GPL-2.0-or-later
// Randomized checks: the sheet's numbers are the core's numbers for the same texts, and no
// argument vector makes the command fail other than by its documented exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../data/shape_preset_table.h"
#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;

class Texts {
 public:
  explicit Texts(unsigned seed) : rng_(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // A number text in the program's own syntax: digits, at most one separator, an exponent.
  std::string Number(int minExp, int maxExp, bool mayBeNegative) {
    std::string text;
    if (mayBeNegative && Int(0, 3) == 0) text += '-';
    const int intDigits = Int(0, 3);
    const int fracDigits = Int(intDigits == 0 ? 1 : 0, 6);
    text += intDigits == 0 ? "" : std::to_string(Int(1, 9));
    for (int i = 1; i < intDigits; ++i) text += static_cast<char>('0' + Int(0, 9));
    if (fracDigits > 0) {
      text += calc::DecimalSeparator();
      for (int i = 0; i < fracDigits; ++i) text += static_cast<char>('0' + Int(0, 9));
      if (text.back() == '0') text.back() = '7';
    }
    if (Int(0, 4) == 0) text += (Int(0, 1) ? "e" : "E") + std::to_string(Int(minExp, maxExp));
    return text;
  }

  std::mt19937 rng_;
};

// What the core gives when the window's state holds these inputs: the eight texts, or the
// error message. The unrounded load is taken from the core itself: with w0 scaled by a power of
// two large enough that the thousandths no longer fit 64 bits, the calculation stops after the
// sixth step and leaves that product in WindLoad; scaling back by the same power is exact.
struct Expected {
  std::vector<std::string> cells;
  std::string error;
};

Expected FromCore(std::int32_t category, double w0, double mus, double z) {
  Expected e;
  calc::RoughnessCategory = category;
  calc::BasicPressure = w0;
  calc::ShapeCoefficient = mus;
  calc::CalcHeight = z;
  try {
    calc::CalculateWindLoad();
  } catch (const calc::Exception& ex) {
    calc::fpu::InitEnvironment();
    e.error = ex.Message();
    return e;
  }
  const std::string muz = calc::NumberToText(calc::HeightCoefficient);
  const std::string muf = calc::NumberToText(calc::FluctuationCoefficient);
  const std::string beta = calc::NumberToText(calc::GustCoefficient);
  const std::string wk = calc::NumberToText(calc::WindLoad);

  double unrounded = 0.0;
  const double estimate = calc::GustCoefficient * calc::HeightCoefficient * mus * w0;
  if (estimate != 0.0) {
    const int k = 60 - std::ilogb(estimate);
    calc::BasicPressure = std::ldexp(w0, k);
    try {
      calc::CalculateWindLoad();
      ADD_FAILURE() << "the scaled load " << estimate << "·2^" << k << " was rounded";
    } catch (const calc::EInvalidOp&) {
      calc::fpu::InitEnvironment();
    }
    unrounded = std::ldexp(calc::WindLoad, -k);
  }
  e.cells = {calc::NumberToText(z),
             muz,
             muf,
             beta,
             calc::NumberToText(mus),
             calc::NumberToText(w0),
             calc::NumberToText(unrounded),
             wk};
  return e;
}

double Stored(const std::string& text) {
  double value = 0.0;
  calc::StoreNumber(value, calc::TextToNumber(text));
  return value;
}

void CompareSheetWithCore(unsigned seed, char separator) {
  calc::SetDecimalSeparator(separator);
  Texts t(seed);
  const auto& presets = preset_table::k2001;
  for (int trial = 0; trial < 400; ++trial) {
    const int categoryIndex = t.Int(0, 3);
    std::string category(1, static_cast<char>((t.Int(0, 1) ? 'A' : 'a') + categoryIndex));
    const std::string w0 = t.Number(-2, 2, true);
    const int presetIndex = t.Int(-4, 3);
    const std::string shape = presetIndex >= 0 ? presets[presetIndex].name : t.Number(-1, 1, true);

    // One to four items: heights (now and then zero or negative) or short ranges.
    std::vector<std::string> items;
    std::string heights;
    const std::string list = sheet::HeightListSeparators();
    for (int n = t.Int(1, 4); n > 0; --n) {
      std::string item;
      if (t.Int(0, 3) == 0) {
        const double start = Stored(t.Number(-2, 2, false));
        item = calc::NumberToText(start) + ":" + calc::NumberToText(start + t.Int(0, 20) * 0.25) +
               ":" + t.Number(-1, 0, false);
      } else {
        item = t.Int(0, 15) == 0 ? (t.Int(0, 1) ? "0" : "-3") : t.Number(-2, 3, false);
      }
      heights += (heights.empty() ? "" : std::string(1, list[t.Int(0, 10) % list.size()])) + item;
    }
    const std::vector<std::string> args = {"--code", "2001", "-c", category, "-w",   w0,
                                           "-s",     shape,  "-z", heights,  "--csv"};
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);

    sheet_test::Result r;
    try {
      r = sheet_test::RunInProcess(args);
    } catch (...) {
      ADD_FAILURE() << "an exception escaped";
      continue;
    }
    if (r.status == 2) {
      // Only a range that is too long may be refused here.
      EXPECT_NE(r.err.find("rows; a sheet has at most"), std::string::npos) << r.err;
      continue;
    }
    const auto records = sheet_test::ParseCsv(r.out);
    ASSERT_GE(records.size(), 2u);
    bool anyFailed = false;
    const double w0Value = Stored(w0);
    const double shapeValue = presetIndex >= 0 ? presets[presetIndex].value : Stored(shape);
    for (std::size_t i = 1; i < records.size(); ++i) {
      const std::vector<std::string>& rec = records[i];
      // The eight columns, then category, code and notes.
      ASSERT_EQ(rec.size(), 11u);
      // A row's z text, read back as the window reads it, reproduces the row.
      const Expected e = FromCore(categoryIndex + 1, w0Value, shapeValue, Stored(rec[0]));
      if (!e.error.empty()) {
        anyFailed = true;
        EXPECT_EQ(rec[1], e.error);
      } else {
        EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 8), e.cells);
      }
    }
    EXPECT_EQ(r.status, anyFailed ? 1 : 0);
  }
}

TEST_F(SheetTest, RandomSheetsEqualTheCore) {
  CompareSheetWithCore(20261215u, '.');
}

TEST_F(SheetTest, RandomSheetsEqualTheCoreWithACommaSeparator) {
  CompareSheetWithCore(4181u, ',');
}

TEST_F(SheetTest, SingleHeightsAreTheTypedValues) {
  // Without ranges, every row's z is the double the typed text gives, in the order typed.
  Texts t(7u);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<std::string> typed;
    std::string heights;
    for (int n = t.Int(1, 6); n > 0; --n) {
      typed.push_back(t.Number(-3, 3, false));
      heights += (heights.empty() ? "" : ";") + typed.back();
    }
    const sheet::Options o = sheet::ParseArguments(
        {"--code", "2001", "-c", "B", "-w", "0.4", "-s", "wall", "-z", heights});
    ASSERT_EQ(o.heights.size(), typed.size()) << heights;
    for (std::size_t i = 0; i < typed.size(); ++i) {
      EXPECT_EQ(o.heights[i], Stored(typed[i])) << heights;
    }
  }
}

TEST_F(SheetTest, NoArgumentVectorBreaksTheCommand) {
  const std::vector<std::string> pool = {
      "-c", "-w", "-s", "-z", "--category", "--w0", "--shape", "--height", "--csv", "--markdown",
      "--help", "--version", "--", "-", "", " ", "C", "x", "wall", "Roof", "0.4", "-0.4", "1e500",
      "1e5000", "0", "-1", "10:100:10", "100:10:10", "0:1:0", "0:1e9:1", ":", "::", ",", ";",
      "1,,2", "--c", "--category=", "--w0=", "-cz", "-zc", "-Vh", "-ccc", "\xff\xfe", "μs",
      "1:2:3:4", "nan", "inf", "1e-400", "0:1e-300:1e-310", "=", "--=x",
      // The code in force and the other outputs (--html only
      // to standard output: nothing may be written here).
      "--code", "2012", "--code=2012", "--hd", "--area", "--surface", "roof", "--internal", "none",
      "closed", "--terrain", "--curtain-wall", "windward", "roof-ra", "projection", "--json",
      "--html=-", "--detail"};
  std::mt19937 rng(99u);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<std::string> args;
    const int n = std::uniform_int_distribution<int>(0, 9)(rng);
    for (int i = 0; i < n; ++i) {
      args.push_back(pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)]);
    }
    std::string trace;
    for (const std::string& a : args) trace += "[" + a + "]";
    sheet_test::Result r;
    try {
      r = sheet_test::RunInProcess(args);
    } catch (const std::exception& e) {
      ADD_FAILURE() << trace << " raised " << e.what();
      continue;
    }
    ASSERT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << trace;
    if (r.status == 2) {
      EXPECT_EQ(r.out, "") << trace;
      EXPECT_EQ(r.err.rfind("morvane-sheet: ", 0), 0u) << trace;
    } else {
      EXPECT_EQ(r.err, "") << trace;
      EXPECT_FALSE(r.out.empty()) << trace;
    }
  }
}

}  // namespace
