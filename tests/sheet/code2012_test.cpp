// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet by the code in force (--code 2012): its options, its bad arguments, its rows and
// notes; and the notes the 2001 sheet gains below the table's constant-μz heights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../data/shape_preset_table.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/cli/run.h"
#include "sheet/model/columns.h"
#include "sheet/model/sheet.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;

// The base is a complete, valid command, so a case lists only what it changes. The extras go after
// it, and the order matters: a repeated -c, -w, -s or --code replaces the earlier value, while a
// repeated -z adds heights. With {"-z", "20"} the sheet has the heights 10 and 20, and 10 stays
// the first row.
Args Sheet2012(const Args& extra) {
  Args args = {"--code", "2012", "-c", "B", "-w", "0.5", "-s", "windward", "-z", "10"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Brackets keep the argument boundaries visible in a failure message: an empty argument prints as
// [] and one holding spaces stays a single item.
std::string Join(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += "[" + a + "]";
  return text;
}

// The preset names come from the shared preset table, so a preset added there enters the expected
// messages by itself. Only the closing words about a number are fixed here, and they differ
// between the codes: 1.2 for 2001, the suction -1.4 for 2012.
const std::string kPresets2001 =
    preset_table::NameList(preset_table::k2001) + " or a number such as 1.2";
const std::string kPresets2012 =
    preset_table::NameList(preset_table::k2012) + " or a number such as -1.4";

// Each case breaks one rule and expects the exact message for it. The cases for --code 2001 spell
// out their whole command, because the base of Sheet2012 names a 2012 preset that the older code
// refuses before the option under test would matter.
TEST_F(SheetTest, BadArgumentsOfTheTwoCodesExitWithStatusTwo) {
  struct Case {
    const char* what;
    Args args;
    // Holds the text between the program's name and the help hint; the loop adds both. It is a
    // std::string because the messages about presets are joined from the lists above.
    std::string message;
  };
  // Where a case uses Sheet2012, the height 10 is already present. So --detail 15 with -z 20 is
  // checked against 10 and 20 and matches neither, while --detail 20 matches a height and is
  // refused for the lack of a report. The cases with "-" cover two outputs that would both claim
  // standard output.
  const Case cases[] = {
      {"2001 preset with --code 2012",
       {"--code", "2012", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10"},
       std::string("--shape: 'wall' is a preset of --code 2001; expected ") + kPresets2012},
      {"2012 preset with --code 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "windward", "-z", "10"},
       std::string("--shape: 'windward' is a preset of --code 2012; expected ") + kPresets2001},
      {"2001 preset with the default code, the code in force",
       {"-c", "B", "-w", "0.5", "-s", "Wall", "-z", "10"},
       std::string("--shape: 'Wall' is a preset of --code 2001; expected ") + kPresets2012},
      {"--hd with 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10", "--hd", "1"},
       "--hd applies to --code 2012 only; this sheet is by --code 2001"},
      {"--area with 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10", "--area", "10"},
       "--area applies to --code 2012 only; this sheet is by --code 2001"},
      {"--surface with 2001",
       {"--code=2001", "-c", "B", "-w", "0.5", "-s", "1", "-z", "10", "--surface", "wall"},
       "--surface applies to --code 2012 only; this sheet is by --code 2001"},
      {"--internal with 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10", "--internal", "none"},
       "--internal applies to --code 2012 only; this sheet is by --code 2001"},
      {"--terrain with 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10", "--terrain", "1.2"},
       "--terrain applies to --code 2012 only; this sheet is by --code 2001"},
      {"--curtain-wall with 2001",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10", "--curtain-wall"},
       "--curtain-wall applies to --code 2012 only; this sheet is by --code 2001"},
      {"unknown code", Sheet2012({"--code", "2013"}),
       "--code: unknown code '2013'; expected 2001 or 2012"},
      {"empty code", Sheet2012({"--code="}), "--code is empty; expected 2001 or 2012"},
      {"zero w0", Sheet2012({"-w", "0"}),
       "--w0: '0' is not greater than 0; expected the basic wind pressure w0 in kN/m², a number "
       "such as 0.4"},
      {"negative w0", Sheet2012({"-w", "-0.4"}),
       "--w0: '-0.4' is not greater than 0; expected the basic wind pressure w0 in kN/m², a "
       "number such as 0.4"},
      {"zero area", Sheet2012({"--area", "0"}),
       "--area: '0' is not greater than 0; expected the tributary area A in m², a number such as "
       "10"},
      {"negative area", Sheet2012({"--area", "-5"}),
       "--area: '-5' is not greater than 0; expected the tributary area A in m², a number such "
       "as 10"},
      {"malformed area", Sheet2012({"--area", "10m"}),
       "--area: '10m' is not a valid floating point value; expected the tributary area A in m², "
       "a number such as 10"},
      {"zero terrain", Sheet2012({"--terrain", "0"}),
       "--terrain: '0' is not greater than 0; expected the terrain correction η of μz, a number "
       "such as 1.2"},
      {"negative terrain", Sheet2012({"--terrain", "-1"}),
       "--terrain: '-1' is not greater than 0; expected the terrain correction η of μz, a number "
       "such as 1.2"},
      {"zero H/D", Sheet2012({"--hd", "0"}),
       "--hd: '0' is not greater than 0; expected the building's height-to-depth ratio H/D, a "
       "number such as 0.75"},
      {"roof-ra without --hd", Sheet2012({"-s", "roof-ra"}),
       "--shape: roof-ra needs --hd; expected --hd with the building's height-to-depth ratio "
       "H/D, a number such as 0.75"},
      {"number with --area but no --surface", Sheet2012({"-s", "-1.4", "--area", "10"}),
       "--area: a number given to --shape needs --surface wall or roof, for the area reduction "
       "of its kind"},
      {"unknown surface", Sheet2012({"-s", "-1.4", "--area", "10", "--surface", "floor"}),
       "--surface: unknown surface 'floor'; expected wall or roof"},
      {"surface against the preset", Sheet2012({"--surface", "roof"}),
       "--surface: 'roof' does not match --shape windward, a wall coefficient; leave --surface "
       "out for a preset"},
      {"unknown internal pressure", Sheet2012({"--internal", "open"}),
       "--internal: unknown internal pressure 'open'; expected closed, none or a number such as "
       "-0.2"},
      {"malformed internal number", Sheet2012({"--internal", "0.2.1"}),
       "--internal: '0.2.1' is not a valid floating point value; expected closed, none or a "
       "number such as -0.2"},
      {"unknown 2012 preset", Sheet2012({"-s", "roof-rf"}),
       std::string("--shape: unknown local shape coefficient preset 'roof-rf'; expected ") +
           kPresets2012},
      {"detail not among the heights",
       Sheet2012({"-z", "20", "--detail", "15", "--html", "never-written.html"}),
       "--detail: '15' is not one of the heights; expected one of the heights given with "
       "--height"},
      {"detail without a report", Sheet2012({"-z", "20", "--detail", "20"}),
       "--detail: '20' names the worked row of the report; expected --html FILE or --pdf FILE as "
       "well"},
      {"two formats", Sheet2012({"--csv", "--json"}), "--csv and --json cannot be used together"},
      {"empty html file name", Sheet2012({"--html="}),
       "--html is empty; expected a file name, or - for standard output"},
      {"html and csv both on standard output", Sheet2012({"--html", "-", "--csv"}),
       "--html - and --csv cannot be used together"},
      {"empty pdf file name", Sheet2012({"--pdf="}),
       "--pdf is empty; expected a file name, or - for standard output"},
      {"pdf and json both on standard output", Sheet2012({"--pdf", "-", "--json"}),
       "--pdf - and --json cannot be used together"},
      {"pdf and html both on standard output", Sheet2012({"--pdf", "-", "--html", "-"}),
       "--pdf - and --html - cannot be used together"},
      {"empty docx file name", Sheet2012({"--docx="}),
       "--docx is empty; expected a file name, or - for standard output"},
      {"docx and csv both on standard output", Sheet2012({"--docx", "-", "--csv"}),
       "--docx - and --csv cannot be used together"},
      {"docx and pdf both on standard output", Sheet2012({"--pdf", "-", "--docx", "-"}),
       "--docx - and --pdf - cannot be used together"},
      {"report date not in the calendar",
       Sheet2012({"--report-date", "2025-02-29", "--pdf", "x.pdf"}),
       "--report-date: '2025-02-29' is not a date; expected a date YYYY-MM-DD such as 2024-03-01"},
  };
  for (const Case& c : cases) {
    const sheet_test::Result r = sheet_test::RunExecutable(c.args);
    EXPECT_EQ(r.status, 2) << c.what << ": " << Join(c.args);
    EXPECT_EQ(r.out, "") << c.what;
    // The whole error text is compared, not a fragment, so a second message or a changed hint
    // fails the test. Together with the empty standard output above, this shows that no part of a
    // sheet is printed before the refusal.
    EXPECT_EQ(r.err, "morvane-sheet: " + c.message +
                         "\nTry 'morvane-sheet --help' for more information.\n")
        << c.what;
  }
}

