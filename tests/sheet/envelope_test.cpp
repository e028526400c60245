// SPDX-License-Identifier: GPL-2.0-or-later
// The building's envelope as the designer signs it: the wind on each of the four façades, a
// dominant opening as a place on a named façade, every height that governs, the governing
// values by façade and member area, and the faults mended on the way, each with a building
// worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/terrain.h"
#include "sheet/cli/options.h"
#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/text/decimal_display.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;
namespace c12 = calc::code2012;

sheet::Sheet SheetOf(const Args& args) {
  return sheet::CalculateSheet(sheet::ParseArguments(args));
}

// The summary outlives the sheet it came with.
std::shared_ptr<const sheet::ZoneSummary> SummaryOf(const Args& args) {
  return SheetOf(args).summary;
}

std::string Join(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += " " + a;
  return text;
}

// "wk direction zone z", or "" when the line has no value of that sign.
std::string Where(const sheet::ZoneSummary& s, const std::optional<std::size_t>& index) {
  if (!index) return "";
  const sheet::SummaryCase& e = s.CaseOf(s.entries[*index]);
  const sheet::Row row = s.RowOf(s.entries[*index]);
  return row.values.wk.text + " " + sheet::DirectionKey(e.direction) + " " +
         c12::ZoneLabel(e.zone) + " " + row.values.z.text;
}

const sheet::GoverningLine* LineOf(const sheet::ZoneSummary& s, const std::string& key,
                                   sheet::Element element = sheet::Element::kPanel,
                                   std::size_t member = 0) {
  for (const sheet::GoverningLine& g : s.governing) {
    if (sheet::GoverningKey(g) == key && g.element == element && g.member == member) return &g;
  }
  return nullptr;
}

// Category B, w0 0.45, H 24, B 36, D 18, flat roof, an opening of 0.2 in D1. At z = 24 m:
// μz = 2.4^0.30 = 1.30027, βgz = 1 + 0.7 · 2.4^−0.15 = 1.61382, so wk = 0.944367 · net. The
// ratio 0.2 takes μsi = 0.6 μsl at the opening's place. With the wind on B1 or B2, E = 36:
// Sa reaches 7.2 m along D1 from its windward end, which is its right end (seen from outside)
// with the wind on B1 and its left end with the wind on B2.
const Args kWorkedBuilding = {
    "-c", "B",       "-w", "0.45",      "--zones", "--building-height", "24", "--width",
    "36", "--depth", "18", "--opening", "0.2",     "--opening-at",      "D1"};

struct DirectionByHand {
  const char* direction;
  const char* openingZone;  // where the opening lies
  const char* musi;
};
struct FacadeByHand {
  const char* facade;
  const char* pressure;  // "wk direction zone z"
  const char* suction;
};

// Each façade's (and the building's) governing panel values as worked by hand.
template <std::size_t N>
void ExpectGoverning(const sheet::ZoneSummary& s, const FacadeByHand (&facades)[N]) {
  for (const FacadeByHand& f : facades) {
    const sheet::GoverningLine* line = LineOf(s, f.facade);
    ASSERT_NE(line, nullptr) << f.facade;
    EXPECT_EQ(Where(s, line->pressure), f.pressure) << f.facade;
    EXPECT_EQ(Where(s, line->suction), f.suction) << f.facade;
  }
}

