// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the command line: good arguments, and a clear message for every bad one.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "sheet/cli/help.h"
#include "sheet/cli/options.h"
#include "sheet/cli/run.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;

// The arguments of a good sheet with one argument replaced, added or removed.
Args With(const Args& extra, const std::string& drop = "") {
  // Works on flag and value pairs. With({"-z", "10m"}) drops the pair -z 50 from the base and ends
  // in -z 10m; With({}, "-w") drops -w 0.4 and adds nothing.
  Args args;
  // Flags sit at even places and their values at odd ones, which the loop's step of two relies on.
  // A new entry has to be a pair, spelled the way the cases spell it, since flags are matched by
  // exact text.
  const Args base = {"--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "50"};
  for (std::size_t i = 0; i < base.size(); i += 2) {
    // The default empty drop equals no flag in base, so nothing is removed unless the caller asks.
    bool replaced = base[i] == drop;
    // The last element of extra is not compared. A lone {"-z"} therefore leaves -z 50 in place and
    // becomes a second, valueless -z at the end. Writing j + 1 < size rather than j < size - 1
    // also keeps an empty extra from wrapping the unsigned size.
    for (std::size_t j = 0; j + 1 < extra.size() && !replaced; ++j) {
      replaced = extra[j] == base[i];
    }
    if (!replaced) {
      args.push_back(base[i]);
      args.push_back(base[i + 1]);
    }
  }
  // The extras go last, so a lone flag really is the end of the command line. It also lets a
  // joined spelling such as --w0=1,5, which replaces no base pair, win over the earlier -w 0.4,
  // because the last one given counts.
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Turns the outcome into text that can be compared. Only ArgumentError is caught; any other
// exception leaves the helper and fails the test instead of passing for a message.
std::string ParseError(const Args& args) {
  try {
    sheet::ParseArguments(args);
  } catch (const sheet::ArgumentError& e) {
    return e.what();
  }
  // A visible text rather than an empty one, so a case that was wrongly accepted shows plainly in
  // the failure output.
  return "(no error)";
}

// Labels failures. The brackets keep an empty argument and its blanks visible: {"-w", ""} prints
// as [-w][].
std::string Join(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += "[" + a + "]";
  return text;
}

// The tails of the messages, kept once because many cases share them. They hold for a dot as
// decimal separator; under a comma the list example becomes 10;20;30 and the pressure example 0,4.
const char kHeights[] =
    "a height in m such as 50, a list such as 10,20,30 or a range START:STOP:STEP such as "
    "10:100:10";
// Used when a value has the shape of a range but its parts are wrong in number, empty or
// malformed. A bad plain height gets the wider kHeights text instead.
const char kRange[] = "a range START:STOP:STEP with START <= STOP and STEP > 0, such as 10:100:10";
const char kW0[] = "the basic wind pressure w0 in kN/m², a number such as 0.4";
const char kShape[] = "wall, corner, roof, projecting or a number such as 1.2";

TEST_F(SheetTest, BadArgumentsNameTheArgumentAndWhatWasExpected) {
  struct Case {
    const char* what;
    Args args;
    // Compared whole, not searched for, so a change of wording in the parser has to be made here
    // as well.
    std::string message;
  };
  // Some numbers behind the cases: 0:1e6:1 counts both ends, so it gives 1000001 rows.
  // 0:1e300:1e-300 gives 1E600, a count no double holds, yet it must still be printed. Twice
  // 1:5000:1 is exactly 10000 rows, and the extra 7 crosses the cap. 1e500 and 1e5000 are both too
  // big but get different messages, the first as a number beyond a double, the second as no valid
  // number.
  const Case cases[] = {
      {"nothing at all", {}, "missing --category; expected A, B, C or D"},
      {"no w0", With({}, "-w"), std::string("missing --w0; expected ") + kW0},
      {"no shape", With({}, "-s"), std::string("missing --shape; expected ") + kShape},
      {"no height", With({}, "-z"), std::string("missing --height; expected ") + kHeights},
      {"unknown category", With({"-c", "E"}),
       "--category: unknown ground roughness category 'E'; expected A, B, C or D"},
      {"category by number", With({"-c", "3"}),
       "--category: unknown ground roughness category '3'; expected A, B, C or D"},
      {"two letters", With({"-c", "AB"}),
       "--category: unknown ground roughness category 'AB'; expected A, B, C or D"},
      {"empty category", With({"--category="}), "--category is empty; expected A, B, C or D"},
      {"empty w0", With({"-w", ""}), std::string("--w0 is empty; expected ") + kW0},
      {"malformed w0", With({"-w", "1.2.3"}),
       std::string("--w0: '1.2.3' is not a valid floating point value; expected ") + kW0},
      {"comma under a dot separator", With({"--w0=1,5"}),
       std::string("--w0: '1,5' is not a valid floating point value; expected ") + kW0},
      {"w0 with its blanks quoted", With({"-w", " 0.4x "}),
       std::string("--w0: ' 0.4x ' is not a valid floating point value; expected ") + kW0},
      {"w0 beyond a double", With({"-w", "1e500"}),
       std::string("--w0: '1e500' is beyond the range of a double (Floating point overflow); "
                   "expected ") +
           kW0},
      {"w0 beyond extended", With({"-w", "1e5000"}),
       std::string("--w0: '1e5000' is not a valid floating point value; expected ") + kW0},
      {"unknown preset", With({"-s", "facade"}),
       std::string("--shape: unknown shape preset 'facade'; expected ") + kShape},
      {"malformed shape number", With({"-s", "1.2x"}),
       std::string("--shape: '1.2x' is not a valid floating point value; expected ") + kShape},
      {"exponent without digits", With({"-s", "e5"}),
       std::string("--shape: 'e5' is not a valid floating point value; expected ") + kShape},
      {"empty shape", With({"-s", ""}), std::string("--shape is empty; expected ") + kShape},
      {"empty height", With({"-z", ""}), std::string("--height is empty; expected ") + kHeights},
      {"malformed height", With({"-z", "10m"}),
       std::string("--height: '10m' is not a valid floating point value; expected ") + kHeights},
      {"empty list item", With({"-z", "10,,20"}),
       std::string("--height: the list '10,,20' has an empty item; expected ") + kHeights},
      {"trailing list separator", With({"-z", "10;"}),
       std::string("--height: the list '10;' has an empty item; expected ") + kHeights},
      {"two-part range", With({"-z", "10:100"}),
       std::string("--height: '10:100' is not a range; expected ") + kRange},
      {"four-part range", With({"-z", "1:2:3:4"}),
       std::string("--height: '1:2:3:4' is not a range; expected ") + kRange},
      {"empty range stop", With({"-z", "10::1"}),
       std::string("--height: STOP of the range '10::1' is empty; expected ") + kRange},
      {"malformed range step", With({"-z", "0:10:x"}),
       std::string("--height: STEP of the range '0:10:x': 'x' is not a valid floating point "
                   "value; expected ") +
           kRange},
      {"reversed range", With({"-z", "100:10:10"}),
       "--height: the range '100:10:10' is reversed: START 100 lies above STOP 10; expected "
       "START <= STOP"},
      {"zero step", With({"-z", "10:100:0"}),
       "--height: the step of the range '10:100:0' is zero; expected a step greater than 0"},
      {"negative zero step", With({"-z", "10:100:-0"}),
       "--height: the step of the range '10:100:-0' is zero; expected a step greater than 0"},
      {"negative step", With({"-z", "100:10:-10"}),
       "--height: the step of the range '100:10:-10' is negative; expected a step greater than "
       "0"},
      {"range too long", With({"-z", "0:1e6:1"}),
       "--height: the range '0:1e6:1' gives 1000001 rows; a sheet has at most 10000"},
      {"range far too long", With({"-z", "0:1e300:1e-300"}),
       "--height: the range '0:1e300:1e-300' gives 1E600 rows; a sheet has at most 10000"},
      {"ranges too long together", With({"-z", "1:5000:1", "-z", "1:5000:1;7"}),
       "--height: the heights give more than 10000 rows; a sheet has at most 10000"},
      {"missing value at the end", With({"-z"}),
       std::string("--height needs a value; expected ") + kHeights},
      {"missing long value",
       {"-c", "C", "--w0"},
       std::string("--w0 needs a value; expected ") + kW0},
      {"unknown long option", With({"--colour"}), "unknown or ambiguous option '--colour'"},
      {"unknown long option with a value", With({"--colour=red"}),
       "unknown or ambiguous option '--colour'"},
      {"ambiguous abbreviation", With({"--c", "C"}), "unknown or ambiguous option '--c'"},
      {"unknown short option", With({"-x"}), "unknown option '-x'"},
      {"value for a flag", With({"--csv=yes"}), "--csv takes no value"},
      {"value for help", {"--help=me"}, "--help takes no value"},
      {"two formats", With({"--csv", "--markdown"}),
       "--csv and --markdown cannot be used together"},
      {"Excel and Markdown", With({"--excel", "--markdown"}),
       "--excel and --markdown cannot be used together"},
      {"Excel and JSON", With({"--csv", "--json", "--excel"}),
       "--excel and --json cannot be used together"},
      {"Excel to a report on standard output", With({"--excel", "--html", "-"}),
       "--html - and --excel cannot be used together"},
      {"workbook to standard output", With({"--xlsx", "-"}),
       "--xlsx: a workbook is binary and is not written to standard output; expected a file "
       "name"},
      {"workbook without a name", With({"--xlsx="}), "--xlsx is empty; expected a file name"},
      {"stray operand", With({"60"}), "unexpected argument '60'; heights are given with --height"},
      {"operand after --", With({"--", "-5"}),
       "unexpected argument '-5'; heights are given with --height"},
  };
  for (const Case& c : cases) {
    // The case's name and its arguments are printed on a mismatch, since the line number is the
    // same for the whole table.
    EXPECT_EQ(ParseError(c.args), c.message) << c.what << ": " << Join(c.args);
  }
}

TEST_F(SheetTest, BadArgumentsExitWithStatusTwoAndWriteNoSheet) {
  // One case for each way to fail: an input missing, a value malformed, a range over the row cap
  // and an unknown short option. They must all end in the same status and layout.
  for (const Args& args : {Args{}, With({"-w", "abc"}), With({"-z", "0:1e6:1"}), With({"-q"})}) {
    const sheet_test::Result r = sheet_test::RunInProcess(args);
    // Checked against the program's own constant; the test of the executable below pins the number
    // 2 itself.
    EXPECT_EQ(r.status, sheet::kExitBadArguments) << Join(args);
    // Nothing may reach standard output on failure, or a redirected sheet would hold stray text.
    EXPECT_EQ(r.out, "") << Join(args);
    // Searching backwards from position 0 can match only at position 0, so this asks whether the
    // text starts with the program's name.
    EXPECT_EQ(r.err.rfind("morvane-sheet: ", 0), 0u) << r.err;
    // The newline in front requires the hint to begin a line of its own after the message.
    EXPECT_NE(r.err.find("\nTry 'morvane-sheet --help' for more information.\n"), std::string::npos)
        << r.err;
  }
}

// Runs the built program instead of calling into it, so the status, the two streams and the
// passing of the arguments by the system are covered too.
TEST_F(SheetTest, TheExecutableReportsBadArguments) {
  struct Case {
    Args args;
    const char* firstLine;
  };
  // The rows with --category=Z and with -w 0,4 also lack other inputs. They show that a bad value
  // is told ahead of a missing one. The lower-case c in the reversed range is a good category, so
  // the height is the fault told.
  const Case cases[] = {
      {{}, "morvane-sheet: missing --category; expected A, B, C or D"},
      {{"-c", "c", "-w", "0.4", "-s", "wall", "-z", "90:10:10"},
       "morvane-sheet: --height: the range '90:10:10' is reversed: START 90 lies above STOP 10; "
       "expected START <= STOP"},
      {{"--category=Z"},
       "morvane-sheet: --category: unknown ground roughness category 'Z'; expected A, B, C or D"},
      {{"-c", "C", "-w", "0,4"},
       "morvane-sheet: --w0: '0,4' is not a valid floating point value; expected the basic wind "
       "pressure w0 in kN/m², a number such as 0.4"},
      {{"--frobnicate"}, "morvane-sheet: unknown or ambiguous option '--frobnicate'"},
  };
  for (const Case& c : cases) {
    const sheet_test::Result r = sheet_test::RunExecutable(c.args);
    // The literal 2 is deliberate here: scripts see the number, so a changed constant must fail
    // this test.
    EXPECT_EQ(r.status, 2) << Join(c.args);
    EXPECT_EQ(r.out, "") << Join(c.args);
    // Equality on the whole stream allows exactly two lines, the message and the hint, and nothing
    // before or after them.
    EXPECT_EQ(r.err,
              std::string(c.firstLine) + "\nTry 'morvane-sheet --help' for more information.\n")
        << Join(c.args);
  }
}

TEST_F(SheetTest, HelpAndVersion) {
  // This result is the reference for the short spelling further down.
  const sheet_test::Result help = sheet_test::RunExecutable({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // A test for the start of the text: the usage line must come before anything else.
  EXPECT_EQ(help.out.rfind("Usage: morvane-sheet -c CATEGORY -w W0 -s SHAPE -z HEIGHTS", 0), 0u);
  // Options, section headings and two complete example commands are looked for alike, as plain
  // text anywhere in the help. Renaming an option or altering an example means changing this list.
  for (const char* option : {"--category", "--w0", "--shape", "--height", "--csv", "--markdown",
                             "--help", "--version", "Exit status:", "Examples:",
                             "morvane-sheet --category B --w0 0.5 --shape windward --height "
                             "10:100:10",
                             "morvane-sheet --code 2001 --category C --w0 0.4 --shape wall "
                             "--height 10:100:10"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // Help is given as soon as -h is met, so the unknown option after it is not refused. A bad value
  // ahead of --help is a different matter and is told first; see
  // ABadValueIsToldBeforeABadOptionAfterIt.
  EXPECT_EQ(sheet_test::RunExecutable({"-h", "--no-such-option"}).out, help.out);

  const sheet_test::Result version = sheet_test::RunExecutable({"--version"});
  EXPECT_EQ(version.status, 0);
  // The whole output with its newline, so a new version number has to be entered here too.
  EXPECT_EQ(version.out, "morvane-sheet 1.1\n");
  EXPECT_EQ(sheet_test::RunExecutable({"-V"}).out, version.out);
}

TEST_F(SheetTest, HelpSpeaksTheLocaleSeparator) {
  // The separator is state outside the calls: HelpText takes no argument and still has to pick it
  // up, so it must be set first.
  calc::SetDecimalSeparator(',');
  const std::string help = sheet::HelpText();
  // The examples must be ones a user can type as shown. With a comma inside numbers, 0.4 is
  // written 0,4 and only the semicolon is left to part a list.
  EXPECT_NE(help.find("--w0 0,4 --shape wall"), std::string::npos);
  EXPECT_NE(help.find("a list (10;20;30)"), std::string::npos);
  EXPECT_NE(help.find("here \",\""), std::string::npos);
}

TEST_F(SheetTest, CategoriesAndShapes) {
  // Letters map to 1 to 4, and either case is accepted.
  EXPECT_EQ(sheet::ParseCategory("A"), 1);
  EXPECT_EQ(sheet::ParseCategory("b"), 2);
  EXPECT_EQ(sheet::ParseCategory("C"), 3);
  EXPECT_EQ(sheet::ParseCategory("d"), 4);
  struct Shape {
    const char* text;
    double value;
  };
  // Preset names ignore case, and blanks around a number are dropped, so " 0.8 " reads as 0.8.
  // Corner and projecting share the value 2.0, so a mix-up of those two would not show here.
  const Shape shapes[] = {{"wall", 1.2},       {"WALL", 1.2},  {"corner", 2.0}, {"Roof", 2.2},
                          {"projecting", 2.0}, {"-1.0", -1.0}, {"1E0", 1.0},    {" 0.8 ", 0.8}};
  // Exact comparison of doubles is meant: the text has to give the same double as the literal.
  for (const Shape& s : shapes) EXPECT_EQ(sheet::ParseShape(s.text), s.value) << s.text;
}

TEST_F(SheetTest, OptionsAreReadInEveryConventionalSpelling) {
  // Each row must give the same options: values apart, values joined to short flags, long names
  // with an equals sign, shortened long names, and repeated options. In the last row A gives way
  // to B and 2012 to 2001.
  const Args spellings[] = {
      {"--code", "2001", "-c", "b", "-w", "0.4", "-s", "wall", "-z", "10"},
      {"--code=2001", "-cb", "-w0.4", "-swall", "-z10"},
      {"--code=2001", "--category=B", "--w0=0.4", "--shape=wall", "--height=10"},
      {"--cod", "2001", "--category", "B", "--w0", "0.4", "--sh", "wall", "--hei", "10"},
      // The last one counts.
      {"--code", "2012", "-c", "A", "-c", "B", "-w", "0.4", "-s", "wall", "-z", "10", "--code",
       "2001"},
  };
  for (const Args& args : spellings) {
    const sheet::Options o = sheet::ParseArguments(args);
    EXPECT_EQ(o.inputs.category, 2) << Join(args);
    EXPECT_EQ(o.inputs.w0, 0.4) << Join(args);
    EXPECT_EQ(o.inputs.shape, 1.2) << Join(args);
    // A single height still arrives as a list, of one element.
    EXPECT_EQ(o.heights, std::vector<double>{10.0}) << Join(args);
    // No row names a format, so this also pins plain text as the default.
    EXPECT_EQ(o.format, sheet::Format::kText) << Join(args);
  }
  // A value that starts with "-" belongs to its option: suction and negative heights.
  const sheet::Options o = sheet::ParseArguments(
      {"--code", "2001", "-c", "C", "-w", "-0.4", "-s", "-1.5", "-z", "-5", "--markdown"});
  // The minus sign must survive as part of the value; -0.4 is not to be taken for a bundle of
  // short options.
  EXPECT_EQ(o.inputs.w0, -0.4);
  EXPECT_EQ(o.inputs.shape, -1.5);
  EXPECT_EQ(o.heights, std::vector<double>{-5.0});
  EXPECT_EQ(o.format, sheet::Format::kMarkdown);
  EXPECT_EQ(sheet::ParseArguments(With({"--csv"})).format, sheet::Format::kCsv);
  // --excel implies --csv, so both together are --excel.
  EXPECT_EQ(sheet::ParseArguments(With({"--excel"})).format, sheet::Format::kExcelCsv);
  // Tried in both orders, because otherwise the later flag could win, as it does for a repeated
  // option with a value.
  EXPECT_EQ(sheet::ParseArguments(With({"--excel", "--csv"})).format, sheet::Format::kExcelCsv);
  EXPECT_EQ(sheet::ParseArguments(With({"--csv", "--excel"})).format, sheet::Format::kExcelCsv);
}

// The list of outputs is what the command line reads: each output's option is its own, a flag
// output chooses the layout written for it, and a file of the Export menu matches its filter.
TEST_F(SheetTest, EveryOutputIsTheOptionOfItsEntry) {
  // Gathers the places while the entries are walked, as gaps and twins can only be judged over the
  // whole list.
  std::vector<int> menuPlaces;
  for (const sheet::OutputEntry& entry : sheet::Outputs()) {
    const std::string name = entry.option;
    // Looks up the option by its name without the leading dashes; they are added again below when
    // a command line is built.
    const sheet::OptionRow* row = sheet::RowNamed(name);
    // The row is dereferenced in the next lines, so a missing one must end the test rather than
    // just be noted.
    ASSERT_NE(row, nullptr) << name;
    ASSERT_TRUE(row->output.has_value()) << name;
    EXPECT_EQ(*row->output, entry.output) << name;
    // Compares addresses, not contents. The lookup must hand back the very entry of the list,
    // which also fails if two entries carry the same output value, since one lookup cannot give
    // both.
    EXPECT_EQ(&sheet::OutputOf(entry.output), &entry) << name;
    // An output that takes an argument takes a file name, so its option must offer file
    // completion, and a plain flag must not.
    EXPECT_EQ(row->completesFiles, entry.argument != nullptr) << name;
    // A null argument marks a flag output. Only those can be parsed here by their name alone; the
    // others would need a value.
    if (entry.argument == nullptr) {
      const auto written = sheet::WrittenAs(entry.output);
      ASSERT_TRUE(written.has_value()) << name;
      EXPECT_EQ(sheet::ParseArguments(With({"--" + name})).format, *written) << name;
    }
    // Entries without a positive place are not in the Export menu and need neither a menu text nor
    // a filter.
    if (entry.menuPlace > 0) {
      menuPlaces.push_back(entry.menuPlace);
      ASSERT_NE(entry.menuText, nullptr) << name;
      ASSERT_NE(entry.filter, nullptr) << name;
      // For a suffix .csv the filter must contain (*.csv). The closing bracket matters: without it
      // a filter for a longer suffix would match as well.
      EXPECT_NE(std::string(entry.filter).find(std::string("(*") + entry.suffix + ")"),
                std::string::npos)
          << name << ": " << entry.filter;
    }
  }
  // The Export menu's places are 1, 2, … without a gap or a twin.
  std::sort(menuPlaces.begin(), menuPlaces.end());
  // After sorting, index i must hold i + 1. Places 1, 3 fail at index 1, and 1, 2, 2 fail at index
  // 2, so one check finds both a gap and a twin.
  for (std::size_t i = 0; i < menuPlaces.size(); ++i) {
    EXPECT_EQ(menuPlaces[i], static_cast<int>(i) + 1);
  }
}

// The report's project block: any text, taken with every output, and a date of the calendar.
TEST_F(SheetTest, ProjectBlockAndReportDate) {
  // Free texts follow looser rules than the other inputs: an empty location is accepted where an
  // empty --w0 is refused, and angle brackets and non-Latin text must come through unchanged.
  const sheet::Options o = sheet::ParseArguments(
      With({"--project", "滨江中心 <T2>", "--location", "", "--designer", "李明", "--checker",
            "-王芳", "--approver", "Zhang", "--report-date", "2024-02-29", "--csv"}));
  EXPECT_EQ(o.inputs.project.name, "滨江中心 <T2>");
  // The title block's texts in the order printed, each under its heading and in its place; one
  // not given is there empty, a line to fill in by hand.
  using sheet::TitlePlace;
  const std::vector<std::tuple<std::string, TitlePlace, std::string>> texts = {
      {"Project", TitlePlace::kTitleBlock, "滨江中心 <T2>"},
      {"Location", TitlePlace::kTitleBlock, ""},
      {"Calculated by", TitlePlace::kSignOff, "李明"},
      {"Checked by", TitlePlace::kSignOff, "-王芳"},  // a value that starts with "-" is still text
      {"Approved by", TitlePlace::kSignOff, "Zhang"}};
  // Ends the test on a different count, since the loop indexes the parsed texts by the expected
  // size.
  ASSERT_EQ(o.inputs.project.texts.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const sheet::TitleText& text = o.inputs.project.texts[i];
    // The heading is made a string so that its characters are compared and the tuple has the type
    // of the expected one.
    EXPECT_EQ(std::make_tuple(std::string(text.heading), text.place, text.text), texts[i]) << i;
  }
  EXPECT_EQ(o.reportDate, "2024-02-29");
  EXPECT_EQ(o.format, sheet::Format::kCsv);
  // Without the option the date stays unset; the parser does not fill in the current day.
  EXPECT_FALSE(sheet::ParseArguments(With({})).reportDate);

  // The year 2000 is a leap year because it divides by 400, which 1900 does not. The first and
  // last dates with a four-digit year other than 0000 mark the ends of the range.
  const char* real[] = {"2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31", "2023-04-30"};
  for (const char* date : real) EXPECT_EQ(sheet::ParseReportDate(date), date) << date;
  // Three kinds of refusal: days the calendar lacks, a wrong layout, and characters that are not
  // digits. The sign in +024 is there because a general number reader might accept it.
  const char* notDates[] = {
      "2023-02-29",   // not a leap year
      "1900-02-29",   // a century that is not a leap year
      "2024-04-31",   // April has 30 days
      "2024-13-01",   // no 13th month
      "2024-00-10",   // no month 0
      "2024-01-00",   // no day 0
      "0000-01-01",   // no year 0
      "2024-1-05",    // the digits are fixed
      "24-01-05",     //
      "2024/01/05",   // hyphens
      "2024-01-05 ",  // nothing after the date
      "+024-01-05",   //
      "2024-0a-05",   //
      "",             //
      "today",        //
  };
  for (const char* date : notDates) {
    // The text is quoted as given, even when empty: the message then begins with '' is not a date,
    // not with the "is empty" wording of the other options.
    EXPECT_EQ(ParseError(With({"--report-date", date})),
              std::string("--report-date: '") + date +
                  "' is not a date; expected a date YYYY-MM-DD such as 2024-03-01")
        << date;
  }
}

// Reads the values as repeated --height options would be read: all append to one vector, so order
// is kept and the row cap counts over them together.
std::vector<double> Heights(const std::vector<std::string>& values) {
  std::vector<double> heights;
  for (const std::string& v : values) sheet::AppendHeights(v, heights);
  return heights;
}

TEST_F(SheetTest, HeightListsAndRanges) {
  struct Case {
    const char* what;
    std::vector<std::string> values;
    std::vector<double> heights;
  };
  // In doubles 0.3 / 0.1 comes out just below 3, so cutting the quotient to a whole number would
  // lose the row at 0.3. A stop off the grid is not rounded up to: 0:10:3 ends at 9, as 12 lies
  // beyond. Rows are neither sorted nor merged, so 10 followed by 5:7:1 stays 10, 5, 6, 7.
  const Case cases[] = {
      {"one height", {"50"}, {50}},
      {"list with both separators", {"10,20;30"}, {10, 20, 30}},
      {"blanks around items", {"10, 20 ;30"}, {10, 20, 30}},
      {"repeated option appends", {"10", "5:7:1"}, {10, 5, 6, 7}},
      {"ranges inside a list", {"1,5:7:1;10"}, {1, 5, 6, 7, 10}},
      {"tenths reach the stop", {"0:1:0.1"}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
      {"stop lies a hair below three steps", {"0:0.3:0.1"}, {0, 0.1, 0.2, 0.3}},
      {"large start, small step",
       {"1000000.1:1000000.5:0.1"},
       {1000000.1, 1000000.2, 1000000.3, 1000000.4, 1000000.5}},
      {"stop off the grid", {"0:10:3"}, {0, 3, 6, 9}},
      {"thirds", {"0:1:0.3"}, {0, 0.3, 0.6, 0.9}},
      {"one-row range", {"5:5:1"}, {5}},
      {"negative start", {"-1:1:0.5"}, {-1, -0.5, 0, 0.5, 1}},
      {"exponents", {"1e1:3E1:1e1"}, {10, 20, 30}},
      {"the worked floors", {"10:100:10"}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
  };
  for (const Case& c : cases) {
    // Exact equality rules out adding the step again and again: 0.1 + 0.1 + 0.1 is not the double
    // 0.3.
    EXPECT_EQ(Heights(c.values), c.heights) << c.what;
  }
  // Each height of a range is exactly the double its decimal names.
  const std::vector<double> fine = Heights({"0:20:0.01"});
  // 20 / 0.01 is 2000 steps, and the start makes 2001 rows. The test stops on another size because
  // the checks below index up to 2000.
  ASSERT_EQ(fine.size(), 2001u);
  EXPECT_EQ(fine[1], 0.01);
  EXPECT_EQ(fine[333], 3.33);
  EXPECT_EQ(fine[1999], 19.99);
  EXPECT_EQ(fine[2000], 20.0);
  // The cap is reached exactly, not crossed.
  EXPECT_EQ(Heights({"1:10000:1"}).size(), sheet::kMaxRows);
  // 9999 rows from the range and one from the second value make 10000, so the cap spans separate
  // values. The next line has one row more and must throw.
  EXPECT_EQ(Heights({"1:9999:1", "0"}).size(), sheet::kMaxRows);
  EXPECT_THROW(Heights({"1:10000:1", "0"}), sheet::ArgumentError);
}

TEST_F(SheetTest, ACommaSeparatorChangesTheListSeparator) {
  // Every call below reads this setting, so it has to come first.
  calc::SetDecimalSeparator(',');
  EXPECT_EQ(Heights({"0,5;1,5"}), (std::vector<double>{0.5, 1.5}));
  // The comma now belongs to the number: the same text that was two heights under a dot is the
  // single height 10.2.
  EXPECT_EQ(Heights({"10,20"}), (std::vector<double>{10.2}));
  // The colons of a range do not depend on the separator; only the numbers between them do.
  EXPECT_EQ(Heights({"0:1:0,5"}), (std::vector<double>{0, 0.5, 1}));
  // The refused text is quoted with its dot as typed, while the example in the hint changes to
  // 0,4.
  EXPECT_EQ(ParseError(With({"-w", "0.4"})),
            "--w0: '0.4' is not a valid floating point value; expected the basic wind pressure "
            "w0 in kN/m², a number such as 0,4");
  EXPECT_EQ(ParseError({"-c", "C", "-w", "0,4", "-s", "wall"}),
            "missing --height; expected a height in m such as 50, a list such as 10;20;30 or a "
            "range START:STOP:STEP such as 10:100:10");
  EXPECT_EQ(sheet::ParseShape("wall"), 1.2);
  EXPECT_EQ(sheet::ParseShape("1,5"), 1.5);
}

// Cut to 15 digits the largest double reads 1.79769313486232e308, which is above it and would not
// read back. Start and stop are equal, so the range has one row whatever the step.
TEST_F(SheetTest, TheTopOfTheDoubleRangeIsStillAHeight) {
  // The 15-digit text of the largest double lies beyond it; the row keeps the double itself.
  EXPECT_EQ(Heights({"1.7976931348623157e308:1.7976931348623157e308:1"}),
            (std::vector<double>{1.7976931348623157e308}));
}

// The reader hands back the input at fault and its reason as they were made: the reason never
// carries the option's name, and the message is the reason after it or the whole sentence.
TEST_F(SheetTest, ReadRequestNamesTheInputAtFaultAndItsReason) {
  using sheet::OptionId;
  const struct {
    // Pairs rather than a map, because the order counts and an option may occur twice.
    std::vector<std::pair<OptionId, std::string>> given;
    // The input that has to be changed, which need not be one that was given: for --roof mono
    // without a slope it is the slope. It is empty when the fault lies between two options, as
    // with --csv and --json.
    std::optional<OptionId> input;
    std::string reason;
    // The option's name, a colon and the reason when a value is at fault; equal to the reason when
    // that sentence already names its options.
    std::string message;
  } rows[] = {
      {{{OptionId::kCategory, "B"},
        {OptionId::kW0, "0.4"},
        {OptionId::kShape, "windward"},
        {OptionId::kHeight, "10"},
        {OptionId::kSlope, "95"},
        {OptionId::kRoof, "gable"}},
       OptionId::kSlope,
       "'95' is out of range; expected the roof slope α in degrees from 0 to 90, a number such as "
       "15",
       "--slope: '95' is out of range; expected the roof slope α in degrees from 0 to 90, a "
       "number such as 15"},
      {{{OptionId::kCategory, "B"},
        {OptionId::kW0, "0.4"},
        {OptionId::kShape, "windward"},
        {OptionId::kHeight, "10"},
        {OptionId::kRoof, "mono"}},
       OptionId::kSlope,
       "--roof mono needs --slope; expected --slope with the roof slope α in degrees from 0 to 90, "
       "a number such as 15",
       "--roof mono needs --slope; expected --slope with the roof slope α in degrees from 0 to 90, "
       "a number such as 15"},
      {{{OptionId::kCategory, "B"}, {OptionId::kW0, "0.4"}, {OptionId::kHeight, "1:x:2"}},
       OptionId::kHeight,
       "STOP of the range '1:x:2': 'x' is not a valid floating point value; expected a range "
       "START:STOP:STEP with START <= STOP and STEP > 0, such as 10:100:10",
       "--height: STOP of the range '1:x:2': 'x' is not a valid floating point value; expected a "
       "range START:STOP:STEP with START <= STOP and STEP > 0, such as 10:100:10"},
      {{{sheet::OptionOf(sheet::Output::kCsv), ""}, {sheet::OptionOf(sheet::Output::kJson), ""}},
       std::nullopt,
       "--csv and --json cannot be used together",
       "--csv and --json cannot be used together"},
  };
  for (const auto& row : rows) {
    sheet::NamedInputs inputs;
    // Flags such as --csv are added the same way, with an empty text.
    for (const auto& [id, text] : row.given) inputs.Add(id, text);
    const sheet::ReadResult read = sheet::ReadRequest(inputs);
    EXPECT_FALSE(read.request.has_value()) << row.message;
    // One fault is expected even where more is wrong: the row with 1:x:2 also lacks a shape.
    // Stopping here keeps the reads of faults[0] below within the list.
    ASSERT_EQ(read.faults.size(), 1u) << row.message;
    EXPECT_EQ(read.faults[0].input, row.input) << row.message;
    EXPECT_EQ(read.faults[0].reason, row.reason);
    EXPECT_EQ(read.faults[0].message, row.message);
  }
}

// The values read as they come are told before an option that follows them is refused.
TEST_F(SheetTest, ABadValueIsToldBeforeABadOptionAfterIt) {
  // A value such as --w0=abc is checked when its turn comes, ahead of later options, even --help
  // or a file to open. The roof word and the missing inputs are judged only after the whole line
  // is read, so --roof=dome loses to the --bogus behind it.
  const struct {
    Args args;
    std::string message;
  } rows[] = {
      {{"--w0=abc", "--bogus"},
       "--w0: 'abc' is not a valid floating point value; expected the basic wind pressure w0 in "
       "kN/m², a number such as 0.4"},
      {{"-c", "Q", "--help"},
       "--category: unknown ground roughness category 'Q'; expected A, B, C or D"},
      {{"-z", "1:2:0", "stray"},
       "--height: the step of the range '1:2:0' is zero; expected a step greater than 0"},
      {{"-z", "10", "-c", "Q", "--version"},
       "--category: unknown ground roughness category 'Q'; expected A, B, C or D"},
      {{"-w", "x", "--input", "/nonexistent/p.morvane"},
       "--w0: 'x' is not a valid floating point value; expected the basic wind pressure w0 in "
       "kN/m², a number such as 0.4"},
      {{"-c", "B", "-w", "0.4", "--w0"},
       "--w0 needs a value; expected the basic wind pressure w0 in kN/m², a number such as 0.4"},
      // A bad option before the value is told first, and only a value read as it comes goes
      // before a bad option: a missing input or a bad word is told after it.
      {{"--bogus", "--w0=abc"}, "unknown or ambiguous option '--bogus'"},
      {{"--roof=dome", "--bogus"}, "unknown or ambiguous option '--bogus'"},
      {{"-c", "B", "stray"}, "unexpected argument 'stray'; heights are given with --height"},
      {{"-c", "B", "--input", "/nonexistent/p.morvane"},
       "cannot read '/nonexistent/p.morvane': No such file or directory"},
  };
  for (const auto& row : rows) {
    try {
      sheet::ParseArguments(row.args);
      // Notes the missing error without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "no error for " << row.message;
    } catch (const sheet::ArgumentError& e) {
      // Only ArgumentError is expected; another exception type would escape and fail the test.
      EXPECT_EQ(std::string(e.what()), row.message);
    }
  }
}

// The reader places a fault of a value it reads in the order given, so that the command line can
// tell it before a bad option after it; any other fault has no place.
TEST_F(SheetTest, ReadRequestPlacesTheFaultOfAValueReadInOrder) {
  using sheet::OptionId;
  const struct {
    std::vector<std::pair<OptionId, std::string>> given;
    std::optional<OptionId> input;
    // Counted from 0 over all pairs given, not over those of one option: the second height in the
    // row with 1:2:0 is at 2. Empty for a missing input or a word judged after the values.
    std::optional<std::size_t> at;
  } rows[] = {
      {{{OptionId::kW0, "0.4"}, {OptionId::kRoof, "dome"}, {OptionId::kCategory, "Q"}},
       OptionId::kCategory,
       2},
      {{{OptionId::kCategory, "B"}, {OptionId::kHeight, "10"}, {OptionId::kHeight, "1:2:0"}},
       OptionId::kHeight,
       2},
      {{{OptionId::kW0, "abc"}, {OptionId::kCategory, "Q"}}, OptionId::kW0, 0},
      {{{OptionId::kCategory, "B"},
        {OptionId::kW0, "0.4"},
        {OptionId::kShape, "windward"},
        {OptionId::kHeight, "10"},
        {OptionId::kRoof, "dome"}},
       OptionId::kRoof,
       std::nullopt},
      {{{OptionId::kW0, "0.4"}, {OptionId::kHeight, "10"}}, OptionId::kCategory, std::nullopt},
  };
  // In the first row the roof word at 1 is wrong as well, but the category at 2 is the fault told,
  // since values read in order go first. With both w0 and category bad, the earlier one at 0 is
  // told.
  for (const auto& row : rows) {
    sheet::NamedInputs inputs;
    for (const auto& [id, text] : row.given) inputs.Add(id, text);
    const sheet::ReadResult read = sheet::ReadRequest(inputs);
    // Guards the reads of faults[0] and requires a single fault, even in the last row, where
    // category and shape are both missing.
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_EQ(read.faults[0].input, row.input) << read.faults[0].message;
    EXPECT_EQ(read.faults[0].at, row.at) << read.faults[0].message;
  }
}

}  // namespace