TEST_F(SheetTest, OptionsOfTheCodeInForce) {
  using calc::code2012::InternalPressure;
  using calc::code2012::Surface;
  // With no extras, the parser must fill the defaults itself: closed building, terrain factor 1.0,
  // no area and no curtain-wall minimum. The surface is "wall" although --surface was not typed,
  // since the preset windward brings its own.
  const sheet::Options plain = sheet::ParseArguments(Sheet2012({}));
  EXPECT_EQ(plain.inputs.code, sheet::Code::k2012);
  EXPECT_EQ(plain.inputs.shapeName, "windward");
  EXPECT_EQ(plain.inputs.shape, 1.0);
  EXPECT_EQ(plain.inputs.surface, std::optional<std::string>("wall"));
  EXPECT_EQ(plain.code2012.internal, InternalPressure::kClosed);
  EXPECT_EQ(plain.code2012.terrain, 1.0);
  EXPECT_FALSE(plain.code2012.hasArea);
  EXPECT_FALSE(plain.inputs.curtainWall);

  // Nearly every 2012 option is given at once to show that they work together. The later -s
  // replaces windward, and --json goes along with --html because the report has a file of its own;
  // only "-" would make them clash.
  const sheet::Options ra = sheet::ParseArguments(Sheet2012(
      {"-s", "ROOF-RA", "--hd", "0.75", "--area", "5", "--internal", "-0.3", "--terrain", "1.2",
       "--curtain-wall", "-z", "20", "--detail", "20", "--html", "r.html", "--json"}));
  // The name is brought to the preset's own spelling while shapeText, on the next line, keeps the
  // letters as typed. Code that looks a preset up needs the first, code that repeats the user's
  // input the second.
  EXPECT_EQ(ra.inputs.shapeName, "roof-ra");
  EXPECT_EQ(ra.inputs.shapeText, "ROOF-RA");
  // The coefficient is worked out from H/D = 0.75, so its last bits may differ from the literal.
  // The margin of 1e-15 is about four steps of a double near 1.9; the values read straight from
  // text are compared exactly.
  EXPECT_NEAR(ra.inputs.shape, -1.9, 1e-15);
  EXPECT_EQ(ra.code2012.surface, Surface::kRoof);
  EXPECT_EQ(ra.inputs.hdText, std::optional<std::string>("0.75"));
  EXPECT_EQ(ra.code2012.area, 5.0);
  EXPECT_EQ(ra.inputs.areaText, std::optional<std::string>("5"));
  EXPECT_EQ(ra.code2012.internal, InternalPressure::kGiven);
  EXPECT_EQ(ra.code2012.givenInternal, -0.3);
  EXPECT_EQ(ra.code2012.terrain, 1.2);
  EXPECT_TRUE(ra.inputs.curtainWall);
  EXPECT_EQ(ra.detailHeight, std::optional<double>(20.0));
  EXPECT_EQ(ra.format, sheet::Format::kJson);
  // The base's -z 10 and the added -z 20 are two uses of the option, hence two entries. The texts
  // and the numbers run in parallel: entry i of heightNumbers holds what entry i of heightTexts
  // gave.
  EXPECT_EQ(ra.inputs.heightTexts, (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(ra.inputs.heightNumbers, (std::vector<std::vector<double>>{{10.0}, {20.0}}));
  // Each --height keeps the heights it gave, for the JSON's inputs.
  const sheet::Options lists = sheet::ParseArguments(
      {"-c", "B", "-w", "0.5", "-s", "windward", "-z", "5;30:50:10", "-z", "7"});
  EXPECT_EQ(lists.inputs.heightTexts, (std::vector<std::string>{"5;30:50:10", "7"}));
  // A semicolon separates heights and 30:50:10 runs from 30 to 50 in steps of 10 with the end
  // included. The first option therefore gives four heights, 5, 30, 40 and 50, and they stay in
  // one group instead of being merged with the 7.
  EXPECT_EQ(lists.inputs.heightNumbers,
            (std::vector<std::vector<double>>{{5.0, 30.0, 40.0, 50.0}, {7.0}}));

  const sheet::Options number = sheet::ParseArguments(
      Sheet2012({"-s", "-1.1", "--area", "30", "--surface", "roof", "--internal", "none"}));
  // A number has no preset name, so the name is empty and nothing tells the surface. That is why
  // --surface roof must stand beside --area here; without it the command is refused.
  EXPECT_EQ(number.inputs.shapeName, "");
  EXPECT_EQ(number.inputs.shape, -1.1);
  EXPECT_EQ(number.code2012.surface, Surface::kRoof);
  EXPECT_EQ(number.code2012.internal, InternalPressure::kNone);
  // A preset may repeat its own surface.
  EXPECT_EQ(sheet::ParseArguments(Sheet2012({"-s", "roof-rc", "--surface", "roof"})).inputs.shape,
            -1.2);
  EXPECT_EQ(sheet::ParseArguments(Sheet2012({"--html", "report.html"})).htmlPath,
            std::optional<std::string>("report.html"));
  // --detail works through a row of the PDF report as well; both reports may be asked for.
  const sheet::Options pdf = sheet::ParseArguments(
      Sheet2012({"-z", "20", "--detail", "20", "--pdf", "r.pdf", "--html", "r.html"}));
  EXPECT_EQ(pdf.pdfPath, std::optional<std::string>("r.pdf"));
  EXPECT_EQ(pdf.htmlPath, std::optional<std::string>("r.html"));
  EXPECT_EQ(pdf.detailHeight, std::optional<double>(20.0));
  // --detail with the Word report alone.
  const sheet::Options docx =
      sheet::ParseArguments(Sheet2012({"-z", "20", "--detail", "20", "--docx", "r.docx"}));
  EXPECT_EQ(docx.docxPath, std::optional<std::string>("r.docx"));
  EXPECT_EQ(docx.detailHeight, std::optional<double>(20.0));
}

// The texts of a CSV record of a 2012 sheet by column key.
struct Record2012 {
  // The fields stand in the order of ColumnsOf, followed by category, code and notes. This shared
  // order is what lets Get use a column's index as the field's index.
  std::vector<std::string> fields;
  // Looks a cell up by its key, so the cases survive a reordering of the columns. A record that is
  // too short throws from at() and does not read past its end.
  std::string Get(const std::string& key) const {
    const auto columns = sheet::ColumnsOf(sheet::Code::k2012);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c]->key == key) return fields.at(c);
    }
    // A key that is not a column, such as a misspelt one, ends here. The prefix keeps the result
    // from equalling an expected number, so the comparison fails and prints the row's notes.
    return "notes: " + fields.back();
  }
};

