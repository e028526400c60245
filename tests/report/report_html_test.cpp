// SPDX-License-Identifier: GPL-2.0-or-later
// The HTML report and the JSON document written from sheets built here by hand, so that each
// case shows exactly what goes in and what must come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/model/columns.h"
#include "sheet/output/json_output.h"
#include "sheet/output/json_stream.h"
#include "sheet/output/report_html.h"
#include "sheet/text/decimal_display.h"

namespace {

// The rounding must work on the decimal digits of the text in one step. 0.616049999999999 to four
// decimals is 0.6160, since the digit after the fourth is a 4; rounded to five first it would
// become 0.61605 and then 0.6161.
TEST(DisplayDecimals, MadeOnTheTextWithoutRoundingTwice) {
  // The two results differ only where the text has fewer decimals than asked: 1.1 to three becomes
  // 1.100 when fixed but stays 1.1 when at most. Once a text has been rounded, its trailing zeros
  // stay in both, as in 10.0000 from 9.99995.
  struct Case {
    const char* text;
    int decimals;
    const char* fixed;
    const char* atMost;
  };
  const Case cases[] = {
      {"1.1", 3, "1.100", "1.1"},  // wk as the core rounded it: padded, never rounded again
      {"1", 3, "1.000", "1"},
      {"0", 3, "0.000", "0"},
      {"-1.1", 3, "-1.100", "-1.1"},
      {"1.305", 3, "1.305", "1.305"},
      {"0,62", 3, "0,620", "0,62"},  // the separator of the text is kept
      {"0.616049999999999", 4, "0.6160", "0.6160"},
      {"0.61605", 4, "0.6161", "0.6161"},  // half away from zero on the decimal digits
      {"-0.61605", 4, "-0.6161", "-0.6161"},
      {"9.99995", 4, "10.0000", "10.0000"},
      {"-0.00004", 4, "0.0000", "0.0000"},  // no "-0"
      {"-1.86666666666667", 4, "-1.8667", "-1.8667"},
      {"1.2", 4, "1.2000", "1.2"},
      {"2.0978", 4, "2.0978", "2.0978"},
      {"1.5E-6", 4, "1.5E-6", "1.5E-6"},  // scientific notation is left as it is
      {"1E20", 3, "1E20", "1E20"},
      {"Floating point overflow", 3, "Floating point overflow", "Floating point overflow"},
      {"", 3, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sheet::FixedDecimals(c.text, c.decimals), c.fixed) << c.text << " to " << c.decimals;
    // At most: a text short enough stays as typed, a longer one is rounded.
    EXPECT_EQ(sheet::AtMostDecimals(c.text, c.decimals), c.atMost)
        << c.text << " to at most " << c.decimals;
  }
}

// SOURCE_DATE_EPOCH gives the date when it is a number of seconds since 1970 that the calendar
// can show (as `date +%s` writes it); set to anything else it is reported once and today's date
// is used.
TEST(ReportDate, FromSourceDateEpochOrToday) {
  struct Case {
    const char* epoch;  // nullptr: not set
    const char* date;   // nullptr: today's date in the YYYY-MM-DD form
    bool warned;
  };
  // The dates are those of UTC. Second 0 would still be 1969 in a zone west of Greenwich, and
  // 1700000000, which is 22:13:20 UTC on 14 November 2023, would already be the 15th in one eight
  // hours east. The last two accepted and refused seconds lie on either side of the end of the
  // year 9999.
  const Case cases[] = {
      {"0", "1970-01-01", false},
      {"1700000000", "2023-11-14", false},
      {"1799999999", "2027-01-15", false},
      {"253402300799", "9999-12-31", false},  // the last second of the year 9999
      {nullptr, nullptr, false},
      {"not a number", nullptr, true},
      {"abc", nullptr, true},
      {"1e9", nullptr, true},
      {"1700000000.5", nullptr, true},
      {"", nullptr, true},
      {" 1700000000", nullptr, true},
      {"+1700000000", nullptr, true},
      {"-5", nullptr, true},
      {"253402300800", nullptr, true},          // the year 10000
      {"99999999999999999999", nullptr, true},  // beyond the integer range
      {"9223372036854775807", nullptr, true},   // beyond the calendar
  };
  for (const Case& c : cases) {
    // Not set and set to an empty text are two cases: the first is silent, the second is warned
    // about. So a null epoch has to remove the variable and must not set it to "".
    if (c.epoch != nullptr) {
      setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    } else {
      unsetenv("SOURCE_DATE_EPOCH");
    }
    const char* shown = c.epoch != nullptr ? c.epoch : "(not set)";
    // Filled beforehand so that the cases without a warning prove that ReportDate empties the text
    // it is given; a stale message from an earlier call would otherwise pass as a new one.
    std::string warning = "left over";
    const std::string date = sheet::ReportDate(warning);
    if (c.date != nullptr) {
      EXPECT_EQ(date, c.date) << shown;
    } else {
      // Today's date changes from run to run, so only its form is compared. regex_match has to
      // cover the whole text, so a time or a space after the date fails too.
      EXPECT_TRUE(std::regex_match(date, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}"))) << date;
    }
    if (c.warned) {
      // The message quotes the value as it was set, blanks and sign included. Building it needs a
      // non-null epoch, so a case that is not set must never have warned true.
      EXPECT_EQ(warning, "SOURCE_DATE_EPOCH='" + std::string(c.epoch) +
                             "' is not a number of seconds since 1970 up to the year 9999; the "
                             "report is dated today")
          << shown;
    } else {
      EXPECT_EQ(warning, "") << shown;
    }
  }
  // The environment belongs to the whole process: without this the last case's value would still
  // be set for the tests that run after this one.
  unsetenv("SOURCE_DATE_EPOCH");
}

// Makes the text and the number from one literal, so they always agree and a test may compare the
// number exactly with the same literal. strtod stops at the first character that is no part of a
// number, so the text should be a plain number with a point.
sheet::Quantity C(const char* text) {
  return {text, std::strtod(text, nullptr)};
}

// A row of the 2001 columns from its values in column order.
sheet::Row Row2001(const std::vector<sheet::Quantity>& cells) {
  sheet::Row row;
  const auto& columns = sheet::ColumnsOf(sheet::Code::k2001);
  // Each column carries a pointer to the member of the row's values that it shows, so the cells
  // land by position. Fewer cells than columns leave the remaining values as a new row has them,
  // which is how the failed row is made; there must not be more cells than columns.
  for (std::size_t c = 0; c < cells.size(); ++c) row.values.*(columns[c]->value) = cells[c];
  return row;
}

// Category C, w0 0.4, wall, three heights of which one failed; the user's texts carry markup.
sheet::Sheet Sheet2001() {
  // Nothing is calculated here: the values are written in so that the tests know every digit.
  // Texts and numbers are set apart from each other, so w0Text can carry markup while w0 stays
  // 0.4. The tests below depend on the order of the rows and on their exact texts, so a change
  // here has to be followed there.
  sheet::Sheet s;
  s.inputs.code = sheet::Code::k2001;
  s.inputs.category = 3;
  s.inputs.w0Text = "0.4<b>";
  s.inputs.w0 = 0.4;
  s.inputs.shapeName = "wall";
  s.inputs.shapeText = "wall";
  s.inputs.shape = 1.2;
  s.inputs.heightTexts = {"10;50", "0"};
  s.columns = sheet::ColumnsOf(sheet::Code::k2001);
  // The full pressure is the product of the factors before it: 2.0978 × 0.616 × 1.2 × 0.4 =
  // 0.620277504. The last cell is the same pressure rounded, with its trailing zero dropped, so
  // the report has to pad it to 0.620.
  sheet::Row r10 = Row2001({C("10"), C("0.616"), C("0.734"), C("2.0978"), C("1.2"), C("0.4"),
                            C("0.620277504"), C("0.62")});
  r10.notes = {"note & one"};
  sheet::Row r50 =
      Row2001({C("50"), C("1.250626175171"), C("0.515136898608012"), C("1.72573272763362"),
               C("1.2"), C("0.4"), C("1.03595832985337"), C("1.036")});
  // The first note is the same text as in the row of 10 m, so that the report has to merge the two
  // into one entry for both heights; the second belongs to this row alone.
  r50.notes = {"note & one", "note two"};
  // A failed row holds only its height; the other values stay unset, and the JSON test counts on
  // finding just one value here.
  sheet::Row r0 = Row2001({C("0")});
  r0.error = "Floating point division by zero";
  r0.errorCode = "zero-divide";
  // Positions matter: Report picks its worked row by index, 0 for 10 m, 1 for 50 m and 2 for the
  // failed one, and the JSON test changes the failed row through back().
  s.rows = {r10, r50, r0};
  s.notes = {"sheet <note>"};
  return s;
}

// The index `worked` counts the sheet's rows from 0 and chooses the row whose formulas are written
// out with numbers. The first text handed over carries markup so that its escaping can be checked,
// and the date is fixed so that the page does not depend on the day.
std::string Report(const sheet::Sheet& s, std::size_t worked) {
  std::ostringstream out;
  sheet::WriteHtmlReport(out, s, {"9.9<x>", "2024-05-06", worked});
  return out.str();
}

// The search goes on one character after each hit, so overlapping hits count as well.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HtmlReport, SelfContainedAndEscaped) {
  const std::string html = Report(Sheet2001(), 0);
  // rfind with position 0 can match only at the very start, so this asks whether the page begins
  // with the doctype, not whether it has one somewhere.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  for (const char* forbidden :
       {"<script", "http://", "https://", "<link", "<img", "@import", "url("}) {
    // The SVG namespace is the one address allowed: it names the vocabulary, nothing is fetched.
    std::string rest =
        std::regex_replace(html, std::regex("xmlns=\"http://www.w3.org/2000/svg\""), "");
    EXPECT_EQ(rest.find(forbidden), std::string::npos) << forbidden;
  }
  EXPECT_NE(html.find("0.4&lt;b&gt; kN/m²"), std::string::npos);
  EXPECT_NE(html.find("9.9&lt;x&gt;"), std::string::npos);
  EXPECT_NE(html.find("sheet &lt;note&gt;"), std::string::npos);
  // The check above is met by one escaped place; this one fails if the same text reaches the page
  // unescaped anywhere else.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("2024-05-06"), std::string::npos);
  EXPECT_NE(html.find("@page {\n  size: A4;"), std::string::npos);
  EXPECT_NE(html.find("break-inside: avoid"), std::string::npos);
  EXPECT_NE(html.find("cities with dense buildings"), std::string::npos);
  EXPECT_NE(html.find("wall zone (1.2)"), std::string::npos);
}

