// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones): a worked building by hand, zones left out, the governing table,
// its bad arguments, and every value against the single-preset sheet of the same zone, case and
// height, both run through the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/cli/options.h"
#include "sheet/model/columns.h"
#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/write.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;
using nlohmann::json;

std::string Join(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += " " + a;
  return text;
}

// Category C, w0 0.45, H 60 m, B 40 m, D 30 m, flat roof, closed, members of 6 m².
const Args kWorkedBuilding = {"-c", "C",       "-w", "0.45",    "--zones", "--building-height",
                              "60", "--width", "40", "--depth", "30",      "--member-area",
                              "6"};

sheet::Sheet SheetOf(const Args& args) {
  return sheet::CalculateSheet(sheet::ParseArguments(args));
}

// Worked by hand: μz(60) = 35^0.30 · (60/450)^0.44 = 1.197274, βgz = 1 + 5 · 0.23 · 6^−0.22 =
// 1.775362 (over 1 + 0.7/√μz = 1.6397); w = βgz · μz · 0.45 = 0.956517 per unit of the net
// coefficient. Closed building: net = μsl ∓ 0.2 by the case. Members of 6 m²: walls reduce
// toward 0.8 μsl, roof zones with |μsl| > 1 toward 0.6 μsl, by lg 6 / 1.4 = 0.555817.
// wd = 1.5 · wk, half away from zero.
struct HandEntry {
  const char* zone;
  const char* loadCase;
  const char* element;
  const char* muslArea;
  const char* wk;
  const char* wd;
};
const HandEntry kHandEntries[] = {
    {"windward", "pressure", "panel", "1", "1.148", "1.722"},
    {"windward", "pressure", "member", "0.888835535659479", "1.041", "1.562"},
    {"Sa", "suction", "panel", "-1.4", "-1.53", "-2.295"},
    {"Sa", "suction", "member", "-1.24436974992327", "-1.382", "-2.073"},
    {"Sb", "suction", "panel", "-1", "-1.148", "-1.722"},
    {"Sb", "suction", "member", "-0.888835535659479", "-1.041", "-1.562"},
    {"leeward", "suction", "panel", "-0.6", "-0.765", "-1.148"},
    {"leeward", "suction", "member", "-0.533301321395688", "-0.701", "-1.052"},
    {"Ra", "suction", "panel", "-2", "-2.104", "-3.156"},
    {"Ra", "suction", "member", "-1.55534214263792", "-1.679", "-2.519"},
    {"Ra", "pressure", "panel", "0", "0.191", "0.287"},
    {"Ra", "pressure", "member", "0", "0.191", "0.287"},
    {"Rb", "suction", "panel", "-1.8", "-1.913", "-2.87"},
    {"Rb", "suction", "member", "-1.39980792837413", "-1.53", "-2.295"},
    {"Rb", "pressure", "panel", "0", "0.191", "0.287"},
    {"Rb", "pressure", "member", "0", "0.191", "0.287"},
    {"Rc", "suction", "panel", "-1.2", "-1.339", "-2.009"},
    {"Rc", "suction", "member", "-0.933205285582751", "-1.084", "-1.626"},
    {"Rc", "pressure", "panel", "0", "0.191", "0.287"},
    {"Rc", "pressure", "member", "0", "0.191", "0.287"},
    {"Rd", "suction", "panel", "-0.6", "-0.765", "-1.148"},
    {"Rd", "suction", "member", "-0.6", "-0.765", "-1.148"},
    {"Rd", "pressure", "panel", "0.2", "0.383", "0.575"},
    {"Rd", "pressure", "member", "0.2", "0.383", "0.575"},
    {"Re", "suction", "panel", "-0.6", "-0.765", "-1.148"},
    {"Re", "suction", "member", "-0.6", "-0.765", "-1.148"},
    {"Re", "pressure", "panel", "0", "0.191", "0.287"},
    {"Re", "pressure", "member", "0", "0.191", "0.287"},
    {"projection", "suction", "panel", "-2", "-1.913", "-2.87"},
    {"projection", "suction", "member", "-2", "-1.913", "-2.87"},
};

