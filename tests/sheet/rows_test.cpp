// SPDX-License-Identifier: GPL-2.0-or-later
// The rows of a sheet hold the texts the window would show; the three layouts set them out.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "sheet/cli/run.h"
#include "sheet/model/columns.h"
#include "sheet/model/sheet.h"
#include "sheet/output/format.h"
#include "sheet/text/utf8.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;

// Follows a row from its calculation to its printed form: CalculateRow either fills the cells or
// stores the core's error message, and the text, Markdown and CSV writers then lay out the result.
// The calculation tests pick cells by position in the 2001 column set, so a reordered column
// breaks them: 0 is z, 5 is w0, 6 the unrounded load and 7 the load rounded to thousandths. Other
// tests run the whole command for exit statuses and alignment, or build a sheet by hand to reach
// the writers without calculating.
std::vector<sheet::Quantity> Cells(const sheet::Row& row) {
  return sheet::CellsOf(row, sheet::ColumnsOf(sheet::Code::k2001));
}

std::vector<std::string> Texts(const sheet::Row& row) {
  std::vector<std::string> texts;
  for (const sheet::Quantity& cell : Cells(row)) texts.push_back(cell.text);
  return texts;
}

TEST_F(SheetTest, WorkedExamples) {
  struct Example {
    std::int32_t category;
    // The order here is z, w0, mus, while CalculateRow takes w0, mus, z; as all three are doubles,
    // a mix-up would compile.
    double z, w0, mus;
    std::vector<std::string> cells;
  };
  // The seventh cell is the product of the five factors before it apart from z and the 0.5 in
  // third place: in the first example 1 × 1.78 × 1.2 × 0.4 = 0.8544, which rounds to 0.854 in the
  // eighth. Trailing zeros are dropped, so 0.620277504 ends as 0.62.
  const Example examples[] = {
      {2, 10, 0.4, 1.2, {"10", "1", "0.5", "1.78", "1.2", "0.4", "0.8544", "0.854"}},
      {3,
       50,
       0.4,
       1.2,
       {"50", "1.250626175171", "0.515136898608012", "1.72573272763362", "1.2", "0.4",
        "1.03595832985337", "1.036"}},
      {3, 10, 0.4, 1.2, {"10", "0.616", "0.734", "2.0978", "1.2", "0.4", "0.620277504", "0.62"}},
      {1, 10, 0.4, 1.2, {"10", "1.379", "0.387", "1.63208", "1.2", "0.4", "1.0803063936", "1.08"}},
      {1,
       20,
       0.55,
       2.0,
       {"20", "1.62858888011132", "0.356112620791827", "1.57524722225696", "2", "0.55",
        "2.82197312055333", "2.822"}},
      {2,
       50,
       0.4,
       1.2,
       {"50", "1.67367219579172", "0.386486922763872", "1.57794672251969", "1.2", "0.4",
        "1.2676634668425", "1.268"}},
      {4,
       100,
       0.35,
       2.2,
       {"100", "1.26598080236012", "0.613854123746683", "1.78216659799469", "2.2", "0.35",
        "1.73726529874492", "1.737"}},
      {4,
       5,
       0.5,
       1.2,
       {"5", "0.20980175781289", "1.50790567746485", "3.21264908394377", "1.2", "0.5",
        "0.404411655028424", "0.404"}},
      {2,
       1,
       0.4,
       1.2,
       {"1", "0.478630092322638", "0.722719885372964", "2.17644139596388", "1.2", "0.4",
        "0.500020966216801", "0.5"}},
      {4,
       0.01,
       0.4,
       1.2,
       {"0.01", "0.00503996035202634", "9.728932218903", "16.3662915502448", "1.2", "0.4",
        "0.03959302105101", "0.04"}},
  };
  for (const Example& ex : examples) {
    const sheet::Row row = sheet::CalculateRow(ex.category, ex.w0, ex.mus, ex.z);
    EXPECT_EQ(row.error, "") << "category " << ex.category << " z " << ex.z;
    EXPECT_EQ(Texts(row), ex.cells) << "category " << ex.category << " z " << ex.z;
    // Each text is the text of the number beside it.
    for (const sheet::Quantity& cell : Cells(row)) {
      EXPECT_EQ(calc::NumberToText(cell.number), cell.text) << "category " << ex.category;
    }
  }
}

