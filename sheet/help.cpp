// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/help.h"

#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/heights.h"
#include "sheet/i18n.h"
#include "sheet/options.h"
#include "sheet/placeholders.h"

#ifndef MORVANE_VERSION
#define MORVANE_VERSION "unknown"
#endif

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

}  // namespace

std::string HelpText() {
  const std::string lists = HeightListSeparators();
  const std::string sep(1, calc::DecimalSeparator());
  const std::string listWords = lists.size() > 1
                                    ? std::string(_("\",\" or \";\""))
                                    : std::string(_("\";\" (\",\" is the decimal separator)"));
  std::string text = Fill(
      _("Usage: morvane-sheet -c CATEGORY -w W0 -s SHAPE -z HEIGHTS [--code 2001|2012] "
        "[OPTION]...\n"
        "Print a calculation sheet of the characteristic wind load on a building\n"
        "envelope with every intermediate value, one row per height.\n"
        "\n"
        "Options:\n"
        "  -c, --category=CATEGORY  ground roughness category: A, B, C or D (any case)\n"
        "  -w, --w0=NUMBER          basic wind pressure w0 in kN/m²\n"
        "  -s, --shape=SHAPE        shape coefficient: a preset of the code (below) or a\n"
        "                           number\n"
        "  -z, --height=HEIGHTS     heights z in m: one height (50), a list (10{list}20{list}30)\n"
        "                           or a range START:STOP:STEP (10:100:10, STOP\n"
        "                           included); may be repeated; at most {max} rows\n"
        "      --code=CODE          2001 (the default): GB 50009-2001, the window's\n"
        "                           formulas; 2012: GB 50009-2012 with GB 55001-2021\n"
        "      --csv                comma-separated values (RFC 4180, CRLF line ends)\n"
        "      --markdown           a Markdown table\n"
        "      --json               a JSON document\n"
        "      --html=FILE          a calculation report in HTML (- for standard output)\n"
        "      --detail=Z           the height whose numbers the report works through\n"
        "  -h, --help               show this help and exit\n"
        "  -V, --version            show the version and exit\n"
        "\n"
        "With --code 2012 only:\n"
        "      --hd=NUMBER          the building's height-to-depth ratio H/D (for roof-ra)\n"
        "      --area=NUMBER        tributary area A in m² of a member not directly loaded\n"
        "                           by wind: reduces μsl (8.3.4)\n"
        "      --surface=SURFACE    wall or roof, for a number given to --shape with --area\n"
        "      --internal=INTERNAL  internal pressure μsi: closed (the default, ±0{sep}2,\n"
        "                           whichever is worse), none, or a number\n"
        "      --terrain=NUMBER     terrain correction η of μz (default 1{sep}0)\n"
        "      --curtain-wall       a curtain wall: |wk| not less than 1{sep}0 kN/m²\n"),
      {{"list", std::string(1, lists.front())}, {"max", std::to_string(kMaxRows)}, {"sep", sep}});
  text += "\n";
  text +=
      Fill(_("Shape presets of --code 2001 (μs): {presets}.\n"), {{"presets", PresetList2001()}});
  text += "\n";
  text +=
      _("Local shape coefficients of --code 2012 (μsl, closed rectangular building,\n"
        "flat roof):\n");
  text += PresetLines2012();
  text += "\n";
  text +=
      Fill(_("--code 2001 computes wk = βgz·μz·μs·w0 with the envelope formulas of\n"
             "GB 50009-2001; its columns are z (m), μz, μf, βgz, μs, w0 (kN/m²), the load\n"
             "before rounding and wk rounded to 0{sep}001 (kN/m²). --code 2012 computes\n"
             "wk = βgz·(μsl − μsi)·μz·w0 by GB 50009-2012 with the minimums of GB 55001-2021:\n"
             "z held inside [zmin, zG], βgz not less than 1 + 0{sep}7/√μz, w0 not less than\n"
             "0{sep}30 kN/m². Notes on limits and minimums follow the table. A row whose\n"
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
             "  morvane-sheet --category C --w0 0{sep}4 --shape wall --height 10:100:10\n"
             "  morvane-sheet --code 2012 --category B --w0 0{sep}5 --shape windward --height "
             "10:100:10\n"),
           {{"sep", sep}, {"lists", listWords}});
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + MORVANE_VERSION + "\n";
}

}  // namespace sheet