TEST_F(SheetTest, AnOpeningInTheMiddleOfD1ByHand) {
  Args args = kWorkedBuilding;
  args.insert(args.end(), {"--opening-from", "9"});
  const sheet::Sheet sheet = SheetOf(args);
  const sheet::ZoneSummary& s = *sheet.summary;
  // 9 m from either end: Sb with the wind on B1 or B2 (0.6 × −1.0), windward on D1 (0.6 × 1.0),
  // leeward on D2 (0.6 × −0.6).
  const DirectionByHand directions[] = {{"wind_on_b1", "Sb", "-0.6"},
                                        {"wind_on_d1", "windward", "0.6"},
                                        {"wind_on_b2", "Sb", "-0.6"},
                                        {"wind_on_d2", "leeward", "-0.36"}};
  for (const DirectionByHand& d : directions) {
    bool seen = false;
    for (const sheet::SummaryEntry& entry : s.entries) {
      const sheet::SummaryCase& e = s.CaseOf(entry);
      const sheet::Row row = s.RowOf(entry);
      if (sheet::DirectionKey(e.direction) != std::string(d.direction)) continue;
      if (e.part == sheet::Part::kProjections) continue;
      seen = true;
      ASSERT_TRUE(e.openingZone) << d.direction;
      EXPECT_EQ(c12::ZoneLabel(*e.openingZone), std::string(d.openingZone)) << d.direction;
      EXPECT_EQ(row.values.musi.text, d.musi) << d.direction;
    }
    EXPECT_TRUE(seen) << d.direction;
  }
  // Walls, panels: B1 windward 0.944367 · 1.6 = 1.511; as a side wall with the wind on D1,
  // Sa: (−1.4 − 0.6) · 0.944367 = −1.889. D1: windward (1 − 0.6) → 0.378; Sa with the wind on
  // B1: (−1.4 + 0.6) → −0.755. D2: windward with the opening leeward (1 + 0.36) → 1.284;
  // leeward with the wind on D1 (−0.6 − 0.6) → −1.133.
  const FacadeByHand facades[] = {
      {"B1", "1.511 wind_on_b1 windward 24", "-1.889 wind_on_d1 Sa 24"},
      {"D1", "0.378 wind_on_d1 windward 24", "-0.755 wind_on_b1 Sa 24"},
      {"B2", "1.511 wind_on_b2 windward 24", "-1.889 wind_on_d1 Sa 24"},
      {"D2", "1.284 wind_on_d2 windward 24", "-1.133 wind_on_d1 leeward 24"},
      // Ra with the wind on D1: H/L = 24/36, μsl = −1.8667, net −2.4667 → −2.329.
      {"building", "1.511 wind_on_b1 windward 24", "-2.329 wind_on_d1 Ra 24"},
  };
  ExpectGoverning(s, facades);
}

TEST_F(SheetTest, AnOpeningNearACornerOfD1ByHand) {
  Args args = kWorkedBuilding;
  args.insert(args.end(), {"--opening-from", "1"});
  const auto summary = SummaryOf(args);
  const sheet::ZoneSummary& s = *summary;
  // 1 m from D1's left end, which is windward with the wind on B2: Sa there (0.6 × −1.4).
  const FacadeByHand facades[] = {
      {"B1", "1.511 wind_on_b1 windward 24", "-1.889 wind_on_d1 Sa 24"},
      {"D1", "0.378 wind_on_d1 windward 24", "-0.755 wind_on_b1 Sa 24"},
      // (1 + 0.84) → 1.738 windward; (−1.4 + 0.84) → −0.529 for D1 and D2 on B2.
      {"B2", "1.738 wind_on_b2 windward 24", "-1.889 wind_on_d1 Sa 24"},
      {"D2", "1.284 wind_on_d2 windward 24", "-1.133 wind_on_d1 leeward 24"},
      {"building", "1.738 wind_on_b2 windward 24", "-2.329 wind_on_d1 Ra 24"},
  };
  ExpectGoverning(s, facades);
}