TEST_F(SheetTest, RowsOfTheCodeInForceFollowTheOptions) {
  struct Case {
    const char* what;
    Args extra;
    // Only the cells listed are compared, and as text: "1.7" and "1.70" would differ. The
    // remaining columns of the row go unchecked.
    std::vector<std::pair<std::string, std::string>> cells;  // key, text
    // An empty fragment is a demand too: the notes field must then be empty, so an unexpected note
    // fails the case.
    std::string noteFragment;                                // in the notes field; "" for none
  };
  // The pressures can be followed by hand as βgz · μnet · μz · w0. The worked wall has 1.7 × (1 +
  // 0.2) × 1 × 0.5 = 1.02; raising w0 from 0.25 to 0.3 gives 1.7 × 1.2 × 0.3 = 0.612. At z = 3 the
  // row is calculated for 10 m, so wk is 1.02 again. The curtain wall has 1.7 × (−0.6 − 0.2) × 0.3
  // = −0.408, which the minimum takes to −1 with the sign kept. A projection is net already, so
  // its area and internal pressure change nothing.
  const Case cases[] = {
      {"worked windward wall",
       {},
       {{"z_c", "10"},
        {"mu_z", "1"},
        {"beta_gz", "1.7"},
        {"beta_gz_rule", "8.6.1"},
        {"mu_si", "-0.2"},
        {"mu_net", "1.2"},
        {"w0_used", "0.5"},
        {"wk", "1.02"}},
       ""},
      {"side edge at 10 m²",
       {"-s", "side-edge", "--area", "10"},
       {{"mu_sl", "-1.4"}, {"mu_sl_area", "-1.2"}, {"mu_si", "0.2"}, {"mu_net", "-1.4"}},
       ""},
      {"no internal pressure", {"--internal", "none"}, {{"mu_si", "0"}, {"mu_net", "1"}}, ""},
      {"given internal pressure",
       {"--internal", "-0.3"},
       {{"mu_si", "-0.3"}, {"mu_net", "1.3"}},
       ""},
      {"projection untouched",
       {"-s", "projection", "--area", "30", "--internal", "0.5"},
       {{"mu_sl", "-2"}, {"mu_sl_area", "-2"}, {"mu_si", "0"}, {"mu_net", "-2"}},
       "a net value for both faces"},
      {"w0 raised",
       {"-w", "0.25"},
       {{"w0_used", "0.3"}, {"wk", "0.612"}},
       "w0 = 0.25 kN/m² is raised"},
      {"below zmin", {"-z", "3"}, {{"z_c", "10"}, {"wk", "1.02"}}, "z is below zmin = 10 m"},
      {"above zG", {"-z", "400"}, {{"z_c", "350"}}, "z is above the gradient height zG = 350 m"},
      {"minimum governs in A",
       {"-c", "A"},
       {{"beta_gz", "1.61764991206927"}, {"beta_gz_rule", "GB 55001"}},
       "governs over 1.6"},
      {"curtain wall",
       {"-s", "leeward", "-w", "0.3", "--curtain-wall"},
       {{"wk_unrounded", "-0.408"}, {"wk", "-1"}},
       "curtain-wall minimum"},
      {"terrain correction", {"--terrain", "1.5"}, {{"mu_z", "1.5"}}, ""},
      {"roof corner at H/D 0.75",
       {"-s", "roof-ra", "--hd", "0.75"},
       {{"mu_sl", "-1.9"}},
       "H/D = 0.75"},
  };
  for (const Case& c : cases) {
    Args args = Sheet2012(c.extra);
    args.push_back("--csv");
    const sheet_test::Result r = sheet_test::RunInProcess(args);
    ASSERT_EQ(r.status, 0) << c.what << r.err;
    const auto records = sheet_test::ParseCsv(r.out);
    // The row of interest is the last: a -z among the extras adds a height after 10.
    ASSERT_GE(records.size(), 2u) << c.what;
    const std::vector<std::string>& last = records.back();
    // The positions used below depend on this count: 14 is the category, 15 the code and 16 the
    // notes. A new column must change the number here as well as the index of the code on the next
    // line.
    ASSERT_EQ(last.size(), 17u) << c.what;  // fourteen columns, category, code, notes
    EXPECT_EQ(last[15], "2012") << c.what;
    const Record2012 row{last};
    for (const auto& [key, text] : c.cells) EXPECT_EQ(row.Get(key), text) << c.what << " " << key;
    if (c.noteFragment.empty()) {
      EXPECT_EQ(last.back(), "") << c.what;
    } else {
      EXPECT_NE(last.back().find(c.noteFragment), std::string::npos)
          << c.what << ": " << last.back();
    }
  }
}