// The sizes by hand: E = min(2H, W); Sa E/5, the roof's edge strip E/10 deep with corners E/4
// long, Rc up to L/2, Rd E/10 beyond it.
struct HandSizes {
  const char* direction;
  double edge;
  std::vector<std::pair<const char*, const char*>> sizes;  // zone, "x × y" (m)
};
const HandSizes kHandSizes[] = {
    {"wind_on_b1",
     40,
     {{"windward", "40 × 60"},
      {"Sa", "8 × 60"},
      {"Sb", "22 × 60"},
      {"leeward", "40 × 60"},
      {"Ra", "2 × 10 × 4"},
      {"Rb", "20 × 4"},
      {"Rc", "40 × 11"},
      {"Rd", "40 × 4"},
      {"Re", "40 × 11"},
      {"projection", ""}}},
    {"wind_on_d1",
     30,
     {{"windward", "30 × 60"},
      {"Sa", "6 × 60"},
      {"Sb", "34 × 60"},
      {"leeward", "30 × 60"},
      {"Ra", "2 × 7.5 × 3"},
      {"Rb", "15 × 3"},
      {"Rc", "30 × 17"},
      {"Rd", "30 × 3"},
      {"Re", "30 × 17"},
      {"projection", ""}}},
};

TEST_F(SheetTest, TheWorkedBuildingByHand) {
  const sheet::Sheet sheet = SheetOf(kWorkedBuilding);
  ASSERT_TRUE(sheet.summary);
  EXPECT_TRUE(sheet.rows.empty());
  EXPECT_FALSE(sheet.AnyFailed());
  const sheet::ZoneSummary& s = *sheet.summary;
  // Each direction: the windward wall, Sa and Sb on both side walls, the leeward wall, the roof
  // and the projections. B2 and D2 mirror B1 and D1.
  std::vector<const HandEntry*> perDirection;
  for (const HandEntry& h : kHandEntries) {
    const std::string zone = h.zone;
    if (zone == "Sb" || (zone == "Sa" && std::string(h.element) == "member")) continue;
    if (zone == "Sa") {
      for (int side = 0; side < 2; ++side) {
        for (const HandEntry& w : kHandEntries) {
          if (std::string(w.zone) == "Sa" || std::string(w.zone) == "Sb")
            perDirection.push_back(&w);
        }
      }
      continue;
    }
    perDirection.push_back(&h);
  }
  const char* const directions[] = {"wind_on_b1", "wind_on_d1", "wind_on_b2", "wind_on_d2"};
  ASSERT_EQ(s.entries.size(), 4 * perDirection.size());
  for (std::size_t d = 0; d < 4; ++d) {
    const HandSizes& sizes = kHandSizes[d % 2];
    for (std::size_t i = 0; i < perDirection.size(); ++i) {
      const sheet::SummaryEntry& entry = s.entries[d * perDirection.size() + i];
      const sheet::SummaryCase& e = s.CaseOf(entry);
      const sheet::Row row = s.RowOf(entry);
      const HandEntry& h = *perDirection[i];
      const std::string what =
          std::string(directions[d]) + " " + h.zone + " " + h.loadCase + " " + h.element;
      EXPECT_EQ(sheet::DirectionKey(e.direction), std::string(directions[d])) << what;
      EXPECT_EQ(e.edgeDistance, sizes.edge) << what;
      EXPECT_EQ(calc::code2012::ZoneLabel(e.zone), std::string(h.zone)) << what;
      EXPECT_EQ(sheet::LoadCaseKey(e.loadCase), std::string(h.loadCase)) << what;
      EXPECT_EQ(sheet::ElementKey(e.element), std::string(h.element)) << what;
      EXPECT_EQ(row.values.z.text, "60") << what;
      EXPECT_EQ(row.values.muslArea.text, h.muslArea) << what;
      EXPECT_EQ(row.values.wk.text, h.wk) << what;
      EXPECT_EQ(row.values.wd.text, h.wd) << what;
      bool sized = false;
      for (const auto& [zone, size] : sizes.sizes) {
        if (std::string(zone) == h.zone) {
          EXPECT_EQ(sheet::SizeText(e.rectangles), size) << what;
          sized = true;
        }
      }
      EXPECT_TRUE(sized) << what;
    }
  }
  EXPECT_TRUE(s.zones.directions[0].wallsLeftOut.empty());
  EXPECT_TRUE(s.zones.directions[1].roofCases[0].leftOut.empty());
}