TEST_F(SheetTest, FailingRowsCarryTheCoreMessage) {
  struct Case {
    const char* what;
    std::int32_t category;
    double z, w0, mus;
    const char* message;
  };
  // The last two cases fail at different limits. 1.78 × 1e10 × 1e300 is about 1.8e310, above the
  // largest double near 1.8e308. With w0 = 1e16 the load is about 2.1e16, an ordinary double, but
  // its 2.1e19 thousandths exceed a signed 64-bit integer, near 9.2e18.
  const Case cases[] = {
      {"zero height", 3, 0.0, 0.4, 1.2, "Floating point division by zero"},
      {"negative zero height", 3, -0.0, 0.4, 1.2, "Floating point division by zero"},
      {"negative height", 3, -5.0, 0.4, 1.2, "Invalid floating point operation"},
      {"load beyond a double", 2, 10.0, 1e300, 1e10, "Floating point overflow"},
      {"load beyond 64-bit thousandths", 2, 10.0, 1e16, 1.2, "Invalid floating point operation"},
  };
  for (const Case& c : cases) {
    const sheet::Row row = sheet::CalculateRow(c.category, c.w0, c.mus, c.z);
    EXPECT_EQ(row.error, c.message) << c.what;
    // A failed row keeps its z cell and no others. The assertion has to stop the test here,
    // because the next line indexes the vector.
    ASSERT_EQ(Cells(row).size(), 1u) << c.what;
    EXPECT_EQ(Cells(row)[0].text, calc::NumberToText(c.z)) << c.what;
    // A failed row leaves a clean unit behind: the next row is calculated as if alone.
    const sheet::Row next = sheet::CalculateRow(3, 0.4, 1.2, 50);
    EXPECT_EQ(next.error, "") << c.what;
    EXPECT_EQ(Cells(next)[7].text, "1.036") << c.what;
  }
}

TEST_F(SheetTest, SignedLoadsAndZeros) {
  // Suction: a negative μs gives a negative load, rounded by the same rule.
  EXPECT_EQ(Cells(sheet::CalculateRow(2, 0.4, -1.2, 10))[7].text, "-0.854");
  EXPECT_EQ(Cells(sheet::CalculateRow(2, 0.4, -1.2, 10))[6].text, "-0.8544");
  // A zero w0 gives zero, printed without a sign.
  const sheet::Row zero = sheet::CalculateRow(2, -0.0, 1.2, 10);
  // The w0 cell itself must lose the sign of -0.0, not just the two loads derived from it.
  EXPECT_EQ(Cells(zero)[5].text, "0");
  EXPECT_EQ(Cells(zero)[6].text, "0");
  EXPECT_EQ(Cells(zero)[7].text, "0");
}

TEST_F(SheetTest, RowFailuresSetTheExitStatus) {
  // Ends with -z, which still lacks its value; run supplies it.
  const std::vector<std::string> base = {"--code", "2001", "-c",   "C", "-w",
                                         "0.4",    "-s",   "wall", "-z"};
  auto run = [&](const std::string& heights) {
    std::vector<std::string> args = base;
    args.push_back(heights);
    return sheet_test::RunInProcess(args);
  };
  EXPECT_EQ(run("10:50:10").status, sheet::kExitOk);
  const sheet_test::Result failed = run("50,0,60");
  EXPECT_EQ(failed.status, sheet::kExitRowFailed);
  // A failed row is reported inside the sheet and by the exit status, so standard error stays
  // empty.
  EXPECT_EQ(failed.err, "");
  // The rows after a failed one are still calculated.
  EXPECT_NE(failed.out.find("\n   60  "), std::string::npos) << failed.out;
}