TEST_F(SheetTest, TheCodeInForceSpeaksTheLocaleSeparator) {
  // The separator is state of the process, not an argument. The sheet must therefore run in this
  // process, and the separator must be set before the arguments are parsed, since it governs the
  // reading of numbers as well as their printing.
  calc::SetDecimalSeparator(',');
  const sheet_test::Result r = sheet_test::RunInProcess(
      {"--code", "2012", "-c", "B", "-w", "0,25", "-s", "-1,4", "--area", "2", "--surface", "wall",
       "--terrain", "1,0", "-z", "10;20,5", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = sheet_test::ParseCsv(r.out);
  // One heading and two rows: with a decimal comma the heights are split at the semicolon alone,
  // so "10;20,5" is 10 and 20.5, not three heights.
  ASSERT_EQ(records.size(), 3u);
  const Record2012 row{records[1]};
  EXPECT_EQ(row.Get("mu_sl"), "-1,4");
  // For this wall value the reduction follows −1.4 + 0.2 · lg A. With A = 2 that is −1.4 + 0.2 ×
  // 0.30103 = −1.339794; the side-edge case above gives −1.2 at 10 m² by the same line.
  EXPECT_EQ(row.Get("mu_sl_area"), "-1,3397940008672");
  EXPECT_EQ(row.Get("w0_used"), "0,3");
  EXPECT_EQ(records[2][0], "20,5");
  EXPECT_NE(records[1].back().find("w0 = 0,25 kN/m² is raised to the minimum 0,3 kN/m²"),
            std::string::npos)
      << records[1].back();
  const sheet_test::Result bad = sheet_test::RunInProcess(
      {"--code", "2012", "-c", "B", "-w", "0,5", "-s", "windward", "-z", "10", "--area", "-0,5"});
  EXPECT_EQ(bad.status, 2);
  // A refusal must repeat the number with the comma the user typed. Only the part after the
  // program's name is searched for, so the help hint is left out of the comparison.
  EXPECT_NE(bad.err.find("--area: '-0,5' is not greater than 0; expected the tributary area A in "
                         "m², a number such as 10"),
            std::string::npos)
      << bad.err;
}

TEST_F(SheetTest, HeightsAtOrBelowGroundAreFailedRowsOfTheCodeInForce) {
  const sheet_test::Result r = sheet_test::RunInProcess(Sheet2012({"-z", "0;-1;20", "--csv"}));
  // A bad height does not stop the sheet: the other rows are still calculated and the status alone
  // tells a script that some row failed. The reason stands in the row itself, so the error stream
  // stays empty.
  EXPECT_EQ(r.status, sheet::kExitRowFailed);
  EXPECT_EQ(r.err, "");
  const auto records = sheet_test::ParseCsv(r.out);
  // The base's height 10 comes first, so the records are the heading, 10, 0, −1 and 20. The failed
  // rows are thus numbers 2 and 3, and the good row after them shows that the run went on.
  ASSERT_EQ(records.size(), 5u);
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(records[i][1], "The height z must be greater than 0 m") << i;
    for (std::size_t c = 2; c < 12; ++c) EXPECT_EQ(records[i][c], "") << i;
  }
  EXPECT_EQ(records[4][0], "20");
  EXPECT_EQ(records[4].size(), 17u);
  const sheet::Options options = sheet::ParseArguments(Sheet2012({}));
  // Negative zero compares equal to zero, so it must fail like 0 and not slip through a test of
  // the sign alone. The failure comes back as a code in the row, not as an exception.
  const sheet::Row row = sheet::CalculateRow2012(options, sheet::ZoneCaseOf(options), -0.0);
  EXPECT_EQ(row.errorCode, "height-not-positive");
  // A failed row yields a single cell, not one for each column. Code that walks the columns must
  // check the number of cells before it takes one by index.
  EXPECT_EQ(sheet::CellsOf(row, sheet::ColumnsOf(sheet::Code::k2012)).size(), 1u);
}

TEST_F(SheetTest, The2001SheetNotesRowsBelowTheTablesConstantHeights) {
  struct Case {
    std::int32_t category;
    // The two heights lie on either side of the category's limit, 0.01 m apart. The limit itself
    // belongs to the upper side: category 1 has a note at 4.99 m and none at 5 m.
    double below, at;
  };
  const Case cases[] = {{1, 4.99, 5}, {2, 9.99, 10}, {3, 14.99, 15}, {4, 29.99, 30}};
  for (const Case& c : cases) {
    const sheet::Row below = sheet::CalculateRow(c.category, 0.4, 1.2, c.below);
    // Checking the size first matters twice: it rules out a second note, and ASSERT leaves the
    // test before notes[0] is read from an empty list.
    ASSERT_EQ(below.notes.size(), 1u) << c.category;
    EXPECT_NE(below.notes[0].find("below " + calc::NumberToText(c.at) + " m the code's table"),
              std::string::npos)
        << below.notes[0];
    EXPECT_TRUE(sheet::CalculateRow(c.category, 0.4, 1.2, c.at).notes.empty()) << c.category;
    // Failed rows carry no note.
    EXPECT_TRUE(sheet::CalculateRow(c.category, 0.4, 1.2, 0).notes.empty()) << c.category;
  }
}

}  // namespace