// The governing table of the worked building: each part's largest pressure and most negative
// suction over both directions, panels and members apart. "" for a part without that sign.
struct HandGoverning {
  const char* part;
  const char* element;
  const char* pressure;  // "wk direction zone"
  const char* suction;
};
const HandGoverning kHandGoverning[] = {
    // Each façade: windward with the wind on it, a side wall (Sa) with the wind on a neighbour.
    {"B1", "panel", "1.148 wind_on_b1 windward", "-1.53 wind_on_d1 Sa"},
    {"B1", "member", "1.041 wind_on_b1 windward", "-1.382 wind_on_d1 Sa"},
    {"D1", "panel", "1.148 wind_on_d1 windward", "-1.53 wind_on_b1 Sa"},
    {"D1", "member", "1.041 wind_on_d1 windward", "-1.382 wind_on_b1 Sa"},
    {"B2", "panel", "1.148 wind_on_b2 windward", "-1.53 wind_on_d1 Sa"},
    {"B2", "member", "1.041 wind_on_b2 windward", "-1.382 wind_on_d1 Sa"},
    {"D2", "panel", "1.148 wind_on_d2 windward", "-1.53 wind_on_b1 Sa"},
    {"D2", "member", "1.041 wind_on_d2 windward", "-1.382 wind_on_b1 Sa"},
    {"Ra", "panel", "0.191 wind_on_b1 Ra", "-2.104 wind_on_b1 Ra"},
    {"Ra", "member", "0.191 wind_on_b1 Ra", "-1.679 wind_on_b1 Ra"},
    {"Rb", "panel", "0.191 wind_on_b1 Rb", "-1.913 wind_on_b1 Rb"},
    {"Rb", "member", "0.191 wind_on_b1 Rb", "-1.53 wind_on_b1 Rb"},
    {"Rc", "panel", "0.191 wind_on_b1 Rc", "-1.339 wind_on_b1 Rc"},
    {"Rc", "member", "0.191 wind_on_b1 Rc", "-1.084 wind_on_b1 Rc"},
    {"Rd", "panel", "0.383 wind_on_b1 Rd", "-0.765 wind_on_b1 Rd"},
    {"Rd", "member", "0.383 wind_on_b1 Rd", "-0.765 wind_on_b1 Rd"},
    {"Re", "panel", "0.191 wind_on_b1 Re", "-0.765 wind_on_b1 Re"},
    {"Re", "member", "0.191 wind_on_b1 Re", "-0.765 wind_on_b1 Re"},
    {"projections", "panel", "", "-1.913 wind_on_b1 projection"},
    {"projections", "member", "", "-1.913 wind_on_b1 projection"},
    {"building", "panel", "1.148 wind_on_b1 windward", "-2.104 wind_on_b1 Ra"},
    // Ra's members are reduced below the projections, which take no reduction.
    {"building", "member", "1.041 wind_on_b1 windward", "-1.913 wind_on_b1 projection"},
};

TEST_F(SheetTest, TheGoverningTableOfTheWorkedBuilding) {
  const sheet::Sheet sheet = SheetOf(kWorkedBuilding);
  const sheet::ZoneSummary& s = *sheet.summary;
  auto text = [&s](const std::optional<std::size_t>& index) {
    if (!index) return std::string();
    const sheet::SummaryCase& e = s.CaseOf(s.entries[*index]);
    return s.RowOf(s.entries[*index]).values.wk.text + " " + sheet::DirectionKey(e.direction) +
           " " + calc::code2012::ZoneLabel(e.zone);
  };
  ASSERT_EQ(s.governing.size(), std::size(kHandGoverning));
  for (std::size_t i = 0; i < s.governing.size(); ++i) {
    const sheet::GoverningLine& g = s.governing[i];
    const HandGoverning& h = kHandGoverning[i];
    const std::string what = std::string(h.part) + " " + h.element;
    EXPECT_EQ(sheet::GoverningKey(g), h.part) << what;
    EXPECT_EQ(sheet::ElementKey(g.element), std::string(h.element)) << what;
    EXPECT_EQ(text(g.pressure), h.pressure) << what;
    EXPECT_EQ(text(g.suction), h.suction) << what;
  }
}

