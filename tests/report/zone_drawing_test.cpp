// SPDX-License-Identifier: GPL-2.0-or-later
// The drawings of the zone summary: to scale, every zone outlined, named and filled by its
// governing value, dimensions marked, nothing Qt SVG would drop; and the report's sections.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/model/columns.h"
#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/report_html.h"
#include "sheet/output/zone_drawing.h"

namespace {

using Args = std::vector<std::string>;

class ZoneDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    calc::SetDecimalSeparator('.');
    calc::fpu::InitEnvironment();
  }
};

sheet::Sheet SheetOf(const Args& args) {
  return sheet::CalculateSheet(sheet::ParseArguments(args));
}

// Category C, w0 0.45, H 60 m, B 40 m, D 30 m, flat roof.
const Args kWorkedBuilding = {"-c", "C",       "-w", "0.45",    "--zones", "--building-height",
                              "60", "--width", "40", "--depth", "30",      "--member-area",
                              "6"};

struct SvgRect {
  double x, y, width, height;
  std::string fill;
};

std::vector<SvgRect> RectsOf(const std::string& svg) {
  static const std::regex rect(
      "<rect x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
      "fill=\"(#[0-9a-f]{6})\" stroke=\"#000\" stroke-width=\"1.2\"/>");
  std::vector<SvgRect> rects;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it) {
    rects.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4]), (*it)[5]});
  }
  return rects;
}

TEST_F(ZoneDrawing, TheRoofPlanIsToScaleWithEveryZoneNamedFilledAndDimensioned) {
  const sheet::Sheet sheet = SheetOf(kWorkedBuilding);
  const sheet::ZoneSummary& s = *sheet.summary;
  const std::vector<sheet::drawing::Face> faces = sheet::drawing::FacesOf(s, s.zones.directions[0]);
  // The roof's plan, then the windward, side and leeward walls.
  ASSERT_EQ(faces.size(), 4u);
  const sheet::drawing::Face& roof = faces[0];
  EXPECT_EQ(roof.width, 40.0);
  EXPECT_EQ(roof.height, 30.0);
  const double metre = 10.0;
  const double scale = sheet::drawing::ScaleOf(s);
  EXPECT_EQ(calc::NumberToText(scale), "2.104");  // Ra's panels, the largest |wk|
  const std::string svg = sheet::drawing::RenderFace(roof, metre, scale);
  // The zones by hand (metres): Ra two corners 10 × 4, Rb 20 × 4, Rc 40 × 11, Rd 40 × 4, Re
  // 40 × 11, each drawn at 10 px per metre.
  const std::vector<SvgRect> rects = RectsOf(svg);
  ASSERT_EQ(rects.size(), 6u) << svg;
  const double expected[6][2] = {{10, 4}, {10, 4}, {20, 4}, {40, 11}, {40, 4}, {40, 11}};
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_DOUBLE_EQ(rects[i].width, expected[i][0] * metre) << i;
    EXPECT_DOUBLE_EQ(rects[i].height, expected[i][1] * metre) << i;
  }
  // Downwind order of the strips on the plan: Rc below Rb, Rd below Rc, Re last.
  EXPECT_LT(rects[2].y, rects[3].y);
  EXPECT_LT(rects[3].y, rects[4].y);
  EXPECT_LT(rects[4].y, rects[5].y);
  // Each zone filled by its panels' governing value: Ra the darkest, Rd and Re alike.
  EXPECT_EQ(rects[0].fill, sheet::drawing::FillOf(-2.104, scale));
  EXPECT_EQ(rects[2].fill, sheet::drawing::FillOf(-1.913, scale));
  EXPECT_EQ(rects[4].fill, rects[5].fill);
  for (const char* text : {">Ra<", ">Rb<", ">Rc<", ">Rd<", ">Re<", ">-2.104<", ">-1.913<",
                           ">-1.339<", ">-0.765<", ">10<", ">20<", ">4<", ">11<"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  // Qt SVG drops markers and patterns: the arrow is a filled path.
  for (const char* dropped : {"<marker", "marker-end", "<pattern", "url(#"}) {
    EXPECT_EQ(svg.find(dropped), std::string::npos) << dropped;
  }
  EXPECT_NE(svg.find("<path d=\"M "), std::string::npos);
}

TEST_F(ZoneDrawing, FillsRunFromWhiteToTheColourOfTheSign) {
  EXPECT_EQ(sheet::drawing::FillOf(0.0, 2.0), "#ffffff");
  EXPECT_EQ(sheet::drawing::FillOf(1.0, 0.0), "#ffffff");  // nothing calculated
  // The ends of the scale: 90 % of the way to the blue of suction and the red of pressure.
  EXPECT_EQ(sheet::drawing::FillOf(-2.0, 2.0), "#3560a6");
  EXPECT_EQ(sheet::drawing::FillOf(2.0, 2.0), "#c64d40");
  // A value beyond the scale keeps its end.
  EXPECT_EQ(sheet::drawing::FillOf(-3.0, 2.0), "#3560a6");
}

TEST_F(ZoneDrawing, ALeftOutZoneIsNotDrawnAndItsNeighbourTakesTheFace) {
  // D = 5: with the wind on B, E/5 = 8 ≥ 5, so Sa takes the whole side wall.
  const sheet::Sheet sheet = SheetOf({"-c", "C", "-w", "0.45", "--zones", "--building-height", "60",
                                      "--width", "40", "--depth", "5"});
  const sheet::ZoneSummary& s = *sheet.summary;
  const std::vector<sheet::drawing::Face> faces = sheet::drawing::FacesOf(s, s.zones.directions[0]);
  const sheet::drawing::Face& side = faces[2];
  ASSERT_EQ(side.zones.size(), 1u);
  EXPECT_EQ(side.zones[0].name, "Sa");
  const std::vector<SvgRect> rects = RectsOf(sheet::drawing::RenderFace(side, 2.0, 1.0));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0].width, 5 * 2.0);
  EXPECT_DOUBLE_EQ(rects[0].height, 60 * 2.0);
}