// Without its place along the façade each case takes the worse of Sa and Sb; without a façade,
// the worst of every wall. On a hill peak 50 m high, tan 0.2: wk = 1.7353 · net at 24 m.
TEST_F(SheetTest, AnOpeningWithoutItsPlaceTakesTheWorstForEachCase) {
  const Args hill = {"--hill", "peak", "--hill-height", "50", "--hill-slope", "0.2"};
  struct Case {
    const char* what;
    Args opening;
    const char* facade;
    const char* pressure;
  };
  const Case cases[] = {
      // D1 a side wall with the wind on B1: Sa's −0.84 is the worse for pressure, 1.84 · 1.7353.
      {"in D1", {"--opening-at", "D1"}, "B1", "3.193 wind_on_b1 windward 24"},
      // B2 leeward with the wind on B1: −0.36, 1.36 · 1.7353.
      {"in B2", {"--opening-at", "B2"}, "B1", "2.36 wind_on_b1 windward 24"},
      // Any wall: Sa's −0.84 again.
      {"anywhere", {}, "B1", "3.193 wind_on_b1 windward 24"},
  };
  for (const Case& c : cases) {
    Args args(kWorkedBuilding.begin(), kWorkedBuilding.end() - 2);  // no --opening-at
    args.insert(args.end(), hill.begin(), hill.end());
    args.insert(args.end(), c.opening.begin(), c.opening.end());
    const auto summary = SummaryOf(args);
    const sheet::ZoneSummary& s = *summary;
    const sheet::GoverningLine* line = LineOf(s, c.facade);
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(Where(s, line->pressure), c.pressure) << c.what;
  }
}

// A single-slope roof of 10°, B 120, D 45, H 45, high side along B1, closed: the roof zones of
// each direction with their coefficients by hand.
TEST_F(SheetTest, ASingleSlopeRoofInAllFourDirections) {
  const auto summary =
      SummaryOf({"-c", "C", "-w", "0.5", "--zones", "--building-height", "45", "--width", "120",
                 "--depth", "45", "--roof", "mono", "--slope", "10"});
  const sheet::ZoneSummary& s = *summary;
  struct RoofByHand {
    const char* direction;
    const char* roof;
    std::vector<std::string> zones;  // "zone case μsl"
  };
  // B1, item 3 at 10°: Ra (−2.0 − 2.5)/2, Rb −2.0, Rc −1.2. B2, item 2 at 10°, H/L = 1: Ra
  // −2.0/+0.1, Rb −1.65/+0.1, Rc −0.9/+0.1. D1 and D2 along the high side, the α ≤ 5 column,
  // H/L = 45/120 ≤ 0.5: Ra −1.8, and every zone of a flat roof.
  const std::vector<std::string> along = {
      "Ra suction -1.8", "Ra pressure 0",   "Rb suction -1.8", "Rb pressure 0",   "Rc suction -1.2",
      "Rc pressure 0",   "Rd suction -0.6", "Rd pressure 0.2", "Re suction -0.6", "Re pressure 0"};
  const RoofByHand roofs[] = {
      {"wind_on_b1", "against_high_side", {"Ra suction -2.25", "Rb suction -2", "Rc suction -1.2"}},
      {"wind_on_d1", "along_ridge", along},
      {"wind_on_b2",
       "against_low_side",
       {"Ra suction -2", "Ra pressure 0.1", "Rb suction -1.65", "Rb pressure 0.1",
        "Rc suction -0.9", "Rc pressure 0.1"}},
      {"wind_on_d2", "along_ridge", along},
  };
  for (const RoofByHand& r : roofs) {
    std::vector<std::string> zones;
    for (const sheet::SummaryEntry& entry : s.entries) {
      const sheet::SummaryCase& e = s.CaseOf(entry);
      const sheet::Row row = s.RowOf(entry);
      if (sheet::DirectionKey(e.direction) != std::string(r.direction) ||
          e.part != sheet::Part::kRoof) {
        continue;
      }
      EXPECT_EQ(sheet::RoofWindKey(*e.roofWind), std::string(r.roof)) << r.direction;
      zones.push_back(std::string(c12::ZoneLabel(e.zone)) + " " + sheet::LoadCaseKey(e.loadCase) +
                      " " + sheet::Displayed(row.values.musl.text, sheet::DisplayRule::kAtMost4));
    }
    EXPECT_EQ(zones, r.zones) << r.direction;
  }
}