TEST_F(SheetTest, ZonesWithoutRoomAreLeftOutAndNoted) {
  // E = min(120, 40) = 40 with the wind on B: E/5 = 8 ≥ D = 5, E/10 = 4 ≥ D/2 = 2.5, and the
  // ridge strip reaches the leeward edge: Sb, Rc and Re are left out. With the wind on D,
  // E = 5: all zones have room.
  const sheet::Sheet sheet = SheetOf({"-c", "C", "-w", "0.45", "--zones", "--building-height", "60",
                                      "--width", "40", "--depth", "5"});
  const sheet::ZoneSummary& s = *sheet.summary;
  std::vector<std::string> onB, onD;
  for (const sheet::SummaryCase& e : s.cases) {
    if (e.direction != calc::code2012::WindDirection::kOnB1 &&
        e.direction != calc::code2012::WindDirection::kOnD1) {
      continue;
    }
    std::vector<std::string>& zones =
        e.direction == calc::code2012::WindDirection::kOnB1 ? onB : onD;
    const std::string label = calc::code2012::ZoneLabel(e.zone);
    if (zones.empty() || zones.back() != label) zones.push_back(label);
  }
  // Sa on each side wall in turn.
  EXPECT_EQ(
      onB, (std::vector<std::string>{"windward", "Sa", "leeward", "Ra", "Rb", "Rd", "projection"}));
  EXPECT_EQ(onD, (std::vector<std::string>{"windward", "Sa", "Sb", "Sa", "Sb", "leeward", "Ra",
                                           "Rb", "Rc", "Rd", "Re", "projection"}));
  // Sa takes the whole side wall (5 m), Rb and Ra the strip to the ridge, Rd the rest.
  auto sizeOnB = [&s](calc::code2012::Zone zone) {
    for (const sheet::SummaryCase& e : s.cases) {
      if (e.direction == calc::code2012::WindDirection::kOnB1 && e.zone == zone) {
        return sheet::SizeText(e.rectangles);
      }
    }
    return std::string("none");
  };
  EXPECT_EQ(sizeOnB(calc::code2012::Zone::kSideEdge), "5 × 60");
  EXPECT_EQ(sizeOnB(calc::code2012::Zone::kRoofB), "20 × 2.5");
  EXPECT_EQ(sizeOnB(calc::code2012::Zone::kRoofD), "40 × 2.5");
  const std::vector<std::string> expected = {
      "wind on B1: Sb is left out: E/5 = 8 m ≥ the side wall's length 5 m; Sa takes the "
      "whole side wall",
      "wind on B1: Rc is left out: E/10 = 4 m ≥ half the roof's depth 2.5 m; Ra and Rb "
      "reach the ridge",
      "wind on B2: Re is left out: the strip Rd, E/10 = 4 m beyond the middle, reaches "
      "the leeward edge; Rd takes the rest of the roof"};
  for (const std::string& note : expected) {
    EXPECT_NE(std::find(s.notes.begin(), s.notes.end(), note), s.notes.end()) << note;
  }
}

TEST_F(SheetTest, TheZoneSummaryTakesTheInternalPressureGiven) {
  Args args = kWorkedBuilding;
  args.insert(args.end(), {"--internal", "none"});
  const sheet::Sheet sheet = SheetOf(args);
  EXPECT_EQ(sheet.inputs.internalText, std::optional<std::string>("none"));
  // μsi 0: the windward panel's net is μsl itself, 1.0 · 0.956517 = 0.957.
  const sheet::Row windward = sheet.summary->RowOf(sheet.summary->entries.front());
  EXPECT_EQ(windward.values.musi.text, "0");
  EXPECT_EQ(windward.values.wk.text, "0.957");
}