// An elevation 250 px tall cannot label a band for each of many heights: their labels beside it
// would stack thousands of pixels down (a thousand heights made the Word report fail). Such an
// elevation draws each zone whole with its largest panel value over the heights, says so in its
// title, and keeps the size of a drawing; a few heights keep their bands.
TEST_F(ZoneDrawing, AnElevationWithTooManyHeightsToLabelDrawsEachZoneWholeAtItsLargestValue) {
  struct Case {
    int heights;  // 1, 2, … m up to this
    bool whole;
  };
  for (const Case& c : {Case{60, true}, Case{3, false}}) {
    std::string heights;
    for (int z = 1; z <= c.heights; ++z)
      heights += (z > 1 ? "," : "") + std::to_string(z * 60 / c.heights);
    Args args = kWorkedBuilding;
    args.insert(args.end(), {"-z", heights});
    const sheet::Sheet sheet = SheetOf(args);
    const sheet::ZoneSummary& s = *sheet.summary;
    for (const calc::code2012::DirectionZones& d : s.zones.directions) {
      const std::vector<sheet::drawing::Face> faces = sheet::drawing::FacesOf(s, d);
      const double metre = sheet::drawing::MetreOf(faces);
      for (const sheet::drawing::Face& face : faces) {
        if (face.face == calc::code2012::Face::kRoof) continue;
        SCOPED_TRACE(std::to_string(c.heights) + " heights, " + face.title);
        const bool saysWhole = face.title.find("too many to draw") != std::string::npos;
        EXPECT_EQ(saysWhole, c.whole);
        std::size_t index = 0;
        for (const calc::code2012::BuildingZone& zone : d.walls) {
          if (zone.face != face.face) continue;
          const sheet::drawing::DrawnZone& drawn = face.zones.at(index++);
          if (!c.whole) {
            EXPECT_EQ(drawn.bands.size(), static_cast<std::size_t>(c.heights));
            continue;
          }
          ASSERT_EQ(drawn.bands.size(), 1u);
          EXPECT_TRUE(drawn.bands[0].whole);
          const sheet::SummaryEntry* largest = nullptr;
          for (const sheet::SummaryEntry& e : s.entries) {
            const sheet::SummaryCase& of = s.CaseOf(e);
            if (of.direction == d.direction && of.zone == zone.zone &&
                of.element == sheet::Element::kPanel && !e.failed &&
                (!largest || std::abs(e.wk) > std::abs(largest->wk))) {
              largest = &e;
            }
          }
          ASSERT_NE(largest, nullptr);
          EXPECT_EQ(drawn.bands[0].wk, largest->wk);
          EXPECT_EQ(drawn.bands[0].wkText, sheet::columns::kWk.Shown(s.RowOf(*largest)));
        }
        const std::string svg = sheet::drawing::RenderFace(face, metre, 1.0);
        const std::smatch size = [&svg] {
          std::smatch m;
          std::regex_search(svg, m, std::regex("height=\"([0-9.]+)\""));
          return m;
        }();
        ASSERT_FALSE(size.empty());
        EXPECT_LT(std::stod(size[1]), 600.0);
      }
    }
  }
}

TEST_F(ZoneDrawing, TheReportDefinesThenDrawsEachDirectionThenGovernsAndWorks) {
  const sheet::Sheet sheet = SheetOf(kWorkedBuilding);
  std::ostringstream out;
  sheet::WriteHtmlReport(out, sheet, {"1.1", "2026-01-01", 0});
  const std::string html = out.str();
  auto count = [&html](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  // A key plan; a roof plan and three walls for each of the four directions, each direction with
  // its legend; a plot of the walls for each direction.
  EXPECT_EQ(count("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"key-plan\""), 1u);
  EXPECT_EQ(count("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"zones\""), 16u);
  EXPECT_EQ(count("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"legend\""), 4u);
  EXPECT_EQ(count("class=\"plot\""), 4u);
  const std::size_t definitions = html.find("id=\"definitions\"");
  const std::size_t heights = html.find("<h2>Values over height</h2>");
  const std::size_t onB = html.find("<h3>wind on B1: W = 40 m, L = 30 m, E = 40 m");
  const std::size_t onD = html.find("<h3>wind on D2: W = 30 m, L = 40 m, E = 30 m");
  const std::size_t governing =
      html.find("<h2>Governing values over the four wind directions</h2>");
  const std::size_t worked = html.find("id=\"worked\"");
  for (std::size_t at : {definitions, heights, onB, onD, governing, worked}) {
    ASSERT_NE(at, std::string::npos);
  }
  EXPECT_LT(definitions, heights);
  EXPECT_LT(heights, onB);
  EXPECT_LT(onB, onD);
  EXPECT_LT(onD, governing);
  EXPECT_LT(governing, worked);
  // A table's heading carries its direction, so that a page it runs onto says whose rows it holds.
  EXPECT_NE(html.find("<thead><tr class=\"caption\"><th colspan=\"13\">wind on B1: W = 40 m"),
            std::string::npos);
  // The whole building's panels: Ra's suction, as the report rounds it, with its design value.
  EXPECT_NE(html.find("<td class=\"t\">whole building</td><td class=\"t\">panel</td><td "
                      "class=\"t\">suction</td><td class=\"n\">-2.104</td><td "
                      "class=\"n\">-3.156</td>"),
            std::string::npos);
}

}  // namespace