// The project block: every text escaped in the page and, in the print CSS that repeats the
// project's name on every page, unable to end the string, the rule or the style element.
TEST(HtmlReport, ProjectBlockEscapedInPageAndPrintStyle) {
  sheet::Sheet s = Sheet2001();
  // Holds the characters that matter in each context: a quote, a backslash and a line break could
  // end or bend a CSS string, and the closing style tag would end the element for the HTML parser
  // even from inside that string.
  const std::string name = "Tower \"A\" </style><script>\\\n";
  using sheet::TitlePlace;
  s.inputs.project = {name,
                      {{"Project", TitlePlace::kTitleBlock, name},
                       {"Location", TitlePlace::kTitleBlock, "Pudong & <Lujiazui>"},
                       {"Calculated by", TitlePlace::kSignOff, "Li <i>"},
                       {"Checked by", TitlePlace::kSignOff, ""},
                       {"Approved by", TitlePlace::kSignOff, "Wang"}}};
  const std::string html = Report(s, 0);
  // Runs to the first closing style tag. Had the name brought its own, the cut would come too
  // early, which the count of exactly one below reports.
  const std::string style = html.substr(0, html.find("</style>"));
  EXPECT_EQ(Count(html, "</style>"), 1u) << "the project's name ended the style element";
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  // A CSS escape is a backslash, the hex code and a space that ends it. The space is needed: in
  // \22 A the letter is itself a hex digit, so \22A would be read as one other character. The
  // name's own space follows the escape's, hence two in a row after the second quote.
  EXPECT_NE(style.find("@top-left { content: \"Tower \\22 A\\22  \\3c \\2f style\\3e \\3c "
                       "script\\3e \\5c \\0a \";"),
            std::string::npos)
      << style;
  EXPECT_NE(
      style.find("@bottom-center { content: \"Page \" counter(page) \" of \" counter(pages);"),
      std::string::npos)
      << style;
  const std::size_t header = html.find("<header>");
  const std::string block = html.substr(header, html.find("</header>") - header);
  // In the page the backslash and the line break stay as they are, since only markup characters
  // matter there. The date row is not among the project's entries above; it shows the date that
  // Report hands over.
  const char* rows[] = {
      "<tr><th>Project</th><td>Tower &quot;A&quot; &lt;/style&gt;&lt;script&gt;\\\n</td></tr>",
      "<tr><th>Location</th><td>Pudong &amp; &lt;Lujiazui&gt;</td></tr>",
      "<tr><th>Date</th><td>2024-05-06</td></tr>",
      // The sign-off table: a name where given, else a blank cell to sign; signature and date
      // are always signed by hand.
      "<tr><th>Calculated by</th><td>Li &lt;i&gt;</td><td class=\"blank\"></td>"
      "<td class=\"blank\"></td></tr>",
      "<tr><th>Checked by</th><td class=\"blank\"></td><td class=\"blank\"></td>"
      "<td class=\"blank\"></td></tr>",
      "<tr><th>Approved by</th><td>Wang</td><td class=\"blank\"></td><td class=\"blank\"></td>"
      "</tr>",
  };
  for (const char* row : rows)
    EXPECT_NE(block.find(row), std::string::npos) << row << "\n" << block;
}