TEST_F(SheetTest, BadArgumentsOfTheZoneSummary) {
  struct Case {
    const char* what;
    Args args;
    std::string message;
  };
  const Args base = {"-c", "C", "-w", "0.45", "--zones"};
  auto with = [&base](const Args& extra) {
    Args args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Args hbd = {"--building-height", "60", "--width", "40", "--depth", "30"};
  auto full = [&with, &hbd](const Args& extra) {
    Args args = with(hbd);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Case cases[] = {
      {"without H", with({"--width", "40", "--depth", "30"}),
       "--zones needs --building-height; expected --building-height with the building's height "
       "H in m, up to the roof's highest point, a number such as 60"},
      {"without B", with({"--building-height", "60", "--depth", "30"}),
       "--zones needs --width; expected --width with the plan side B of the building in m, a "
       "number such as 40"},
      {"without D", with({"--building-height", "60", "--width", "40"}),
       "--zones needs --depth; expected --depth with the plan side D of the building in m, a "
       "number such as 30"},
      {"H zero", with({"--building-height", "0", "--width", "40", "--depth", "30"}),
       "--building-height: '0' is not greater than 0; expected the building's height H in m, up "
       "to the roof's highest point, a number such as 60"},
      {"B negative", with({"--building-height", "60", "--width", "-40", "--depth", "30"}),
       "--width: '-40' is not greater than 0; expected the plan side B of the building in m, a "
       "number such as 40"},
      {"with --code 2001", full({"--code", "2001"}),
       "--zones applies to --code 2012 only; this sheet is by --code 2001"},
      {"with --hd", full({"--hd", "2"}), "--zones and --hd cannot be used together"},
      {"with --shape", full({"-s", "windward"}), "--zones and --shape cannot be used together"},
      {"with --sign", full({"--sign", "pressure"}), "--zones and --sign cannot be used together"},
      {"wall height above H", full({"-z", "10,61"}),
       "--height: 61 m is above the building's height H = 60 m; expected wall heights up to H"},
      {"--member-area without --zones",
       {"-c", "C", "-w", "0.45", "-s", "windward", "-z", "10", "--member-area", "6"},
       "--member-area applies with --zones only; expected --zones"},
      {"--width without --zones",
       {"-c", "C", "-w", "0.45", "-s", "windward", "-z", "10", "--width", "6"},
       "--width applies with --zones only; expected --zones, or --opening-at with --wind-on"},
      {"member area zero", full({"--member-area", "0"}),
       "--member-area: '0' is not greater than 0; expected the tributary areas A of the members "
       "in m², up to 8 different numbers greater than 0 such as 2,6,15"},
      {"opening with --internal", full({"--opening", "0.2", "--internal", "none"}),
       "--opening and --internal cannot be used together"},
      // 2H, or the ratio of two sides, leaves the range of numbers: refused before anything is
      // calculated, naming the side at fault.
      {"H whose double overflows",
       with({"--building-height", "1e308", "--width", "40", "--depth", "30", "-z", "10"}),
       "--building-height: '1e308' is too large for the building's zones (Floating point "
       "overflow); expected the building's height H in m, up to the roof's highest point, a "
       "number such as 60"},
      {"a denormal width", with({"--building-height", "60", "--width", "1e-320", "--depth", "30"}),
       "--width: '1e-320' is too small beside the building's other sides for its zones "
       "(Floating point overflow); expected the plan side B of the building in m, a number such "
       "as 40"},
      {"a denormal depth",
       with({"--building-height", "60", "--width", "40", "--depth", "4.9e-324"}),
       "--depth: '4.9e-324' is too small beside the building's other sides for its zones "
       "(Floating point overflow); expected the plan side D of the building in m, a number such "
       "as 30"},
  };
  for (const Case& c : cases) {
    const sheet_test::Result r = sheet_test::RunExecutable(c.args);
    EXPECT_EQ(r.status, 2) << c.what << ":" << Join(c.args);
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, "morvane-sheet: " + c.message +
                         "\nTry 'morvane-sheet --help' for more information.\n")
        << c.what;
  }
}

// The single-preset sheet of an entry of the summary: its preset, the roof it was looked up
// with, the case of a two-valued cell, H/L for Ra, the members' area, its height.
Args SinglePresetOf(const Args& common, const Args& building, const json& entry,
                    const std::string& slope, const std::string& heightToDepth) {
  static const std::vector<std::pair<std::string, std::string>> presets = {
      {"windward", "windward"},
      {"Sa", "side-edge"},
      {"Sb", "side"},
      {"leeward", "leeward"},
      {"projection", "projection"},
      {"Ra", "roof-ra"},
      {"Rb", "roof-rb"},
      {"Rc", "roof-rc"},
      {"Rd", "roof-rd"},
      {"Re", "roof-re"}};
  Args args = common;
  const std::string zone = entry["zone"];
  for (const auto& [label, preset] : presets) {
    if (label == zone) args.insert(args.end(), {"--shape", preset});
  }
  const std::string roof = entry["roof"].is_null() ? "" : std::string(entry["roof"]);
  // Along a double-pitch ridge the roof is the α ≤ 5 column; a single-slope roof with the wind
  // on its low side is a windward slope of the double-pitch table.
  if (roof == "across_ridge" || roof == "against_low_side") {
    args.insert(args.end(), {"--roof", "gable", "--slope", slope});
  } else if (roof == "against_high_side") {
    args.insert(args.end(), {"--roof", "mono", "--slope", slope});
  } else if (roof == "along_ridge") {
    args.insert(args.end(), {"--roof", "flat"});
  }
  if (zone == "Ra" && roof != "against_high_side") args.insert(args.end(), {"--hd", heightToDepth});
  if (entry["two_valued"]) args.insert(args.end(), {"--sign", std::string(entry["case"])});
  if (entry["element"] == "member") {
    args.insert(args.end(), {"--area", std::string(entry["area_text"])});
  }
  // An opening in a named façade: the wind's façade and the building (the direction's key ends
  // with the façade's name).
  if (std::find(common.begin(), common.end(), "--opening-at") != common.end()) {
    std::string facade = std::string(entry["direction"]).substr(std::string("wind_on_").size());
    for (char& c : facade) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    args.insert(args.end(), {"--wind-on", facade});
    args.insert(args.end(), building.begin(), building.end());
  }
  args.insert(args.end(), {"-z", std::string(entry["values"]["z"]["text"]), "--json"});
  return args;
}

TEST_F(SheetTest, EveryValueOfTheSummaryIsTheSinglePresetSheets) {
  struct Building {
    const char* what;
    Args common;  // category, w0 and the options both modes share
    Args building;
    std::string slope;
    std::string hdOnB, hdOnD;  // H/L of each direction, as typed for --hd
    std::string memberArea;
  };
  const Building buildings[] = {
      {"the worked building, walls at three heights",
       {"-c", "C", "-w", "0.45"},
       {"--building-height", "60", "--width", "40", "--depth", "30", "--member-area", "6", "-z",
        "10,30,60"},
       "",
       "2",
       "1.5",
       "6"},
      {"a gable roof of 20 degrees, a dominant opening near a corner of D2, γw 1.4",
       {"-c", "B", "-w", "0.35", "--opening", "0.2", "--opening-at", "D2", "--opening-from", "2",
        "--gamma", "1.4"},
       {"--building-height", "12", "--width", "48", "--depth", "16", "--roof", "gable", "--slope",
        "20", "--member-area", "3,30"},
       "20",
       "0.75",
       "0.25",
       "3"},
      {"a single-slope roof of 15 degrees on a hill, an opening in a wall not named",
       {"-c", "A", "-w", "0.5", "--hill", "peak", "--hill-height", "40", "--hill-slope", "0.2",
        "--opening", "0.35"},
       {"--building-height", "9", "--width", "20", "--depth", "12", "--roof", "mono", "--slope",
        "15", "--member-area", "10", "-z", "4,9"},
       "15",
       "0.75",
       "0.45",
       "10"},
  };
  const std::vector<const sheet::Column*>& columns = sheet::ColumnsOf(sheet::Code::k2012);
  for (const Building& b : buildings) {
    Args args = b.common;
    args.push_back("--zones");
    args.insert(args.end(), b.building.begin(), b.building.end());
    args.push_back("--json");
    const sheet_test::Result summary = sheet_test::RunExecutable(args);
    ASSERT_EQ(summary.status, 0) << b.what << summary.err;
    const json doc = json::parse(summary.out);
    const json& entries = doc["summary"]["entries"];
    ASSERT_GT(entries.size(), 0u) << b.what;
    for (const json& entry : entries) {
      const bool onB = entry["direction"] == "wind_on_b1" || entry["direction"] == "wind_on_b2";
      Args building;
      for (std::size_t i = 0; i < 6; ++i) building.push_back(b.building[i]);
      const Args single =
          SinglePresetOf(b.common, building, entry, b.slope, onB ? b.hdOnB : b.hdOnD);
      const sheet_test::Result r = sheet_test::RunExecutable(single);
      ASSERT_EQ(r.status, 0) << b.what << ":" << Join(single) << "\n" << r.err;
      const json row = json::parse(r.out)["rows"][0]["values"];
      for (const sheet::Column* column : columns) {
        EXPECT_EQ(entry["values"][column->key]["text"], row[column->key]["text"])
            << b.what << ": " << column->key << " of" << Join(single);
      }
    }
  }
}

}  // namespace

