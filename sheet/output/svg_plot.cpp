// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/number_text.h"
#include "sheet/output/svg_writer.h"

namespace sheet::plot {

namespace {

struct Range {
  double low;
  double high;
};

struct Frame {
  double left, top, right, bottom;  // the plot area in pixels
  Range x, y;                       // the values at its edges
  std::vector<double> xTicks, zTicks;
  double X(double value) const { return left + Share(value, x) * (right - left); }
  double Y(double z) const { return bottom - Share(z, y) * (bottom - top); }
  // Where `value` lies between the ends of `range` (0 to 1 inside it), worked in halves so that
  // no difference of two finite values overflows; always finite.
  static double Share(double value, const Range& range) {
    const double share = (value / 2 - range.low / 2) / (range.high / 2 - range.low / 2);
    return std::isfinite(share) ? std::clamp(share, -1e3, 1e3) : 0.0;
  }
};

// The steps NiceTicks makes: a power of ten of a step and its multiples stay normal numbers.
constexpr double kSmallestStep = 1e-300;
constexpr double kLargestStep = 1e300;

}  // namespace

std::vector<double> NiceTicks(double low, double high, int intervals) {
  if (!std::isfinite(low) || !std::isfinite(high)) return {0.0, 1.0};
  if (low > high) std::swap(low, high);
  if (high - low <= std::abs(high) * 1e-12) {
    // One value: a range from 0 to it, or around it when it is 0.
    if (high > 0) {
      low = std::min(low, 0.0);
    } else if (high < 0) {
      high = 0.0;
    } else {
      high = 1.0;
    }
  }
  intervals = std::max(intervals, 1);
  const double raw = (high / 2 - low / 2) / intervals * 2;
  if (!(raw >= kSmallestStep)) {
    // Values so near 0 that their steps would underflow: the axis of a unit around them.
    return low < 0 ? std::vector<double>{-1.0, 0.0, 1.0} : std::vector<double>{0.0, 1.0};
  }
  // Values so large that a round step would overflow: the axis from one end to the other.
  if (!(raw <= kLargestStep)) return {low, high};
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  const double multiple = fraction <= 1.0   ? 1.0
                          : fraction <= 2.0 ? 2.0
                          : fraction <= 5.0 ? 5.0
                                            : 10.0;
  const double step = multiple * magnitude;
  // A little slack so that a bound that is a tick in decimal is not pushed one step out.
  const double slack = 1e-9;
  const long long first = static_cast<long long>(std::floor(low / step + slack));
  const long long last = static_cast<long long>(std::ceil(high / step - slack));
  std::vector<double> ticks;
  for (long long k = first; k <= last; ++k) {
    // k · multiple is exact; one multiplication by the power of ten keeps the value nearest to
    // the decimal tick.
    const double exponent = std::round(std::log10(magnitude));
    const double value = exponent >= 0
                             ? static_cast<double>(k) * multiple * std::pow(10.0, exponent)
                             : static_cast<double>(k) * multiple / std::pow(10.0, -exponent);
    ticks.push_back(value == 0.0 ? 0.0 : value);  // no "-0"
  }
  return ticks;
}

std::string TickText(double value) {
  return calc::NumberToText(value);
}

namespace {

using svg::Number;

// The ranges of a chart: values with 0, heights from the ground, markers included.
Frame FrameOf(const Chart& chart, bool legend, bool& anyPoint) {
  double xLow = 0.0, xHigh = 0.0, zHigh = 0.0;
  anyPoint = false;
  for (const Series& series : chart.series) {
    for (const Point& p : series.points) {
      if (!std::isfinite(p.value) || !std::isfinite(p.z)) continue;
      anyPoint = true;
      xLow = std::min(xLow, p.value);
      xHigh = std::max(xHigh, p.value);
      zHigh = std::max(zHigh, p.z);
    }
  }
  for (const Marker& m : chart.markers) {
    if (std::isfinite(m.z)) zHigh = std::max(zHigh, m.z);
  }
  const std::vector<double> xTicks = NiceTicks(xLow, xHigh, 5);
  const std::vector<double> zTicks = NiceTicks(0.0, zHigh, 5);
  const double w = chart.width, h = chart.height;
  return Frame{72.0,
               legend ? 58.0 : 40.0,
               w - 96.0,
               h - 52.0,
               {xTicks.front(), xTicks.back()},
               {zTicks.front(), zTicks.back()},
               xTicks,
               zTicks};
}

void WriteBackground(svg::Writer& w, const Chart& chart) {
  const double width = chart.width, height = chart.height;
  w.WithText("title", {}, chart.title);
  w.Empty("rect", {{"x", "0"},
                   {"y", "0"},
                   {"width", Number(width)},
                   {"height", Number(height)},
                   {"fill", "#ffffff"}});
  w.WithText("text",
             {{"x", Number(width / 2)},
              {"y", "22"},
              {"text-anchor", "middle"},
              {"font-size", "15"},
              {"font-weight", "bold"}},
             chart.title);
}

void WriteGrid(svg::Writer& w, const Frame& f) {
  w.Open("g", {{"stroke", "#dddddd"}, {"stroke-width", "1"}});
  for (double t : f.xTicks) {
    w.Empty("line", {{"x1", Number(f.X(t))},
                     {"y1", Number(f.top)},
                     {"x2", Number(f.X(t))},
                     {"y2", Number(f.bottom)}});
  }
  for (double t : f.zTicks) {
    w.Empty("line", {{"x1", Number(f.left)},
                     {"y1", Number(f.Y(t))},
                     {"x2", Number(f.right)},
                     {"y2", Number(f.Y(t))}});
  }
  w.Close("g");
}

void WriteTickLabels(svg::Writer& w, const Frame& f) {
  w.Open("g", {{"font-size", "12"}, {"fill", "#000000"}});
  for (double t : f.xTicks) {
    w.WithText("text",
               {{"x", Number(f.X(t))}, {"y", Number(f.bottom + 16)}, {"text-anchor", "middle"}},
               TickText(t));
  }
  for (double t : f.zTicks) {
    w.WithText("text",
               {{"x", Number(f.left - 6)}, {"y", Number(f.Y(t) + 4)}, {"text-anchor", "end"}},
               TickText(t));
  }
  w.Close("g");
}

// The frame, the zero line of the values when it lies inside, and the axis names.
void WriteAxes(svg::Writer& w, const Frame& f, const Chart& chart) {
  w.Empty("rect", {{"x", Number(f.left)},
                   {"y", Number(f.top)},
                   {"width", Number(f.right - f.left)},
                   {"height", Number(f.bottom - f.top)},
                   {"fill", "none"},
                   {"stroke", "#333333"},
                   {"stroke-width", "1"}});
  if (f.x.low < 0.0 && f.x.high > 0.0) {
    w.Empty("line", {{"x1", Number(f.X(0))},
                     {"y1", Number(f.top)},
                     {"x2", Number(f.X(0))},
                     {"y2", Number(f.bottom)},
                     {"stroke", "#333333"},
                     {"stroke-width", "1"}});
  }
  w.WithText("text",
             {{"x", Number((f.left + f.right) / 2)},
              {"y", Number(chart.height - 12.0)},
              {"text-anchor", "middle"},
              {"font-size", "13"}},
             chart.valueAxis);
  w.WithText("text",
             {{"transform", "translate(18 " + Number((f.top + f.bottom) / 2) + ") rotate(-90)"},
              {"text-anchor", "middle"},
              {"font-size", "13"}},
             chart.heightAxis);
}

// Dashed lines across the plot at heights such as the category's limits.
void WriteMarkers(svg::Writer& w, const Frame& f, const Chart& chart) {
  for (const Marker& m : chart.markers) {
    if (!std::isfinite(m.z)) continue;
    const std::string y = Number(f.Y(m.z));
    w.Empty("line", {{"x1", Number(f.left)},
                     {"y1", y},
                     {"x2", Number(f.right)},
                     {"y2", y},
                     {"stroke", "#b03a2e"},
                     {"stroke-width", "1"},
                     {"stroke-dasharray", "6 4"}});
    w.WithText("text",
               {{"x", Number(f.right + 4)},
                {"y", Number(f.Y(m.z) + 4)},
                {"font-size", "12"},
                {"fill", "#b03a2e"}},
               m.label);
  }
}

// Each series: a line through its points in the order of height, and a dot per point.
void WriteSeries(svg::Writer& w, const Frame& f, const Chart& chart) {
  for (const Series& series : chart.series) {
    std::vector<Point> points;
    for (const Point& p : series.points) {
      if (std::isfinite(p.value) && std::isfinite(p.z)) points.push_back(p);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.z < b.z; });
    if (points.empty()) continue;
    w.Open("g", {{"class", "series"}, {"data-name", series.name}});
    if (points.size() > 1) {
      std::string path;
      for (const Point& p : points) {
        path += (path.empty() ? "" : " ") + Number(f.X(p.value)) + "," + Number(f.Y(p.z));
      }
      w.Empty(
          "polyline",
          {{"points", path}, {"fill", "none"}, {"stroke", series.colour}, {"stroke-width", "1.5"}});
    }
    for (const Point& p : points) {
      w.Empty("circle", {{"cx", Number(f.X(p.value))},
                         {"cy", Number(f.Y(p.z))},
                         {"r", "3"},
                         {"fill", series.colour}});
    }
    w.Close("g");
  }
}

void WriteEmptyText(svg::Writer& w, const Frame& f, const Chart& chart) {
  w.WithText("text",
             {{"x", Number((f.left + f.right) / 2)},
              {"y", Number((f.top + f.bottom) / 2)},
              {"text-anchor", "middle"},
              {"font-size", "14"}},
             chart.emptyText);
}

// The names of the series under the title.
void WriteLegend(svg::Writer& w, const Frame& f, const Chart& chart) {
  double x = f.left;
  for (const Series& series : chart.series) {
    w.Empty("circle", {{"cx", Number(x + 4)}, {"cy", "40"}, {"r", "4"}, {"fill", series.colour}});
    w.WithText("text", {{"x", Number(x + 12)}, {"y", "44"}, {"font-size", "12"}}, series.name);
    x += 140;
  }
}

}  // namespace

std::string RenderChart(const Chart& chart) {
  const bool legend = chart.series.size() > 1;
  bool anyPoint = false;
  const Frame f = FrameOf(chart, legend, anyPoint);
  const std::string width = Number(chart.width), height = Number(chart.height);
  svg::Writer w;
  w.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"class", "plot"},
                 {"width", width},
                 {"height", height},
                 {"viewBox", "0 0 " + width + " " + height},
                 {"role", "img"},
                 {"aria-label", chart.title}});
  WriteBackground(w, chart);
  WriteGrid(w, f);
  WriteTickLabels(w, f);
  WriteAxes(w, f, chart);
  WriteMarkers(w, f, chart);
  WriteSeries(w, f, chart);
  if (!anyPoint && !chart.emptyText.empty()) WriteEmptyText(w, f, chart);
  if (legend) WriteLegend(w, f, chart);
  w.Close("svg");
  return w.Text();
}

}  // namespace sheet::plot