// The design basis lists the codes the calculation used, from the mode and the curtain-wall
// minimum, each with number, title and edition.
TEST(HtmlReport, DesignBasisListsTheCodesUsed) {
  struct Case {
    sheet::Code code;
    bool curtainWall;
    std::vector<std::string> rows;
  };
  const std::string loadCode2012 =
      "<tr><td class=\"code\">GB 50009-2012</td><td>Load code for the design of building "
      "structures (建筑结构荷载规范)</td><td class=\"code\">2012 edition</td></tr>";
  const std::string generalCode =
      "<tr><td class=\"code\">GB 55001-2021</td><td>General code for engineering structures "
      "(工程结构通用规范)</td><td class=\"code\">2021 edition</td></tr>";
  const std::string reliability =
      "<tr><td class=\"code\">GB 50068-2018</td><td>Unified standard for reliability design of "
      "building structures (建筑结构可靠性设计统一标准)</td><td class=\"code\">2018 "
      "edition</td></tr>";
  const std::string curtainWall =
      "<tr><td class=\"code\">JGJ 102-2003</td><td>Technical code for glass curtain wall "
      "engineering (玻璃幕墙工程技术规范)</td><td class=\"code\">2003 edition</td></tr>";
  const std::string loadCode2001 =
      "<tr><td class=\"code\">GB 50009-2001</td><td>Load code for the design of building "
      "structures (建筑结构荷载规范)</td><td class=\"code\">2006 edition, superseded</td></tr>";
  const Case cases[] = {
      {sheet::Code::k2001, false, {loadCode2001}},
      {sheet::Code::k2012, false, {loadCode2012, generalCode, reliability}},
      {sheet::Code::k2012, true, {loadCode2012, generalCode, reliability, curtainWall}},
  };
  for (const Case& c : cases) {
    sheet::Sheet s = Sheet2001();
    s.inputs.code = c.code;
    s.inputs.curtainWall = c.curtainWall;
    // The rows were made for the 2001 columns and would not fit the 2012 mode. Without them the
    // worked index 0 points at no row, and the report still has to be written with its design
    // basis.
    s.rows.clear();
    const std::string html = Report(s, 0);
    const std::size_t start = html.find("<table class=\"codes\">");
    ASSERT_NE(start, std::string::npos);
    // The cut stops before the closing tag, so the expected text below ends with the line break of
    // its last row.
    const std::string table = html.substr(start, html.find("</table>", start) - start);
    std::string expected =
        "<table class=\"codes\">\n<tr><th>Number</th><th>Title</th><th>Edition</th></tr>\n";
    for (const std::string& row : c.rows) expected += row + "\n";
    // Compares the table as a whole, so a code too many, one missing or another order fails, which
    // a search for single rows would not show.
    EXPECT_EQ(table, expected) << (c.code == sheet::Code::k2001 ? "2001" : "2012")
                               << (c.curtainWall ? " with --curtain-wall" : "");
  }
}