// The design window writes each new summary over the one it shows: the summary written over
// another building's (more or fewer entries, with or without members, an opening, a hill, failed
// rows, the curtain-wall minimum) is the summary made afresh, in every output that gives it.
// A number exactly, as a hexadecimal float.
std::string Exactly(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// A row in full, numbers exactly: two rows are the same row when these are equal.
std::string RowText(const sheet::Row& row) {
  const auto number = Exactly;
  const sheet::RowValues& v = row.values;
  std::string text = row.error + "|" + row.errorCode + "|";
  for (const sheet::Quantity* q : {&v.z,
                                   &v.zc,
                                   &v.eta,
                                   &v.muz,
                                   &v.muf,
                                   &v.betagz,
                                   &v.betagzRule,
                                   &v.mus,
                                   &v.musl,
                                   &v.muslArea,
                                   &v.musi,
                                   &v.net,
                                   &v.w0,
                                   &v.w0Used,
                                   &v.wkUnrounded,
                                   &v.wk,
                                   &v.wd,
                                   &v.betagzFactor,
                                   &v.betagzMinimum,
                                   &v.muslAt25,
                                   &v.reductionFactor,
                                   &v.lgArea}) {
    text += q->text + "=" + number(q->number) + ";";
  }
  text += std::to_string(v.areaReduced) + std::to_string(v.w0Raised) +
          std::to_string(v.curtainWallRaised);
  for (const std::string& note : row.notes) text += "|" + note;
  return text;
}

// Each entry's row, written when asked, one at a time or in a walk, is the row the one-zone
// calculation gives for its case and height: every value, text and note, and each failure (of
// the height, of the load, of the design value) with its message and code. The load the
// summary keeps, and whether the entry failed, agree with that row.
TEST_F(SheetTest, EachSummaryRowIsTheOneZoneRowFailuresIncluded) {
  struct Building {
    const char* what;
    Args args;
    std::vector<std::string> codes;  // the failures' codes that must be among the rows
    bool anyCalculated = true;       // some row has a load
  };
  const Building buildings[] = {
      {"the worked building", kWorkedBuilding, {}, true},
      {"heights held at zmin, whose loads are one, beside heights above it",
       {"-c", "D", "-w", "0.5", "--zones", "--building-height", "40", "--width", "20", "--depth",
        "10", "--member-area", "2,30", "-z", "2;5;10;35;12"},
       {},
       true},
      {"a curtain wall's minimum with the sign of each case, nets of 0 among them",
       {"-c", "B", "-w", "0.5", "--zones", "--building-height", "10", "--width", "30", "--depth",
        "20", "--roof", "gable", "--slope", "60", "--internal", "none", "--curtain-wall"},
       {},
       true},
      {"heights below ground on a hill, a curtain wall",
       {"-c",      "A",
        "-w",      "0.35",
        "--zones", "--building-height",
        "12",      "--width",
        "30",      "--depth",
        "12",      "--hill",
        "peak",    "--hill-height",
        "50",      "--hill-slope",
        "0.2",     "--curtain-wall",
        "-z",      "-2;0;4;8"},
       {"height-not-positive"},
       true},
      {"a w0 whose loads leave the design value's range in some zones only",
       {"-c", "B", "-w", "1e14", "--zones", "--building-height", "10", "--width", "10", "--depth",
        "10", "--member-area", "6", "-z", "-1;5"},
       {"height-not-positive", "overflow"},
       true},
      {"a w0 whose loads cannot be rounded or have no design value",
       {"-c", "B", "-w", "2e16", "--zones", "--building-height", "10", "--width", "10", "--depth",
        "10", "--roof", "gable", "--slope", "30"},
       {"invalid-operation", "overflow"},
       false},
  };
  for (const Building& b : buildings) {
    const sheet::Options request = sheet::ParseArguments(b.args);
    const sheet::Sheet sheet = sheet::CalculateSheet(request);
    ASSERT_NE(sheet.summary, nullptr) << b.what;
    const sheet::ZoneSummary& s = *sheet.summary;
    sheet::SummaryRows walk(s);
    std::vector<std::string> codes;
    bool calculated = false;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
      const sheet::SummaryEntry& e = s.entries[i];
      const sheet::Row expected =
          sheet::CalculateRow2012(request, s.CaseOf(e).zoneCase, s.HeightOf(e));
      const std::string what = std::string(b.what) + ", entry " + std::to_string(i);
      EXPECT_EQ(RowText(s.RowOf(e)), RowText(expected)) << what;
      EXPECT_EQ(RowText(walk.Of(e)), RowText(expected)) << what;
      EXPECT_EQ(e.failed, expected.Failed()) << what;
      if (expected.Failed()) {
        codes.push_back(expected.errorCode);
      } else {
        calculated = true;
        EXPECT_EQ(Exactly(e.wk), Exactly(expected.values.wk.number)) << what;
      }
    }
    EXPECT_EQ(calculated, b.anyCalculated) << b.what;
    EXPECT_EQ(s.AnyFailed(), !b.codes.empty()) << b.what;
    for (const std::string& code : b.codes) {
      EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << b.what << ": " << code;
    }
  }
}

