// SPDX-License-Identifier: GPL-2.0-or-later
// The plots of the report: round ticks, and charts read back from their SVG text.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "sheet/output/svg_plot.h"

namespace {

using sheet::plot::Chart;
using sheet::plot::NiceTicks;
using sheet::plot::RenderChart;
using sheet::plot::TickText;

// Compares ticks as the reader sees them, so a last binary digit that TickText rounds away does
// not matter.
std::string Texts(const std::vector<double>& ticks) {
  std::string joined;
  for (double t : ticks) joined += (joined.empty() ? "" : " ") + TickText(t);
  return joined;
}

TEST(NiceTicks, RoundStepsCoveringTheRange) {
  struct Case {
    double low, high;
    // A wish, not a count: 0 to 1.305 in 5 would need steps of 0.261, which becomes 0.5 and gives
    // three intervals. The steps expected below are 1, 2 or 5 times a power of ten.
    int intervals;
    const char* expected;
  };
  const Case cases[] = {
      {0, 100, 5, "0 20 40 60 80 100"},
      {0, 1.305, 5, "0 0.5 1 1.5"},
      {0, 0.854, 5, "0 0.2 0.4 0.6 0.8 1"},
      {0, 0.9, 5, "0 0.2 0.4 0.6 0.8 1"},
      {0, 0.3, 3, "0 0.1 0.2 0.3"},  // 0.1 · 3 is not 0.3 in binary
      {-1.1, 0, 5, "-1.5 -1 -0.5 0"},
      {-0.62, 1.3, 5, "-1 -0.5 0 0.5 1 1.5"},
      {0, 550, 5, "0 200 400 600"},
      {0, 0.01, 5, "0 0.002 0.004 0.006 0.008 0.01"},
      {0, 10000, 5, "0 2000 4000 6000 8000 10000"},
      {0, 2.91, 5, "0 1 2 3"},
      {5, 5, 5, "0 1 2 3 4 5"},          // one value: from the ground to it
      {0, 0, 5, "0 0.2 0.4 0.6 0.8 1"},  // nothing at all
      {-2, -2, 4, "-2 -1.5 -1 -0.5 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(NiceTicks(c.low, c.high, c.intervals)), c.expected)
        << "[" << c.low << ", " << c.high << "] in about " << c.intervals;
  }
}

// Values at the ends of the doubles: a step that would underflow or overflow gives a plain axis,
// never a tick that is not a number or infinite.
TEST(NiceTicks, ValuesAtTheEndsOfTheDoublesGiveAFiniteAxis) {
  const struct {
    // A fifth of 4.9e-324 rounds to zero, and the span from -1.7e308 to 1.7e308 is beyond the
    // largest double, so neither gives a usable step by plain division.
    double low, high;
    const char* expected;
  } cases[] = {
      {0, 4.9e-324, "0 1"},  // a denormal height
      {0, 1e-305, "0 1"},
      {-4.9e-324, 0, "-1 0 1"},
      {-4.9e-324, 4.9e-324, "-1 0 1"},
      {0, 1e-290, "0 5E-291 1E-290"},
      {0, 1.7e308, "0 1.7E308"},
      {-1.7e308, 1.7e308, "-1.7E308 1.7E308"},
  };
  for (const auto& c : cases) {
    const std::vector<double> ticks = NiceTicks(c.low, c.high, 5);
    EXPECT_EQ(Texts(ticks), c.expected) << "[" << c.low << ", " << c.high << "]";
    for (const double t : ticks) EXPECT_TRUE(std::isfinite(t)) << t;
  }
}

TEST(NiceTicks, FollowTheDecimalSeparator) {
  // The separator is shared by the whole process and must be set back, or later tests that expect
  // a point would fail. EXPECT, unlike ASSERT, goes on to that line after a failure.
  calc::SetDecimalSeparator(',');
  EXPECT_EQ(Texts(NiceTicks(0, 1.305, 5)), "0 0,5 1 1,5");
  calc::SetDecimalSeparator('.');
}

struct Circle {
  double x, y;
};

std::vector<Circle> Dots(const std::string& svg, const std::string& colour) {
  std::vector<Circle> dots;
  // Matches only the attributes in this order, with radius 3 and the given fill. The coordinates
  // allow digits and points alone, so a dot at a negative, exponential or nan position is not
  // counted and shows up as a wrong number of dots.
  const std::regex circle("<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"3\" fill=\"" + colour +
                          "\"/>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), circle), end; it != end; ++it) {
    dots.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return dots;
}

Chart LoadChart() {
  Chart chart;
  chart.title = "wk over <height> & \"more\"";
  chart.valueAxis = "wk (kN/m²)";
  chart.heightAxis = "z (m)";
  // The points are deliberately not in order of height, 100 before 40, and one has no value; the
  // tests that use this chart rely on both.
  chart.series.push_back({"wk", "#1f4e9c", {{0.62, 10}, {1.305, 100}, {0.963, 40}, {NAN, 50}}});
  chart.markers.push_back({15, "zmin = 15 m"});
  return chart;
}

TEST(RenderChart, OneDotPerPointWithHeightUpwards) {
  const std::string svg = RenderChart(LoadChart());
  const std::vector<Circle> dots = Dots(svg, "#1f4e9c");
  // Stops the test here if the number is wrong, since the lines below index three dots.
  ASSERT_EQ(dots.size(), 3u) << "the value that is not a number is left out\n" << svg;
  // Drawn in the order of height: 10, 40, 100 m, each higher one nearer the top and to the
  // right for a larger load.
  EXPECT_GT(dots[0].y, dots[1].y);
  // In SVG y grows downwards, so the higher point has the smaller y.
  EXPECT_GT(dots[1].y, dots[2].y);
  EXPECT_LT(dots[0].x, dots[1].x);
  EXPECT_LT(dots[1].x, dots[2].x);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
}

TEST(RenderChart, TextsEscapedAxesLabelledMarkersDrawn) {
  const std::string svg = RenderChart(LoadChart());
  EXPECT_NE(svg.find("wk over &lt;height&gt; &amp; &quot;more&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("<height>"), std::string::npos);
  EXPECT_NE(svg.find(">wk (kN/m²)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">z (m)</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(svg.find(">zmin = 15 m</text>"), std::string::npos);
  // Round ticks on both axes: loads 0 to 1.5, heights 0 to 100.
  for (const char* tick : {">0<", ">0.5<", ">1.5<", ">20<", ">100<"}) {
    // The brackets make the match cover a whole label: ">0<" is not found in ">0.5<".
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  }
}

TEST(RenderChart, MarkerAboveThePointsWidensTheHeightAxis) {
  Chart chart = LoadChart();
  // The points alone reach only 100 m, so a label of 500 can come only from the marker at 450.
  chart.markers = {{450, "zG = 450 m"}};
  const std::string svg = RenderChart(chart);
  EXPECT_NE(svg.find(">500<"), std::string::npos) << svg;
}

TEST(RenderChart, NoPointsShowsTheEmptyText) {
  Chart chart = LoadChart();
  // The series is still there but has no value to draw, so it is the points, not the number of
  // series, that decide on the empty text.
  chart.series[0].points = {{NAN, 0}};
  chart.emptyText = "No row to plot";
  const std::string svg = RenderChart(chart);
  EXPECT_TRUE(Dots(svg, "#1f4e9c").empty());
  EXPECT_NE(svg.find(">No row to plot</text>"), std::string::npos);
}

TEST(RenderChart, ValuesAtTheEndsOfTheDoublesAreDrawnInsideThePlot) {
  const std::vector<std::vector<sheet::plot::Point>> series = {
      {{0.7, 4.9e-324}},                   // a denormal height
      {{4.9e-324, 10}, {-4.9e-324, 20}},   // denormal values
      {{1.7e308, 10}, {-1.7e308, 1e308}},  // the largest values
  };
  for (const auto& points : series) {
    Chart chart = LoadChart();
    chart.series[0].points = points;
    // Without this the marker at 15 m would widen the height axis and hide the denormal case.
    chart.markers.clear();
    const std::string svg = RenderChart(chart);
    // Both cases are sought because formatting can write either; the chart's own texts contain
    // none of these words.
    for (const char* word : {"nan", "inf", "NAN", "INF"}) {
      EXPECT_EQ(svg.find(word), std::string::npos) << word << "\n" << svg;
    }
    // As Dots accepts no minus sign, a point left of or above the drawing would be missing from
    // this count.
    EXPECT_EQ(Dots(svg, "#1f4e9c").size(), points.size()) << svg;
  }
}

TEST(RenderChart, TwoSeriesGetALegend) {
  Chart chart = LoadChart();
  // A colour of its own lets Dots tell the second series from the first.
  chart.series.push_back({"βgz", "#c0392b", {{1.5, 10}, {1.4, 100}}});
  const std::string svg = RenderChart(chart);
  EXPECT_EQ(Dots(svg, "#c0392b").size(), 2u);
  EXPECT_NE(svg.find(">βgz</text>"), std::string::npos);
}

}  // namespace