// Each fault, shown on the smallest building that has it.
TEST_F(SheetTest, MendedFaultsOfTheEnvelope) {
  // A curtain-wall minimum keeps its case's sign: gable 60°, Rc's suction slot is 0.0, with no
  // internal pressure its net is 0 and its wk −1.000, never +1.000 under "suction".
  {
    const auto summary = SummaryOf({"-c", "B", "-w", "0.5", "--zones", "--building-height", "10",
                                    "--width", "30", "--depth", "20", "--roof", "gable", "--slope",
                                    "60", "--internal", "none", "--curtain-wall"});
    const sheet::ZoneSummary& s = *summary;
    bool checked = false;
    for (const sheet::SummaryEntry& entry : s.entries) {
      const sheet::SummaryCase& e = s.CaseOf(entry);
      const sheet::Row row = s.RowOf(entry);
      const double wk = row.values.wk.number;
      const std::string what = std::string(c12::ZoneLabel(e.zone)) + " " +
                               sheet::LoadCaseKey(e.loadCase) + " " +
                               sheet::DirectionKey(e.direction);
      if (e.loadCase == c12::LoadCase::kSuction) {
        EXPECT_LT(wk, 0.0) << what;
      } else {
        EXPECT_GT(wk, 0.0) << what;
      }
      if (e.zone == c12::Zone::kRoofC && e.loadCase == c12::LoadCase::kSuction &&
          e.roofWind == c12::RoofWind::kAcrossRidge) {
        EXPECT_EQ(row.values.net.text, "0");
        EXPECT_EQ(row.values.wk.text, "-1");
        checked = true;
      }
    }
    EXPECT_TRUE(checked);
  }
  // Walls govern at z = H too: heights 10 and 20 on a 25 m building add 25 m, marked as added;
  // windward 1.2 · βgz · μz · 0.5 at 25 m = 1.272 (1.205 at 20 m).
  {
    const auto summary = SummaryOf({"-c", "B", "-w", "0.5", "--zones", "--building-height", "25",
                                    "--width", "30", "--depth", "20", "-z", "10,20"});
    const sheet::ZoneSummary& s = *summary;
    EXPECT_EQ(s.wallHeights, (std::vector<double>{10, 20, 25}));
    EXPECT_TRUE(s.heightAdded);
    const sheet::GoverningLine* b1 = LineOf(s, "B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(Where(s, b1->pressure), "1.272 wind_on_b1 windward 25");
    EXPECT_TRUE(s.entries[*b1->pressure].addedHeight);
  }
  // Projections at every wall height: on a hill η is largest low down.
  {
    const auto summary = SummaryOf({"-c", "A", "-w", "0.5", "--zones", "--building-height", "50",
                                    "--width", "30", "--depth", "20", "--hill", "peak",
                                    "--hill-height", "20", "--hill-slope", "0.3", "-z", "10"});
    const sheet::ZoneSummary& s = *summary;
    const sheet::GoverningLine* projections = LineOf(s, "projections");
    ASSERT_NE(projections, nullptr);
    EXPECT_EQ(Where(s, projections->suction), "-4.798 wind_on_b1 projection 10");
  }
  // An opening in a side wall whose Sb is left out (E/5 = 20 ≥ 20) lies in Sa: μsi =
  // 0.4 · (−1.4), B1's pressure (1 + 0.56) · 1.25583 = 1.959.
  {
    const auto summary =
        SummaryOf({"-c", "B", "-w", "0.5", "--zones", "--building-height", "50", "--width", "100",
                   "--depth", "20", "--opening", "0.05", "--opening-at", "D1"});
    const sheet::ZoneSummary& s = *summary;
    const sheet::GoverningLine* b1 = LineOf(s, "B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(Where(s, b1->pressure), "1.959 wind_on_b1 windward 50");
  }
  // Sizes through the decimal rules: Rd from 8.3 to 9.1 m is 0.8 m deep, not 0.799999999999999.
  EXPECT_EQ(sheet::SizeText({{0, 8.3, 20, 9.1}}), "20 × 0.8");
  EXPECT_EQ(sheet::SizeText({{0, 0, 2.5, 1}, {37.5, 0, 40, 1}}), "2 × 2.5 × 1");
  EXPECT_EQ(sheet::LengthText(7.2), "7.2");
  EXPECT_EQ(sheet::LengthText(36), "36");
  // The hill's reach compares decimals: 2.5 × 17.2 = 43 is at the reach (ηB = 1), not above it.
  {
    const c12::HillFactor at = c12::HillTopFactor({c12::HillKind::kPeak, 17.2, 0.2}, 43);
    EXPECT_FALSE(at.heightLimited);
    EXPECT_EQ(at.factor, 1.0);
    const c12::HillFactor above = c12::HillTopFactor({c12::HillKind::kPeak, 17.2, 0.2}, 43.001);
    EXPECT_TRUE(above.heightLimited);
  }
}

TEST_F(SheetTest, FacadeNamesAndMemberAreasInEveryLabel) {
  const sheet::Sheet sheet =
      SheetOf({"-c", "B", "-w", "0.45", "--zones", "--building-height", "24", "--width", "36",
               "--depth", "18", "--facade-names", "Ⓐ轴立面,①轴立面,Ⓕ轴立面,⑧轴立面",
               "--member-area", "2,6,15", "--opening", "0.2", "--opening-at", "①轴立面"});
  const sheet::ZoneSummary& s = *sheet.summary;
  EXPECT_EQ(sheet::DirectionLabel(s, c12::WindDirection::kOnD1), "wind on ①轴立面");
  EXPECT_EQ(sheet::FacadeName(s, c12::Facade::kB2), "Ⓕ轴立面");
  ASSERT_TRUE(sheet.code2012.opening);
  EXPECT_EQ(sheet.code2012.opening->place.facade, c12::Facade::kD1);
  // Each area a member of its own, in every façade's lines: a panel and three members.
  EXPECT_EQ(s.memberAreas, (std::vector<double>{2, 6, 15}));
  for (const char* facade : {"B1", "D1", "B2", "D2", "building"}) {
    for (std::size_t m = 0; m < 3; ++m) {
      EXPECT_NE(LineOf(s, facade, sheet::Element::kMember, m), nullptr) << facade << " " << m;
    }
    EXPECT_NE(LineOf(s, facade), nullptr) << facade;
  }
  EXPECT_EQ(sheet::ElementLabel(s, sheet::Element::kMember, 1), "member, A = 6 m²");
  // Wall members: −1.4 reduced by lg A / 1.4 toward 0.8: −1.3398 at 2 m², −1.12 at 25 m².
  for (const sheet::SummaryEntry& entry : s.entries) {
    const sheet::SummaryCase& e = s.CaseOf(entry);
    const sheet::Row row = s.RowOf(entry);
    if (e.zone == c12::Zone::kSideEdge && e.element == sheet::Element::kMember && e.member == 0) {
      EXPECT_EQ(sheet::Displayed(row.values.muslArea.text, sheet::DisplayRule::kFixed4), "-1.3398");
    }
  }
}

TEST_F(SheetTest, BadArgumentsOfTheEnvelope) {
  struct Case {
    const char* what;
    Args extra;
    std::string message;
  };
  const Args base = {"-c", "B",       "-w", "0.45",    "--zones", "--building-height",
                     "24", "--width", "36", "--depth", "18"};
  const std::string facades =
      "expected four different names of 1 to 40 characters, separated by commas, for B1, D1, B2 "
      "and D2 clockwise in plan, such as A,1,F,8";
  const std::string areas =
      "expected the tributary areas A of the members in m², up to 8 different numbers greater "
      "than 0 such as 2,6,15";
  const std::string gamma =
      "expected the partial factor γw, a number from 1.0 to 2.0 with at most two decimals such "
      "as 1.5";
  const Case cases[] = {
      {"unknown façade",
       {"--opening", "0.2", "--opening-at", "B3"},
       "--opening-at: unknown façade 'B3'; expected one of B1, D1, B2, D2"},
      {"old wall word",
       {"--opening", "0.2", "--opening-at", "side"},
       "--opening-at: 'side' is a wall's part in one wind direction, not a place; name the "
       "façade: B1, D1, B2, D2"},
      {"a name given twice",
       {"--facade-names", "N,E,N,W"},
       "--facade-names: 'N' is given twice; " + facades},
      {"three names", {"--facade-names", "N,E,S"}, "--facade-names: 3 names; " + facades},
      {"an empty name",
       {"--facade-names", "N,,S,W"},
       "--facade-names: '' is empty or longer than 40 characters; " + facades},
      {"a name of 41 characters",
       {"--facade-names", "N,E,S," + std::string(41, 'x')},
       "--facade-names: '" + std::string(41, 'x') + "' is empty or longer than 40 characters; " +
           facades},
      {"a place beyond the façade",
       {"--opening", "0.2", "--opening-at", "D1", "--opening-from", "18.5"},
       "--opening-from: '18.5' m lies beyond the façade D1, 18 m long; expected the distance in "
       "m of the opening's centre from the façade's left end seen from outside, 0 up to the "
       "façade's length, a number such as 4.5"},
      {"a place without its façade",
       {"--opening", "0.2", "--opening-from", "3"},
       "--opening-from applies with --opening-at only; expected the façade of the opening: B1, "
       "D1, B2 or D2, or a name given with --facade-names"},
      {"an area twice", {"--member-area", "2,6,2"}, "--member-area: '2' is given twice; " + areas},
      {"an area not positive",
       {"--member-area", "2,-6"},
       "--member-area: '-6' is not greater than 0; " + areas},
      {"nine areas",
       {"--member-area", "1,2,3,4,5,6,7,8,9"},
       "--member-area: more than 8 areas; " + areas},
      {"γw below 1.0", {"--gamma", "0.9"}, "--gamma: '0.9' is out of range; " + gamma},
      {"γw above 2.0", {"--gamma", "2.01"}, "--gamma: '2.01' is out of range; " + gamma},
      {"γw of three decimals",
       {"--gamma", "1.455"},
       "--gamma: '1.455' is not a number with at most two decimals; " + gamma},
      {"--wind-on with --zones",
       {"--wind-on", "B1"},
       "--zones and --wind-on cannot be used together"},
  };
  for (const Case& c : cases) {
    Args args = base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const sheet_test::Result r = sheet_test::RunExecutable(args);
    EXPECT_EQ(r.status, 2) << c.what << ":" << Join(args);
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, "morvane-sheet: " + c.message +
                         "\nTry 'morvane-sheet --help' for more information.\n")
        << c.what;
  }
}

// One zone's sheet says what a summary's value is: the opening in a named façade, the wind on
// another, the building given.
TEST_F(SheetTest, OneZonesSheetWithAnOpeningInANamedFacade) {
  const Args building = {"--building-height", "24", "--width", "36", "--depth", "18"};
  Args args = {"-c",        "B",         "-w",  "0.45",         "-s", "windward",       "-z",
               "24",        "--opening", "0.2", "--opening-at", "D1", "--opening-from", "1",
               "--wind-on", "B2"};
  args.insert(args.end(), building.begin(), building.end());
  const sheet::Sheet sheet = SheetOf(args);
  ASSERT_EQ(sheet.rows.size(), 1u);
  EXPECT_EQ(sheet.rows[0].values.musi.text, "-0.84");
  EXPECT_EQ(sheet.rows[0].values.wk.text, "1.738");
  // Without the building the place cannot be told.
  Args bare = {"-c", "B",         "-w",  "0.45",         "-s", "windward",  "-z",
               "24", "--opening", "0.2", "--opening-at", "D1", "--wind-on", "B2"};
  const sheet_test::Result r = sheet_test::RunExecutable(bare);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--opening-at needs --building-height"), std::string::npos) << r.err;
}

}  // namespace