TEST_F(SheetTest, ASummaryWrittenOverAnotherIsTheSummaryMadeAfresh) {
  Args otherCategory = kWorkedBuilding;
  otherCategory[1] = "B";  // the same heights in another category
  Args onAHill = kWorkedBuilding;
  onAHill.insert(onAHill.end(), {"--hill", "peak", "--hill-height", "50", "--hill-slope", "0.2"});
  const std::vector<Args> buildings = {
      kWorkedBuilding,
      otherCategory,
      onAHill,
      {"-c",     "B",         "-w",  "0.5",          "--zones", "--building-height",
       "24",     "--width",   "36",  "--depth",      "18",      "--member-area",
       "2,6,15", "--opening", "0.2", "--opening-at", "D1",      "--roof",
       "gable",  "--slope",   "20",  "-z",           "3;10;20"},
      {"-c",      "A",
       "-w",      "0.35",
       "--zones", "--building-height",
       "12",      "--width",
       "30",      "--depth",
       "12",      "--hill",
       "peak",    "--hill-height",
       "50",      "--hill-slope",
       "0.2",     "--curtain-wall",
       "-z",      "-2;4;8"},
      {"-c", "D", "-w", "0.2", "--zones", "--building-height", "8", "--width", "10", "--depth",
       "10", "--roof", "mono", "--slope", "10", "--internal", "none"},
  };
  auto outputs = [](const sheet::Sheet& sheet) {
    std::string all;
    for (const sheet::Format format :
         {sheet::Format::kJson, sheet::Format::kText, sheet::Format::kCsv}) {
      std::ostringstream out;
      sheet::WriteSheet(out, sheet, format);
      all += out.str();
    }
    return all;
  };
  for (std::size_t from = 0; from < buildings.size(); ++from) {
    for (std::size_t to = 0; to < buildings.size(); ++to) {
      sheet::Sheet earlier = SheetOf(buildings[from]);
      std::shared_ptr<const sheet::ZoneSummary> recycled = std::move(earlier.summary);
      const sheet::ZoneSummary* storage = recycled.get();
      const sheet::Sheet over =
          sheet::CalculateSheet(sheet::ParseArguments(buildings[to]), std::move(recycled));
      ASSERT_NE(over.summary, nullptr);
      EXPECT_EQ(over.summary.get(), storage) << "the summary is written over, not made anew";
      EXPECT_EQ(outputs(over), outputs(SheetOf(buildings[to])))
          << "building " << to << " over building " << from;
    }
  }
  // A summary that something else still holds is left as it is.
  const sheet::Sheet held = SheetOf(buildings[0]);
  const std::string before = outputs(held);
  const sheet::Sheet other =
      sheet::CalculateSheet(sheet::ParseArguments(buildings[1]), held.summary);
  EXPECT_NE(other.summary, held.summary);
  EXPECT_EQ(outputs(held), before);
}
