// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/help.h"

#include "calc/code_constants.h"
#include "calc/design_value.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/cli/options.h"
#include "sheet/input/heights.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

// "wall (1.2), corner (2.0), ..." with the current decimal separator; one decimal at least.
std::string PresetList2001() {
  std::string text;
  for (const calc::ShapePreset& p : calc::ShapePresets()) {
    std::string value = calc::NumberToText(p.value);
    if (value.find(calc::DecimalSeparator()) == std::string::npos) {
      value += std::string(1, calc::DecimalSeparator()) + "0";
    }
    text += (text.empty() ? "" : ", ") + std::string(p.name) + " (" + value + ")";
  }
  return text;
}

// One line per 2012 preset: name, μsl and the zone.
std::string PresetLines2012() {
  std::string text;
  for (const calc::code2012::LocalPreset& p : calc::code2012::LocalPresets()) {
    std::string value = calc::NumberToText(p.value);
    if (value.find(calc::DecimalSeparator()) == std::string::npos) {
      value += std::string(1, calc::DecimalSeparator()) + "0";
    }
    if (p.value > 0) value = "+" + value;
    std::string line = "  " + std::string(p.name);
    line.resize(14, ' ');
    line += value;
    line.resize(21, ' ');
    line += _(p.meaning);
    if (p.needsHeightToDepth) line += " " + std::string(_("(needs --hd; value at H/D <= 0.5)"));
    text += line + "\n";
  }
  return text;
}

// One line (or more) of the help per option: its names, then its help text from the column
// kHelpColumn on, continuation lines indented to that column.
constexpr std::size_t kHelpColumn = 27;

std::string OptionLines(OptionGroup group) {
  std::string text;
  for (const OptionRow& o : OptionTable()) {
    if (o.group != group) continue;
    std::string names = o.shortName != 0 ? std::string("  -") + o.shortName + ", " : "      ";
    names += std::string("--") + o.name;
    if (o.argument != nullptr) names += std::string("=") + _(o.argument);
    const std::size_t width = DisplayWidth(names);
    if (width + 2 <= kHelpColumn) {
      names += std::string(kHelpColumn - width, ' ');
    } else {
      names += "\n" + std::string(kHelpColumn, ' ');
    }
    const std::string help = OptionHelp(o);
    std::string indented;
    for (char ch : help) {
      indented += ch;
      if (ch == '\n') indented += std::string(kHelpColumn, ' ');
    }
    text += names + indented + "\n";
  }
  return text;
}

}  // namespace

std::string HelpText() {
  namespace c12 = calc::code2012;
  const std::string lists = HeightListSeparators();
  const std::string sep(1, calc::DecimalSeparator());
  const std::string listWords = lists.size() > 1
                                    ? std::string(_("\",\" or \";\""))
                                    : std::string(_("\";\" (\",\" is the decimal separator)"));
  std::string text =
      _("Usage: morvane-sheet -c CATEGORY -w W0 -s SHAPE -z HEIGHTS [--code 2001|2012] "
        "[OPTION]...\n"
        "Print a calculation sheet of the characteristic wind load on a building\n"
        "envelope with every intermediate value, one row per height.\n"
        "\n"
        "Options:\n");
  text += OptionLines(OptionGroup::kGeneral);
  text += "\n";
  text += _("With --code 2012 only:\n");
  text += OptionLines(OptionGroup::kCode2012);
  text += "\n";
  text +=
      Fill(_("Shape presets of --code 2001 (μs): {presets}.\n"), {{"presets", PresetList2001()}});
  text += "\n";
  text +=
      _("Local shape coefficients of --code 2012 (μsl, closed rectangular building,\n"
        "flat roof):\n");
  text += PresetLines2012();
  text += "\n";
  text += Fill(
      _("--code 2001 computes wk = βgz·μz·μs·w0 with the envelope formulas of\n"
        "GB 50009-2001; its columns are z (m), μz, μf, βgz, μs, w0 (kN/m²), the load\n"
        "before rounding and wk rounded to 0{sep}001 (kN/m²). --code 2012 computes\n"
        "wk = βgz·(μsl − μsi)·μz·w0 by GB 50009-2012 with the minimums of GB 55001-2021:\n"
        "z held inside [zmin, zG], βgz not less than 1 + {gust}/√μz, w0 not less than\n"
        "{w0min} kN/m². Notes on limits and minimums follow the table. A row whose\n"
        "calculation fails shows the error in place of its values.\n"
        "\n"
        "Numbers are written with the decimal separator of the locale, here \"{sep}\", and\n"
        "may carry an exponent (1E3). Heights in a list are separated by {lists}.\n"
        "\n"
        "Exit status:\n"
        "  0  every row was calculated\n"
        "  1  a row failed, or the output could not be written\n"
        "  2  a bad argument\n"
        "\n"
        "Examples:\n"
        "  morvane-sheet --category B --w0 0{sep}5 --shape windward --height 10:100:10\n"
        "  morvane-sheet --category C --w0 0{sep}45 --zones --building-height 60 --width 40 \\\n"
        "      --depth 30 --member-area 6\n"
        "  morvane-sheet --code 2001 --category C --w0 0{sep}4 --shape wall --height "
        "10:100:10\n"),
      {{"sep", sep},
       {"lists", listWords},
       {"gust", LocalNumber(c12::kGustMinimumNumerator.text)},
       {"w0min", LocalNumber(c12::kLeastBasicPressure.text)}});
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + ProgramVersion() + "\n";
}

}  // namespace sheet