TEST(HtmlReport, EveryRowWithReportNumbersAndNotes) {
  const std::string html = Report(Sheet2001(), 0);
  const std::size_t body = html.find("<tbody>");
  // Stops the test here, since substr from npos would throw.
  ASSERT_NE(body, std::string::npos);
  const std::string table = html.substr(body, html.find("</tbody>") - body);
  // The open "<tr" also matches the failed row, whose tag carries a class.
  EXPECT_EQ(Count(table, "<tr"), 3u);
  struct Expect {
    const char* cells;
  };
  // Coefficients and the full pressure have four decimals, the rounded pressure three, and the
  // shape value and w0 at most their own: 0.620277504 gives 0.6203, 0.62 gives 0.620 and 1.2 stays
  // 1.2. In the failed row one cell spans the seven values after the height.
  const Expect rows[] = {
      {"<td class=\"n\">10</td><td class=\"n\">0.6160</td><td class=\"n\">0.7340</td>"
       "<td class=\"n\">2.0978</td><td class=\"n\">1.2</td><td class=\"n\">0.4</td>"
       "<td class=\"n\">0.6203</td><td class=\"n\">0.620</td><td class=\"notes\">1</td>"},
      {"<td class=\"n\">50</td><td class=\"n\">1.2506</td><td class=\"n\">0.5151</td>"
       "<td class=\"n\">1.7257</td><td class=\"n\">1.2</td><td class=\"n\">0.4</td>"
       "<td class=\"n\">1.0360</td><td class=\"n\">1.036</td><td class=\"notes\">1, 2</td>"},
      {"<tr class=\"failed\"><td class=\"n\">0</td><td colspan=\"7\">Floating point division by "
       "zero</td>"},
  };
  for (const Expect& e : rows)
    EXPECT_NE(table.find(e.cells), std::string::npos) << e.cells << "\n" << table;
  // Each note once, with the heights of the rows it applies to.
  EXPECT_NE(html.find("<li>z = 10–50 m: note &amp; one</li>\n<li>z = 50 m: note two</li>"),
            std::string::npos);
  // The failed row is left out of the plots and named under them.
  EXPECT_NE(html.find("<li>z = 0 m: Floating point division by zero</li>"), std::string::npos);
  // The failed row must add no point: a third one in each plot would make this six.
  EXPECT_EQ(Count(html, "r=\"3\" fill=\"#1f4e9c\""), 4u) << "two points in each plot's blue series";
}

