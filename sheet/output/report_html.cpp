// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/report_html.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "calc/clauses.h"
#include "calc/code_constants.h"
#include "calc/number_text.h"
#include "calc/wind_load_2012.h"
#include "sheet/model/columns.h"
#include "sheet/model/design_basis.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/program.h"
#include "sheet/output/format.h"
#include "sheet/output/report_figures.h"
#include "sheet/output/svg_plot.h"
#include "sheet/output/zone_report.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "sheet/text/xml.h"

namespace sheet {

namespace {

// Between the arguments of min() and max(): ", ", or "; " where the comma is the decimal
// separator, so that "max(0,25; 0,30)" cannot be misread.
std::string ArgumentSeparator() {
  return calc::DecimalSeparator() == ',' ? "; " : ", ";
}

// A negative number in a product or power is put in parentheses.
std::string Factor(const std::string& text) {
  // Looks at the first character only: "-1.4" becomes "(-1.4)", while "1.2" and an empty text stay
  // as they are. Without the parentheses a product would read "0.8 × -1.4".
  return !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}

// For translated text that goes into the page. Where a pattern has placeholders it is escaped
// first and filled afterwards, because the values may be HTML already: escaping the finished text
// would show their tags to the reader.
std::string H(const char* translated) {
  return EscapeXml(translated);
}

// The basic wind pressure calculated with, after its minimum: its subscript in the user's
// language.
std::string W0Used() {
  // Returns HTML with the translated subscript already escaped, so the result must go out without
  // another EscapeXml.
  return "w<sub>" + EscapeXml(_("0,used")) + "</sub>";
}

// Written into the style element as it is. The class names have to match those the functions below
// write: "n" and "t" for cells, "failed" for rows, "blank" for room to write. PageStyle adds the
// rules that depend on the project.
const char kStyle[] = R"(
body { font-family: "Noto Sans CJK SC", "Noto Sans", "WenQuanYi Zen Hei", sans-serif;
       font-size: 10.5pt; color: #000; margin: 2em auto; max-width: 60em; line-height: 1.45; }
h1 { font-size: 17pt; margin: 0 0 0.4em 0; text-align: center; }
h2 { font-size: 13pt; margin: 1.4em 0 0.5em 0; border-bottom: 1px solid #999; }
table { border-collapse: collapse; }
table.title-block, table.sign-off, table.codes { width: 100%; margin: 0.3em 0 0.8em 0; }
table.title-block th, table.title-block td, table.sign-off th, table.sign-off td,
table.codes th, table.codes td { border: 1px solid #666; padding: 0.3em 0.5em; text-align: left; }
table.title-block th, table.sign-off th, table.codes th { background: #eee; font-weight: 600;
                                                          white-space: nowrap; width: 1%; }
table.codes th { width: auto; }
table.codes td.code { white-space: nowrap; }
table.sign-off td { height: 1.8em; min-width: 8em; }
table.inputs th { text-align: left; font-weight: normal; color: #333; padding: 0.15em 1.2em 0.15em 0;
                  vertical-align: top; }
table.inputs td { padding: 0.15em 0; }
table.rows { font-size: 9pt; width: 100%; }
table.rows th, table.rows td { border: 1px solid #bbb; padding: 0.2em 0.35em; }
table.rows th { background: #eee; font-weight: 600; }
table.rows td.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.rows td.t, table.rows td.notes { text-align: left; }
table.rows tr.failed td { background: #fdecea; }
.formula { font-family: "Noto Serif CJK SC", "Noto Serif", serif; }
ol.formulas li, ul.worked li { margin: 0.25em 0; }
.symbol { font-style: italic; }
figure { margin: 1em 0; }
figure svg { max-width: 100%; height: auto; }
div.to-scale { max-width: 100%; }
figure.key-plan svg { max-width: 30em; }
figcaption, p.failed-rows { font-size: 9.5pt; color: #333; }
ol.notes { font-size: 9.5pt; }
@media print {
  /* The page clips at its content box: the outer border of a table as wide as the page would
     lose its outer half there, so the body keeps a hair's width inside. */
  body { margin: 0; padding: 0 1pt; max-width: none; font-size: 10pt; }
  table.rows { font-size: 8pt; table-layout: auto; max-width: 100%; }
  table.rows th { overflow-wrap: anywhere; }
  header, table.sign-off { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; }
  tr, td, th { break-inside: avoid; page-break-inside: avoid; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  figure { break-inside: avoid; page-break-inside: avoid; }
  section.plots { break-before: page; page-break-before: always; }
  figure svg { width: 100%; max-height: 120mm; }
  /* A direction's drawings two by two on one page. */
  div.drawings { display: grid; grid-template-columns: 1fr 1fr; column-gap: 6mm;
                 break-inside: avoid; page-break-inside: avoid; break-before: page;
                 page-break-before: always; }
  div.drawings h3 { grid-column: 1 / -1; margin: 0 0 0.3em 0; }
  div.drawings figure { margin: 0.3em 0; }
  /* The zones' heading opens the page of the first direction's drawings. */
  section.zones { break-before: page; page-break-before: always; }
  section.zones > h2 + div.drawings { break-before: auto; page-break-before: auto; }
  div.drawings figure svg { max-height: none; }
  div.drawings div.to-scale svg { width: 100%; height: auto; }
  figure.key-plan svg { width: 100mm; max-height: 70mm; }
}
)";

// A CSS string of any text: every byte that could end the string, the rule or the style
// element is escaped; UTF-8 beyond ASCII stays as it is.
std::string CssString(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string css = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are tested first, so characters of several bytes pass whole and isalnum
    // decides on ASCII alone.
    if (byte >= 0x80 || std::isalnum(byte) || c == ' ' || c == '-' || c == '.' || c == ',' ||
        c == ':' || c == '_') {
      css += c;
    } else if (byte == 0) {
      // CSS does not allow an escape for the character zero, so the replacement character U+FFFD
      // is written in its place.
      css += "\\fffd ";
    } else {
      // A backslash, two hex digits and a space that ends the escape. A quotation mark (0x22)
      // between a and b becomes a\22 b; without the space the b would be read as a third hex
      // digit. The less-than sign becomes \3c, so no text can close the style element.
      css += '\\';
      css += kHex[byte >> 4];
      css += kHex[byte & 0xF];
      css += ' ';
    }
  }
  return css + "\"";
}

// "Page {page} of {pages}" as a CSS content of strings and page counters.
std::string PageNumberContent() {
  // The pattern is translated, so the counters may come in another order or with other words
  // around them; it is therefore scanned rather than assembled. The English one gives "Page "
  // counter(page) " of " counter(pages).
  const std::string pattern = _("Page {page} of {pages}");
  std::string content;
  std::string text;
  for (std::size_t i = 0; i < pattern.size();) {
    // The closing brace is part of both comparisons, so {page} does not match the start of
    // {pages}.
    const char* counter = pattern.compare(i, 7, "{pages}") == 0  ? "pages"
                          : pattern.compare(i, 6, "{page}") == 0 ? "page"
                                                                 : nullptr;
    if (counter == nullptr) {
      text += pattern[i++];
      continue;
    }
    // The text gathered so far becomes one string before the counter, and is left out when two
    // counters meet or the pattern starts with one.
    if (!text.empty()) content += CssString(text) + " ";
    text.clear();
    content += std::string("counter(") + counter + ") ";
    // Skips the name and its two braces: 4 + 2 = 6 characters for {page}.
    i += std::string(counter).size() + 2;
  }
  if (!text.empty()) content += CssString(text);
  // A counter leaves a space behind it, which is dropped when the pattern ends with one.
  if (!content.empty() && content.back() == ' ') content.pop_back();
  return content;
}

// The printed page: A4, the project and the report's title at the top of every page, the page
// number at the bottom. Chromium prints its own header and footer (date, file path) only on a
// page without margin boxes, so these take their place.
std::string PageStyle(const Project& project, const std::string& title) {
  // The project's name and the title go through CssString and not EscapeXml: inside a style
  // element, HTML entities are not decoded and would be printed literally.
  std::string css = "@page {\n  size: A4;\n  margin: 18mm 12mm 16mm 12mm;\n";
  css += "  @top-left { content: " + CssString(project.name) +
         "; font-size: 8.5pt; color: #333; vertical-align: bottom; }\n";
  css += "  @top-right { content: " + CssString(title) +
         "; font-size: 8.5pt; color: #333; vertical-align: bottom; }\n";
  css += "  @bottom-center { content: " + PageNumberContent() + "; font-size: 8.5pt; }\n}\n";
  return css;
}

// A cell of the title block or the sign-off table: the text, or room to write it by hand.
std::string FilledOrBlank(const std::string& text) {
  return text.empty() ? std::string("<td class=\"blank\"></td>")
                      : "<td>" + EscapeXml(text) + "</td>";
}

// The title block of a calculation report (计算书): the project's texts of the title block
// (project, location), the code, date and program, then the sign-off table with a line to sign
// for each of its texts (designer, checker, approver).
void WriteTitleBlock(std::ostream& out, const Sheet& sheet, const ReportInfo& info,
                     const std::string& title) {
  const Project& project = sheet.inputs.project;
  out << "<header>\n<h1>" << EscapeXml(title) << "</h1>\n<table class=\"title-block\">\n";
  // The project's texts are gone through twice, here for the title block and below for the
  // sign-off table. Each pass skips texts meant for another place and keeps the project's order.
  for (const TitleText& text : project.texts) {
    if (text.place != TitlePlace::kTitleBlock) continue;
    out << "<tr><th>" << H(_(text.heading)) << "</th>" << FilledOrBlank(text.text) << "</tr>\n";
  }
  out << "<tr><th>" << H(_("Code")) << "</th><td>" << EscapeXml(CodeTitle(sheet.inputs.code))
      << "</td></tr>\n"
      << "<tr><th>" << H(_("Date")) << "</th><td>" << EscapeXml(info.date) << "</td></tr>\n"
      << "<tr><th>" << H(_("Program")) << "</th><td>" << kProgramName << " "
      << EscapeXml(info.version) << "</td></tr>\n</table>\n";
  out << "<table class=\"sign-off\">\n<tr><th></th><th>" << H(_("Name")) << "</th><th>"
      << H(_("Signature")) << "</th><th>" << H(_("Date")) << "</th></tr>\n";
  for (const TitleText& text : project.texts) {
    if (text.place != TitlePlace::kSignOff) continue;
    // The two empty cells stand under "Signature" and "Date" and are left to be filled in by hand.
    out << "<tr><th>" << H(_(text.heading)) << "</th>" << FilledOrBlank(text.text)
        << "<td class=\"blank\"></td><td class=\"blank\"></td></tr>\n";
  }
  out << "</table>\n</header>\n";
}

// The codes the calculation used, each with number, title and edition.
void WriteDesignBasis(std::ostream& out, const Sheet& sheet) {
  out << "<section class=\"design-basis\" id=\"design-basis\">\n<h2>" << H(_("Design basis"))
      << "</h2>\n<table class=\"codes\">\n<tr><th>" << H(_("Number")) << "</th><th>"
      << H(_("Title")) << "</th><th>" << H(_("Edition")) << "</th></tr>\n";
  for (const CodeDocument& code : DesignBasis(sheet.inputs)) {
    // The English catalogue keeps the code's own title beside the English one.
    const std::string title = Fill(_("{title} ({original})"),
                                   {{"title", _(code.title)}, {"original", code.chineseTitle}});
    std::string edition = Fill(_("{year} edition"), {{"year", code.edition}});
    // Wraps the text already made, so a translation can place the remark freely: "2001 edition"
    // becomes "2001 edition, superseded".
    if (code.superseded) edition = Fill(_("{edition}, superseded"), {{"edition", edition}});
    out << "<tr><td class=\"code\">" << EscapeXml(code.number) << "</td><td>" << EscapeXml(title)
        << "</td><td class=\"code\">" << EscapeXml(edition) << "</td></tr>\n";
  }
  out << "</table>\n</section>\n";
}

void WriteInputs(std::ostream& out, const Sheet& sheet) {
  out << "<section class=\"inputs\" id=\"inputs\">\n<h2>" << H(_("Inputs"))
      << "</h2>\n<table class=\"inputs\">\n";
  for (const InputLine& line : InputLines(sheet.inputs)) {
    out << "<tr><th>" << EscapeXml(line.label) << "</th><td>" << EscapeXml(line.value)
        << "</td></tr>\n";
  }
  out << "</table>\n</section>\n";
}

void WriteFormulas(std::ostream& out, const Sheet& sheet) {
  namespace c12 = calc::code2012;
  using calc::Clause;
  out << "<section class=\"formulas\" id=\"formulas\">\n<h2>" << H(_("Formulas"))
      << "</h2>\n<ol class=\"formulas\">\n";
  // `what` is plain text and is escaped here, but `formula` is HTML and goes out as it is. Whoever
  // passes text of the user inside a formula has to escape it first, as is done for γw below.
  auto item = [&out](const std::string& what, const std::string& formula) {
    out << "<li>"
        << Fill(H(_("{what}: {formula}")),
                {{"what", EscapeXml(what)},
                 {"formula", "<span class=\"formula\">" + formula + "</span>"}})
        << "</li>\n";
  };
  const std::string category(1, CategoryLetter(sheet.inputs.category));
  // The 2001 code has its own formulas and constants. This branch closes the list and the section
  // itself and returns, so tags opened above have to be closed both here and at the end of the
  // function.
  if (sheet.inputs.code == Code::k2001) {
    item(_("Height variation coefficient of the wind pressure"),
         "μ<sub>z</sub> = C · (z / 10)<sup>a</sup>");
    item(_("Fluctuation coefficient"), "μ<sub>f</sub> = D · (z / 10)<sup>b</sup>");
    item(_("Gust coefficient"), "β<sub>gz</sub> = K · (1 + 2 μ<sub>f</sub>)");
    item(_("Characteristic wind load, rounded to 0.001 kN/m²"),
         "w<sub>k</sub> = β<sub>gz</sub> · μ<sub>z</sub> · μ<sub>s</sub> · w<sub>0</sub>");
    const calc::code2001::CategoryCodeConstants& k =
        calc::code2001::CodeConstantsFor(sheet.inputs.category);
    out << "</ol>\n<p>"
        << Fill(H(_("Constants of category {category}: C = {c}, a = {a}, D = {d}, b = {b}, "
                    "K = {k}.")),
                {{"category", category},
                 {"c", LocalNumber(k.c.text)},
                 {"a", LocalNumber(k.a.text)},
                 {"d", LocalNumber(k.d.text)},
                 {"b", LocalNumber(k.b.text)},
                 {"k", LocalNumber(k.k.text)}})
        << "</p>\n</section>\n";
    return;
  }
  // Holds the height between two limits: if they were 10 m and 350 m, z = 5 m would be calculated
  // as 10 m and z = 400 m as 350 m.
  item(Fill(_("Height held inside the limits of the category, by {clause}"),
            {{"clause", ClauseText(Clause::kHeightVariation)}}),
       "z<sub>c</sub> = min(max(z, z<sub>min</sub>), z<sub>G</sub>)");
  item(Fill(_("Height variation coefficient of the wind pressure by {clause}, η by {terrain}"),
            {{"clause", ClauseText(Clause::kHeightVariation)},
             {"terrain", ClauseText(Clause::kTerrainCorrection)}}),
       "μ<sub>z</sub> = η · " + std::string(c12::kReferenceHeightFactor.text) + "<sup>" +
           c12::kReferenceHeightExponent.text +
           "</sup> · (z<sub>c</sub> / z<sub>G</sub>)<sup>2α</sup>");
  item(Fill(_("Gust factor by {clause}, not less than the minimum of {minimum}"),
            {{"clause", ClauseText(Clause::kGustFactor)},
             {"minimum", ReferenceText(Clause::kGeneralGustMinimum)}}),
       "β<sub>gz</sub> = max(1 + 2 g I<sub>10</sub> (z<sub>c</sub> / 10)<sup>−α</sup>, 1 + " +
           std::string(c12::kGustMinimumNumerator.text) +
           " / √μ<sub>z</sub>), g = " + c12::kPeakFactor.text);
  // The starting value of the interpolation, needed twice in the next formula.
  const std::string atOne = std::string("μ<sub>sl</sub>(") + c12::kAreaWithoutReduction.text + ")";
  // A straight line over lg A. Where lg A is 0 the bracket drops out and the first value remains;
  // where lg A equals the divisor the whole difference is added, which gives the fully reduced
  // value.
  item(Fill(_("Local shape coefficient with the area reduction ({clause}, {reduction})"),
            {{"clause", ClauseText(Clause::kLocalShape)},
             {"reduction", ClauseText(Clause::kAreaReduction)}}),
       "μ<sub>sl</sub>(A) = " + atOne + " + [μ<sub>sl</sub>(" + c12::kAreaOfFullReduction.text +
           ") − " + atOne + "] · lg A / " + c12::kLgOfFullReductionArea.text);
  item(Fill(_("Net coefficient with the internal pressure ({clause})"),
            {{"clause", ClauseText(Clause::kInternalPressure)}}),
       "μ<sub>net</sub> = μ<sub>sl</sub> − μ<sub>si</sub>");
  item(
      Fill(_("Basic wind pressure used ({clause}; {also})"),
           {{"clause", ClauseText(Clause::kBasicPressure)},
            {"also", ReferenceText(Clause::kGeneralBasicPressure)}}),
      W0Used() + " = max(w<sub>0</sub>, " + std::string(c12::kLeastBasicPressure.text) + " kN/m²)");
  item(Fill(_("Characteristic wind load by {clause}, rounded to 0.001 kN/m²"),
            {{"clause", ClauseText(Clause::kCharacteristicLoad)}}),
       "w<sub>k</sub> = β<sub>gz</sub> · μ<sub>net</sub> · μ<sub>z</sub> · " + W0Used());
  // A γw other than the codes' own is the user's: no clause is cited for it (a note says so).
  const bool codesGamma = sheet.code2012.gamma.hundredths == c12::kPartialFactorInForce.hundredths;
  // The choice rests on the number in hundredths, while the formula shows γw as the user typed it,
  // escaped because it is the user's text.
  item(codesGamma
           ? Fill(_("Design value ({clause}; {also}), rounded to 0.001 kN/m² half away from zero"),
                  {{"clause", ReferenceText(Clause::kPartialFactor)},
                   {"also", ReferenceText(Clause::kGeneralPartialFactor)}})
           : _("Design value with the partial factor given, rounded to 0.001 kN/m² half away "
               "from zero"),
       "w<sub>d</sub> = γ<sub>w</sub> · w<sub>k</sub>, γ<sub>w</sub> = " +
           EscapeXml(sheet.inputs.gammaText));
  out << "</ol>\n";
  const c12::CategoryCodeConstants& k = c12::CodeConstantsFor(sheet.inputs.category);
  out << "<p>"
      << Fill(H(_("Constants of category {category}: α = {alpha}, zG = {zg} m, zmin = {zmin} m, "
                  "I10 = {i10}.")),
              {{"category", category},
               {"alpha", LocalNumber(k.alpha.text)},
               {"zg", LocalNumber(k.gradientHeight.text)},
               {"zmin", LocalNumber(k.minimumHeight.text)},
               {"i10", LocalNumber(k.turbulence.text)}})
      << "</p>\n</section>\n";
}

}  // namespace

// Writes the steps of one 2012 row, each with its numbers put in. Nothing is calculated here: the
// values come from the row, so the steps cannot give results other than the row's. The row must
// not have failed; WriteWorkedRow checks that before it calls. `areaText` must hold a value when
// the row's `areaReduced` is set, since it is dereferenced there.
void WriteWorkedSteps2012(std::ostream& out, const Sheet& sheet, const Row& row,
                          const std::optional<std::string>& areaText) {
  // Uses the same Shown as the cells of WriteTable, so a value reads alike in the steps and in the
  // table.
  auto v = [&row](const Column& column) { return EscapeXml(column.Shown(row)); };
  using namespace columns;
  const std::string z = v(kZ);
  out << "<ul class=\"worked formula\">\n";
  auto li = [&out](const std::string& html) { out << "<li>" << html << "</li>\n"; };
  const std::string wkLine = "w<sub>k</sub> = " + v(kWk) + " kN/m²";
  namespace c12 = calc::code2012;
  const c12::CategoryCodeConstants& k = c12::CodeConstantsFor(sheet.inputs.category);
  const std::string alpha = LocalNumber(k.alpha.text);
  const std::string zg = LocalNumber(k.gradientHeight.text);
  // Three sources for η: the row's calculated value when a hill is given, else the terrain factor
  // as the user typed it, else the default. The hill is asked first, so it wins when both are
  // given.
  const std::string eta = sheet.inputs.hillText      ? v(kEta)
                          : sheet.inputs.terrainText ? EscapeXml(*sheet.inputs.terrainText)
                                                     : LocalNumber(c12::kDefaultTerrain.text);
  const std::string comma = ArgumentSeparator();
  // The inner max lifts z to the lower limit and the outer min holds it at the upper one.
  li("z<sub>c</sub> = min(max(" + z + comma + LocalNumber(k.minimumHeight.text) + ")" + comma + zg +
     ") = " + v(kZc) + " m");
  li("μ<sub>z</sub> = " + eta + " × " + LocalNumber(c12::kReferenceHeightFactor.text) + "<sup>" +
     LocalNumber(c12::kReferenceHeightExponent.text) + "</sup> × (" + v(kZc) + " / " + zg +
     ")<sup>2 × " + alpha + "</sup> = " + v(kMuZ));
  const RowValues& values = row.values;
  // For values that are taken from the row without a column; the display rule sets their digits.
  auto q = [](const Quantity& x, DisplayRule rule) { return EscapeXml(Displayed(x.text, rule)); };
  // Empty when the row has no rule to name; the parentheses at the end of the next line are then
  // left out too.
  const std::string rule = v(kBetaGzRule);
  // Shown in two stages: first both arguments as formulas with the numbers put in, then their two
  // results with four decimals, so the reader sees which one is the larger.
  li("β<sub>gz</sub> = max(1 + 2 × " + LocalNumber(c12::kPeakFactor.text) + " × " +
     LocalNumber(k.turbulence.text) + " × (" + v(kZc) + " / 10)<sup>−" + alpha + "</sup>" + comma +
     "1 + " + LocalNumber(c12::kGustMinimumNumerator.text) + " / √" + v(kMuZ) + ") = max(" +
     q(values.betagzFactor, DisplayRule::kFixed4) + comma +
     q(values.betagzMinimum, DisplayRule::kFixed4) + ") = " + v(kBetaGz) +
     (rule.empty() ? "" : " (" + rule + ")"));
  // The remark is written only when the minimum is above the factor and is also the value the row
  // ended with. Where βgz equals something else, it would be untrue that the minimum governs.
  if (values.betagzMinimum.number > values.betagzFactor.number &&
      values.betagz.number == values.betagzMinimum.number) {
    li(EscapeXml(Fill(_("βgz here is larger than {table} gives: the table holds the gust "
                        "factor formula alone, and the minimum of {minimum} governs"),
                      {{"table", TableText(calc::Clause::kGustFactor)},
                       {"minimum", ReferenceText(calc::Clause::kGeneralGustMinimum)}})));
  }
  // Three cases follow: a coefficient reduced for its area, an area given without a reduction, and
  // no area at all. In the first, the values at both ends of the interpolation are shown before
  // the result.
  if (values.areaReduced) {
    const std::string at1 = "μ<sub>sl</sub>(" + LocalNumber(c12::kAreaWithoutReduction.text) + ")";
    const std::string at25 = "μ<sub>sl</sub>(" + LocalNumber(c12::kAreaOfFullReduction.text) + ")";
    li(at1 + " = " + v(kMuSl));
    li(at25 + " = " + q(values.reductionFactor, DisplayRule::kAsTyped) + " × " + Factor(v(kMuSl)) +
       " = " + q(values.muslAt25, DisplayRule::kFixed4));
    // Above zero the value lies on the line between the two ends and the interpolation is written
    // out. Otherwise the row takes the fully reduced value directly, so no logarithm is shown.
    if (values.lgArea.number > 0.0) {
      li("lg A = lg " + EscapeXml(*areaText) + " = " + q(values.lgArea, DisplayRule::kFixed4));
      // With μsl = -1.4 and a reduction factor of 0.8 the far end is -1.12. If lg A were 0.7 and
      // the divisor 1.4, the line would read -1.4 + (-1.12 - (-1.4)) × 0.7 / 1.4 = -1.26. The
      // subtracted value goes through Factor, as two minus signs would otherwise meet.
      li("μ<sub>sl</sub>(A) = " + at1 + " + [" + at25 + " − " + at1 + "] · lg A / " +
         LocalNumber(c12::kLgOfFullReductionArea.text) + " = " + v(kMuSl) + " + (" +
         q(values.muslAt25, DisplayRule::kFixed4) + " − " + Factor(v(kMuSl)) + ") × " +
         q(values.lgArea, DisplayRule::kFixed4) + " / " +
         LocalNumber(c12::kLgOfFullReductionArea.text) + " = " + v(kMuSlArea));
    } else {
      li("μ<sub>sl</sub>(A = " + EscapeXml(*areaText) + " m²) = " + at25 + " = " + v(kMuSlArea));
    }
  } else if (areaText) {
    // The area changed nothing here, so the coefficient before it is added in parentheses for
    // comparison.
    li("μ<sub>sl</sub>(A = " + EscapeXml(*areaText) + " m²) = " + v(kMuSlArea) +
       " (μ<sub>sl</sub> = " + v(kMuSl) + ")");
  } else {
    li("μ<sub>sl</sub> = " + v(kMuSlArea));
  }
  // A negative internal coefficient is put in parentheses because it is subtracted: 1.0 - (-0.2) =
  // 1.2.
  li("μ<sub>net</sub> = " + v(kMuSlArea) + " − " + Factor(v(kMuSi)) + " = " + v(kMuNet));
  li(W0Used() + " = max(" + EscapeXml(sheet.inputs.w0Text) + comma +
     LocalNumber(c12::kLeastBasicPressure.text) + ") = " + v(kW0Used) + " kN/m²");
  // When the minimum replaced the pressure the user typed, a further line shows the change and
  // cites the clauses for it.
  if (values.w0Raised) {
    li("w<sub>0</sub>: " + EscapeXml(sheet.inputs.w0Text) + " → " + v(kW0Used) + " kN/m² (" +
       EscapeXml(ReferenceText(calc::Clause::kBasicPressure)) + "; " +
       EscapeXml(ReferenceText(calc::Clause::kGeneralBasicPressure)) + ")");
  }
  // The product is given as the unrounded load. Rounding, and a minimum where one applies, are
  // shown in the lines after it, so each change of the number can be followed.
  li("w<sub>k</sub> = " + v(kBetaGz) + " × " + Factor(v(kMuNet)) + " × " + v(kMuZ) + " × " +
     v(kW0Used) + " = " + v(kWkUnrounded) + " kN/m²");
  // Goes from the load with three decimals to the final one, which here is the minimum for curtain
  // walls, and cites its clause.
  if (values.curtainWallRaised) {
    li("w<sub>k</sub>: " + q(values.wkUnrounded, DisplayRule::kFixed3) + " → " + v(kWk) +
       " kN/m² (" + EscapeXml(ReferenceText(calc::Clause::kCurtainWallMinimum)) + ")");
  }
  // The final load, after the rounding and any minimum.
  li(wkLine);
  // Starts from the load as shown and not from the unrounded product: with γw = 1.5 and wk =
  // -1.234 it gives -1.851.
  li("w<sub>d</sub> = γ<sub>w</sub> · w<sub>k</sub> = " + EscapeXml(sheet.inputs.gammaText) +
     " × " + Factor(v(kWk)) + " = " + v(kWd) + " kN/m²");
  out << "</ul>\n";
  // The notes are paragraphs, so they come after the list is closed.
  for (const std::string& note : row.notes)
    out << "<p class=\"note\">" << Fill(H(_("Note: {note}")), {{"note", EscapeXml(note)}})
        << "</p>\n";
}

namespace {

// Writes the section that follows one row step by step. The 2012 steps are left to
// WriteWorkedSteps2012, those of the 2001 code are written here. Every way out after the heading
// has to close the section itself.
void WriteWorkedRow(std::ostream& out, const Sheet& sheet, std::size_t index) {
  // An index beyond the rows, as with a sheet that has none, leaves the whole section out, heading
  // included.
  if (index >= sheet.rows.size()) return;
  const Row& row = sheet.rows[index];
  auto v = [&row](const Column& column) { return EscapeXml(column.Shown(row)); };
  using namespace columns;
  const std::string z = v(kZ);
  out << "<section class=\"worked\" id=\"worked\">\n<h2>"
      << Fill(H(_("Worked row: z = {z} m")), {{"z", z}}) << "</h2>\n";
  // A failed row has no results to put into the steps, so only its error is given.
  if (row.Failed()) {
    out << "<p>" << H(_("The calculation of this row failed:")) << " " << EscapeXml(row.error)
        << "</p>\n</section>\n";
    return;
  }
  if (sheet.inputs.code == Code::k2012) {
    WriteWorkedSteps2012(out, sheet, row, sheet.inputs.areaText);
    out << "</section>\n";
    return;
  }
  out << "<ul class=\"worked formula\">\n";
  auto li = [&out](const std::string& html) { out << "<li>" << html << "</li>\n"; };
  const std::string wkLine = "w<sub>k</sub> = " + v(kWk) + " kN/m²";
  const calc::code2001::CategoryCodeConstants& k =
      calc::code2001::CodeConstantsFor(sheet.inputs.category);
  // The relative height, which is the base of both powers below.
  const std::string t = "(" + z + " / 10)";
  li("μ<sub>z</sub> = " + LocalNumber(k.c.text) + " × " + t + "<sup>" + LocalNumber(k.a.text) +
     "</sup> = " + v(kMuZ));
  li("μ<sub>f</sub> = " + LocalNumber(k.d.text) + " × " + t + "<sup>" + LocalNumber(k.b.text) +
     "</sup> = " + v(kMuF));
  li("β<sub>gz</sub> = " + LocalNumber(k.k.text) + " × (1 + 2 × " + v(kMuF) + ") = " + v(kBetaGz));
  // μs is the factor that may be negative, so it alone gets the parentheses. The result is the
  // unrounded load; the rounded one follows on a line of its own.
  li("w<sub>k</sub> = " + v(kBetaGz) + " × " + v(kMuZ) + " × " + Factor(v(kMuS)) + " × " + v(kW0) +
     " = " + v(kWkUnrounded) + " kN/m²");
  li(wkLine);
  out << "</ul>\n";
  for (const std::string& note : row.notes)
    out << "<p class=\"note\">" << Fill(H(_("Note: {note}")), {{"note", EscapeXml(note)}})
        << "</p>\n";
  out << "</section>\n";
}

void WriteTable(std::ostream& out, const Sheet& sheet) {
  // Every distinct note of the rows gets a number, in order of appearance, and is listed once
  // with the heights it applies to.
  const std::vector<RowNote> notes = RowNotes(sheet);
  // Gives the position counted from 1, matching the numbers the browser puts before the items of
  // the list below. It relies on RowNotes returning each note a row has: one that is not found
  // would get a number past the end of the list.
  auto numberOf = [&notes](const std::string& note) {
    std::size_t i = 0;
    while (i < notes.size() && notes[i].note != note) ++i;
    return i + 1;
  };
  out << "<section class=\"table\" id=\"table\">\n<h2>" << H(_("Values over height")) << "</h2>\n"
      << "<table class=\"rows\">\n<thead><tr>";
  for (const Column* column : sheet.columns)
    out << "<th>" << EscapeXml(column->Heading()) << "</th>";
  out << "<th>" << H(_("Notes")) << "</th></tr></thead>\n<tbody>\n";
  for (const Row& row : sheet.rows) {
    std::string refs;
    for (const std::string& note : row.notes) {
      // Several notes of one row are joined, as in "1, 3".
      refs += (refs.empty() ? "" : ", ") + std::to_string(numberOf(note));
    }
    // A failed row keeps its height and its notes; its error fills the columns between them. With
    // 8 columns that is 1 + 7 + 1 = 9 cells, as many as the heading has with "Notes". The height
    // cell takes the place of the first column. The span is held at 1 or more, since 0 would not
    // mean a single cell.
    if (row.Failed()) {
      out << "<tr class=\"failed\"><td class=\"n\">" << EscapeXml(row.values.z.text)
          << "</td><td colspan=\"" << (sheet.columns.size() > 1 ? sheet.columns.size() - 1 : 1)
          << "\">" << EscapeXml(row.error) << "</td><td class=\"notes\">" << refs << "</td></tr>\n";
      continue;
    }
    out << "<tr>";
    for (const Column* column : sheet.columns) {
      // The class sets the alignment in kStyle: numbers to the right with digits of equal width,
      // text to the left.
      out << "<td class=\"" << (column->numeric ? "n" : "t") << "\">"
          << EscapeXml(column->Shown(row)) << "</td>";
    }
    out << "<td class=\"notes\">" << refs << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n";
  // An empty list is left out rather than written without items.
  if (!notes.empty()) {
    out << "<ol class=\"notes\">\n";
    for (const RowNote& note : notes) out << "<li>" << EscapeXml(NoteLine(note)) << "</li>\n";
    out << "</ol>\n";
  }
  for (const std::string& note : sheet.notes)
    out << "<p class=\"note\">" << EscapeXml(note) << "</p>\n";
  out << "</section>\n";
}

void WritePlots(std::ostream& out, const Sheet& sheet) {
  out << "<section class=\"plots\" id=\"plots\">\n<h2>" << H(_("Plots")) << "</h2>\n";
  // The SVG is markup of its own and goes out unescaped.
  for (const Figure& plot : HeightPlots(sheet)) out << "<figure>\n" << plot.svg << "</figure>\n";
  // Gathered first, so that the heading appears only when there is something under it. These are
  // the rows HeightPlots skips, and without the list a gap in a curve would go unexplained.
  std::vector<std::string> failed;
  for (const Row& row : sheet.rows) {
    if (row.Failed()) failed.push_back("z = " + row.values.z.text + " m: " + row.error);
  }
  if (!failed.empty()) {
    out << "<p class=\"failed-rows\">" << H(_("Rows left out of the plots (failed):"))
        << "</p>\n<ul class=\"failed-rows\">\n";
    for (const std::string& f : failed) out << "<li>" << EscapeXml(f) << "</li>\n";
    out << "</ul>\n";
  }
  out << "</section>\n";
}

// YYYY-MM-DD.
std::string DateText(const std::tm& parts) {
  // The date takes 10 characters and the closing zero for years of four digits, which leaves room
  // to spare.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

}  // namespace

// Returns a date in every case. SOURCE_DATE_EPOCH, when usable, fixes it so that the same input
// gives the same report on another day; otherwise it is today. `warning` stays empty unless the
// variable is set but unusable.
std::string ReportDate(std::string& warning) {
  warning.clear();
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch != nullptr) {
    // Only what `date +%s` writes: decimal digits, no sign, no blanks, up to the year 9999.
    const std::string_view digits(epoch);
    // Up to 18 digits fit in a long long, whose largest value has 19, so strtoll below cannot
    // overflow. A variable that is set but empty counts as unusable and leads to the warning.
    bool usable = !digits.empty() && digits.size() <= 18 &&
                  digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (usable) {
      const std::time_t fixed = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
      // tm_year counts from 1900, so the limit is 8099. 253402300799, the last second of 9999 in
      // UTC, is the largest value taken.
      usable = gmtime_r(&fixed, &parts) != nullptr && parts.tm_year <= 9999 - 1900;
    }
    // The fixed date is read in UTC, so it does not depend on the machine's time zone; today's
    // date below is in local time.
    if (usable) return DateText(parts);
    warning = Fill(_("SOURCE_DATE_EPOCH={value} is not a number of seconds since 1970 up to the "
                     "year 9999; the report is dated today"),
                   {{"value", Quoted(digits)}});
  }
  // Overwrites whatever gmtime_r may have put into `parts` for a value that was then refused.
  localtime_r(&now, &parts);
  return DateText(parts);
}

// Draws two charts, the load first and then both coefficients. One pass over the rows fills all
// three curves, so they hold the same heights. With no calculated row the curves stay empty and
// the charts carry the text for that case.
std::vector<Figure> HeightPlots(const Sheet& sheet) {
  plot::Chart load;
  load.title = _("Characteristic wind load over height");
  load.valueAxis = _("wk (kN/m²)");
  load.heightAxis = _("z (m)");
  load.emptyText = _("No calculated row to plot");
  plot::Chart coefficients;
  coefficients.title = _("μz and βgz over height");
  coefficients.valueAxis = _("coefficient");
  coefficients.heightAxis = load.heightAxis;
  coefficients.emptyText = load.emptyText;
  coefficients.height = 320;

  plot::Series wk{"wk", "#1f4e9c", {}};
  plot::Series muz{"μz", "#1f4e9c", {}};
  plot::Series betagz{"βgz", "#c0392b", {}};
  // Set as soon as one plotted row lies outside a limit of the category, and kept from then on.
  bool belowMinimum = false, aboveGradient = false;
  for (const Row& row : sheet.rows) {
    if (row.Failed()) continue;
    const RowValues& v = row.values;
    const double z = v.z.number;
    // The value comes first and the height second: the height is plotted on its own axis.
    wk.points.push_back({v.wk.number, z});
    muz.points.push_back({v.muz.number, z});
    betagz.points.push_back({v.betagz.number, z});
    if (sheet.inputs.code == Code::k2012) {
      const calc::code2012::CategoryCodeConstants& k =
          calc::code2012::CodeConstantsFor(sheet.inputs.category);
      // A row exactly at a limit is not held by it, so it does not bring up the marker.
      belowMinimum = belowMinimum || z < k.minimumHeight.value;
      aboveGradient = aboveGradient || z > k.gradientHeight.value;
    }
  }
  // Added only now because push_back copies the curve; added before the loop, it would have stayed
  // empty.
  load.series.push_back(wk);
  coefficients.series.push_back(muz);
  coefficients.series.push_back(betagz);
  if (sheet.inputs.code == Code::k2012) {
    // The limits are marked where they hold a row's height.
    const calc::code2012::CategoryCodeConstants& k =
        calc::code2012::CodeConstantsFor(sheet.inputs.category);
    std::vector<plot::Marker> markers;
    if (belowMinimum) {
      markers.push_back(
          {k.minimumHeight.value, "zmin = " + LocalNumber(k.minimumHeight.text) + " m"});
    }
    if (aboveGradient) {
      markers.push_back(
          {k.gradientHeight.value, "zG = " + LocalNumber(k.gradientHeight.text) + " m"});
    }
    // Both charts get the same markers, so a limit is marked in both or in neither.
    load.markers = markers;
    coefficients.markers = markers;
  }
  // The captions are left empty, as each chart carries its own title.
  return {{plot::RenderChart(load), {}}, {plot::RenderChart(coefficients), {}}};
}

// Writes the whole page in order, from the head to the closing tags. Title block, design basis,
// inputs and formulas appear in every report; what follows them depends on the sheet.
void WriteHtmlReport(std::ostream& out, const Sheet& sheet, const ReportInfo& info) {
  const std::string title = _("Wind load on the building envelope: calculation report");
  const Project& project = sheet.inputs.project;
  std::string lang = MessageLanguage();
  out << "<!DOCTYPE html>\n<html lang=\"" << EscapeXml(lang)
      << "\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"generator\" content=\"" << kProgramName << " " << EscapeXml(info.version)
      << "\">\n<title>" << EscapeXml(project.name.empty() ? title : project.name + " — " + title)
      << "</title>\n<style>" << kStyle << PageStyle(project, title)
      << "</style>\n</head>\n<body>\n";
  WriteTitleBlock(out, sheet, info, title);
  WriteDesignBasis(out, sheet);
  WriteInputs(out, sheet);
  WriteFormulas(out, sheet);
  // A sheet with a zone summary gets the zones' report in place of the worked row, the table and
  // the plots over height, which describe a sheet of rows.
  if (sheet.summary) {
    WriteZoneSummaryReport(out, sheet);
  } else {
    WriteWorkedRow(out, sheet, info.workedRow);
    WriteTable(out, sheet);
    WritePlots(out, sheet);
  }
  out << "</body>\n</html>\n";
}

}  // namespace sheet