TEST_F(SheetTest, AnUnwritableOutputIsReported) {
  std::ostringstream out;
  std::ostringstream err;
  // The stream is broken before Run starts, so its writes fail. The run then shares its exit
  // status with a failed row, and the message on err is what tells the two apart.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(
      sheet::Run({"--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "50"}, out, err),
      sheet::kExitRowFailed);
  EXPECT_EQ(err.str(), "morvane-sheet: write error: Input/output error\n");
}

// A comma, a quote, a line feed or a carriage return brings on the quoting, and quotes inside the
// field are doubled.
TEST_F(SheetTest, CsvFieldsAreQuotedOnlyWhenNeeded) {
  EXPECT_EQ(sheet::CsvField("1.036"), "1.036");
  EXPECT_EQ(sheet::CsvField(""), "");
  EXPECT_EQ(sheet::CsvField("1,036"), "\"1,036\"");
  EXPECT_EQ(sheet::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(sheet::CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(sheet::CsvField("cr\r"), "\"cr\r\"");
}

// The notes every record of a sheet shares are escaped once; with each record's own after them,
// the field must be the one escaping all the notes joined gives. Every pair of the lists below,
// so that quoting from either part, quotes to double on either side, and empty notes (no
// separator before a note while nothing was written) all meet.
TEST_F(SheetTest, CsvNotesSharedByEveryRecordEscapedOnce) {
  using Notes = std::vector<std::string>;
  const Notes lists[] = {{},
                         {""},
                         {"plain"},
                         {"", "after an empty one"},
                         {"a, comma"},
                         {"say \"hi\""},
                         {"two\nlines", "cr\r"},
                         {"one", "", "three"}};
  auto joined = [](const Notes& notes) {
    std::string text;
    for (const std::string& note : notes) {
      // The separator depends on the text so far, not on the note's position: {"", "after an empty
      // one"} gets none, while {"one", "", "three"} gives "one; ; three".
      if (!text.empty()) text += "; ";
      text += note;
    }
    return text;
  };
  for (const Notes& shared : lists) {
    // One object serves all the inner passes, so a call to AppendField must not leave anything
    // behind that changes the next field.
    const sheet::CsvNotes notes(shared);
    for (const Notes& own : lists) {
      Notes all = shared;
      all.insert(all.end(), own.begin(), own.end());
      // Starting from a filled string shows that the field is appended, and that the text already
      // there neither brings in a separator nor ends up inside the quotes.
      std::string field = "before,";
      notes.AppendField(field, own);
      EXPECT_EQ(field, "before," + sheet::CsvField(joined(all)))
          << testing::PrintToString(shared) << " then " << testing::PrintToString(own);
    }
  }
}

TEST_F(SheetTest, LayoutsOfAFailedRowAndOddMessages) {
  sheet::Sheet s;
  s.inputs.code = sheet::Code::k2001;
  s.inputs.category = 4;
  s.columns = sheet::ColumnsOf(sheet::Code::k2001);
  sheet::Row bad;
  bad.values.z = {"1", 1.0};
  bad.error = "a | b, \"c\"";
  s.rows.push_back(bad);

  std::ostringstream md;
  sheet::WriteMarkdown(md, s);
  // The message takes the second column and the six after it stay empty, so the row keeps its
  // eight cells. Its pipe is escaped, since a bare one would start a new cell.
  EXPECT_NE(md.str().find("| 1 | a \\| b, \"c\" |  |  |  |  |  |  |\n"), std::string::npos)
      << md.str();

  std::ostringstream csv;
  sheet::WriteCsv(csv, s);
  const auto records = sheet_test::ParseCsv(csv.str());
  ASSERT_EQ(records.size(), 2u);
  // After the eight columns come category 4 as its letter D, the code and the empty notes.
  EXPECT_EQ(records[1], (std::vector<std::string>{"1", "a | b, \"c\"", "", "", "", "", "", "", "D",
                                                  "2001", ""}));

  std::ostringstream text;
  sheet::WriteText(text, s);
  // Plain text shows the message unescaped, after the right-aligned z.
  EXPECT_NE(text.str().find("\n    1  a | b, \"c\"\n"), std::string::npos) << text.str();
}

TEST_F(SheetTest, TextColumnsAlignByCharactersNotBytes) {
  // μ and ² take two bytes each in UTF-8, so the byte counts would be 3 and 11.
  EXPECT_EQ(sheet::DisplayWidth("μz"), 2u);
  EXPECT_EQ(sheet::DisplayWidth("w0 (kN/m²)"), 10u);
  const sheet_test::Result r = sheet_test::RunInProcess(
      {"--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "0.01,50,1e20"});
  // The table is the block between the first and the second blank line.
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::size_t> widths;
  int blanks = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      ++blanks;
    } else if (blanks == 1) {
      widths.push_back(sheet::DisplayWidth(line));
    }
  }
  // One header line and three rows. Without this check an empty table would pass the loop below.
  ASSERT_EQ(widths.size(), 4u) << r.out;
  for (std::size_t w : widths) EXPECT_EQ(w, widths[0]) << r.out;
}

}  // namespace