TEST(HtmlReport, WorkedRowPutsInTheNumbersOfTheChosenRow) {
  const std::string first = Report(Sheet2001(), 0);
  EXPECT_NE(first.find("z = 10 m"), std::string::npos);
  EXPECT_NE(first.find("μ<sub>z</sub> = 0.616 × (10 / 10)<sup>0.44</sup> = 0.6160"),
            std::string::npos);
  // Worked through: 2 × 0.734 = 1.468, plus 1 is 2.468, times 0.85 is 2.0978, the value set in the
  // row of 10 m.
  EXPECT_NE(first.find("β<sub>gz</sub> = 0.85 × (1 + 2 × 0.7340) = 2.0978"), std::string::npos);
  EXPECT_NE(first.find("w<sub>k</sub> = 2.0978 × 0.6160 × 1.2 × 0.4 = 0.6203 kN/m²"),
            std::string::npos);
  // At 10 m the ratio to the reference height is 1 and the power has no effect; at 50 m it is 5,
  // and 5 to the power -0.22 is about 0.702, which takes 0.734 down to 0.5151.
  const std::string second = Report(Sheet2001(), 1);
  EXPECT_NE(second.find("μ<sub>f</sub> = 0.734 × (50 / 10)<sup>-0.22</sup> = 0.5151"),
            std::string::npos);
  const std::string failed = Report(Sheet2001(), 2);
  EXPECT_NE(failed.find("failed: Floating point division by zero"), std::string::npos);
}

TEST(JsonOutput, EveryValueAsNumberAndTextErrorsAsObjects) {
  std::ostringstream out;
  sheet::WriteJson(out, Sheet2001(), "1.0");
  // The parser throws on malformed text, so reaching the next line already shows that the output
  // is valid JSON.
  const nlohmann::json doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["program"]["version"], "1.0");
  EXPECT_EQ(doc["code"]["id"], "2001");
  EXPECT_EQ(doc["inputs"]["category"], "C");
  // The markup stays as typed: escaping for HTML has no place in the JSON.
  EXPECT_EQ(doc["inputs"]["w0"]["text"], "0.4<b>");
  EXPECT_EQ(doc["inputs"]["shape"]["name"], "wall");
  ASSERT_EQ(doc["rows"].size(), 3u);
  EXPECT_EQ(doc["rows"][1]["values"]["wk"]["text"], "1.036");
  // Exact equality is meant: the number has to come back from its written form as the same double,
  // with no digits lost on the way.
  EXPECT_EQ(doc["rows"][1]["values"]["wk"]["number"].get<double>(), 1.036);
  EXPECT_EQ(doc["rows"][1]["values"]["mu_z"]["number"].get<double>(), 1.250626175171);
  EXPECT_EQ(doc["rows"][1]["notes"], nlohmann::json({"note & one", "note two"}));
  EXPECT_TRUE(doc["rows"][0]["error"].is_null());
  EXPECT_EQ(
      doc["rows"][2]["error"],
      nlohmann::json({{"code", "zero-divide"}, {"message", "Floating point division by zero"}}));
  // Only the height was set in the failed row; values that are not set are left out, not written
  // as null or zero.
  EXPECT_EQ(doc["rows"][2]["values"].size(), 1u);
  // One failed row among three is enough to mark the whole document.
  EXPECT_EQ(doc["failed"], true);
}

// The document is written as it is walked; its bytes must be those of the library's own dump of
// the same document, which parsing it and dumping it again gives. Whatever layout or escaping
// the stream gets wrong (a comma, an indent, an empty list, a number's form, a character beyond
// ASCII or invalid UTF-8) shows as a difference.
TEST(JsonOutput, WrittenAsTheLibraryDumpsTheWholeDocument) {
  // Both calls have to come before the cases, because the initialiser of that array already runs
  // CalculateSheet.
  calc::SetDecimalSeparator('.');
  calc::fpu::InitEnvironment();
  using Args = std::vector<std::string>;
  struct Case {
    const char* what;
    sheet::Sheet sheet;
  };
  sheet::Sheet odd = Sheet2001();
  // The byte FF never occurs in UTF-8, and C3 opens a sequence that the space after it breaks off.
  // The library's parser refuses such bytes, so the writer must have replaced them for the
  // comparison to get as far as the dump.
  odd.inputs.w0Source = std::string("invalid \xFF\xC3 UTF-8, \"quoted\", a\ttab, \x01, \u00B5");
  odd.notes = {"a \"quoted\" note \\ in ASCII"};
  odd.rows.back().notes = {};
  odd.rows.back().error = "message with \"quotes\"";
  const Case cases[] = {
      {"2001 with a failed row", Sheet2001()},
      {"texts to escape, a row without notes", odd},
      {"2012, heights below zmin and above zG",
       sheet::CalculateSheet(sheet::ParseArguments(
           Args{"-c", "A", "-w", "0.25", "-s", "roof-ra", "--hd", "0.75", "--area", "5",
                "--curtain-wall", "-z", "0;3;10;400;1e20", "--w0-source", "表 E.5"}))},
      {"zones: gable roof, members, an opening, named façades",
       sheet::CalculateSheet(sheet::ParseArguments(Args{"-c",
                                                        "D",
                                                        "-w",
                                                        "0.5",
                                                        "--zones",
                                                        "--building-height",
                                                        "24",
                                                        "--width",
                                                        "40",
                                                        "--depth",
                                                        "18",
                                                        "--roof",
                                                        "gable",
                                                        "--slope",
                                                        "20",
                                                        "--member-area",
                                                        "2,6.5",
                                                        "--opening",
                                                        "0.4",
                                                        "--facade-names",
                                                        "Ⓐ轴立面,\"x\\y\",北,D2",
                                                        "-z",
                                                        "0.5,10"}))},
      {"zones: mono roof, a hill",
       sheet::CalculateSheet(sheet::ParseArguments(Args{"-c",      "B",
                                                        "-w",      "0.5",
                                                        "--zones", "--building-height",
                                                        "30",      "--width",
                                                        "20",      "--depth",
                                                        "20",      "--roof",
                                                        "mono",    "--slope",
                                                        "12",      "--hill",
                                                        "peak",    "--hill-height",
                                                        "50",      "--hill-slope",
                                                        "0.25",    "-z",
                                                        "30"}))},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    sheet::WriteJson(out, c.sheet, "1.0");
    const std::string written = out.str();
    // ordered_json keeps the keys in the order they were written; the plain type would sort them
    // and every document would differ. The dump indents by two, leaves characters beyond ASCII
    // unescaped and ends without a line break, so the one WriteJson ends with is added here.
    const std::string dumped =
        nlohmann::ordered_json::parse(written).dump(
            2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
        "\n";
    // Where they part, rather than two whole documents.
    const std::size_t at =
        std::mismatch(written.begin(), written.end(), dumped.begin(), dumped.end()).first -
        written.begin();
    EXPECT_EQ(written.size(), dumped.size()) << c.what;
    // Shows up to 40 bytes before the first difference and 40 from it on; near the start the
    // window begins at byte 0. When both texts are equal it holds their last bytes, which agree.
    EXPECT_EQ(written.substr(at > 40 ? at - 40 : 0, 80), dumped.substr(at > 40 ? at - 40 : 0, 80))
        << c.what << ", from byte " << at;
  }
}

TEST(JsonStream, NumbersInTheLibrarysForm) {
  const double numbers[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            0.1,
                            0.7208227012226067,
                            1e20,
                            1e-7,
                            123456789.125,
                            1e16,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest()};
  for (double number : numbers) {
    // Compares texts, not doubles: 0.0 and -0.0 are equal as numbers, and 1.0 has to keep its
    // decimals to stay a floating-point number for a reader.
    EXPECT_EQ(sheet::JsonStream::NumberText(number), nlohmann::ordered_json(number).dump())
        << number;
  }
  // JSON has no form for these three, and the library writes null for them.
  for (double notFinite :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(sheet::JsonStream::NumberText(notFinite), "null");
  }
}

// Empty objects and lists, a whole value placed deep in the document, and the text held back
// until the stream is flushed or ends.
TEST(JsonStream, NestingAsTheLibraryLaysItOut) {
  using nlohmann::ordered_json;
  // Braces whose elements are all pairs starting with a text become an object; {1, 2} starts with
  // a number and so becomes a list. The value thus holds an empty list, an empty object, nesting
  // and a text that needs escaping.
  const ordered_json deep = {{"a", ordered_json::array()},
                             {"b", {{"c", {1, 2}}, {"d", ordered_json::object()}}},
                             {"e", "line\nbreak"}};
  std::ostringstream out;
  {
    // The stream lives in its own block because its end writes the text still held back; `out` is
    // declared outside so that it outlives the stream and can be read afterwards.
    sheet::JsonStream json(out);
    json.BeginObject();
    json.Key("empty object").BeginObject();
    // End takes no argument and closes whichever object or list was opened last, so each Begin
    // needs its own End, innermost first.
    json.End();
    json.Key("empty list").BeginArray();
    json.End();
    json.Key("list").BeginArray();
    // An element of a list takes no key. This inner list becomes [0, false, null], laid out over
    // lines like any other.
    json.BeginArray();
    json.Unsigned(0);
    json.Bool(false);
    json.Null();
    json.End();
    // The same value is placed here inside a list and below directly under a key, at different
    // depths, so its lines have to be indented from where it stands and not from the margin.
    json.Value(deep);
    json.String("µ");
    json.End();
    json.Key("deep").Value(deep);
    json.End();
    // Holds even though the outermost object has just been closed: closing it does not write
    // anything out.
    EXPECT_EQ(out.str(), "") << "written before the stream was flushed";
  }
  const ordered_json expected = {{"empty object", ordered_json::object()},
                                 {"empty list", ordered_json::array()},
                                 {"list", {{0, false, nullptr}, deep, "µ"}},
                                 {"deep", deep}};
  EXPECT_EQ(out.str(), expected.dump(2));
}

}  // namespace
