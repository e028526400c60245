// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/svg_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "calc/number_text.h"

namespace sheet::plot {

namespace {

// A coordinate in SVG: "." as separator whatever the locale, two decimals.
std::string Coordinate(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

struct Range {
  double low;
  double high;
};

struct Frame {
  double left, top, right, bottom;  // the plot area in pixels
  Range x, y;                       // the values at its edges
  double X(double value) const {
    return left + (value - x.low) / (x.high - x.low) * (right - left);
  }
  double Y(double z) const { return bottom - (z - y.low) / (y.high - y.low) * (bottom - top); }
};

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
  const double raw = (high - low) / intervals;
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

std::string EscapeXml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += ch;
    }
  }
  return escaped;
}

std::string RenderChart(const Chart& chart) {
  // The ranges: values with 0, heights from the ground, markers included.
  double xLow = 0.0, xHigh = 0.0, zHigh = 0.0;
  bool anyPoint = false;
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
  const bool legend = chart.series.size() > 1;
  Frame f{72.0,
          legend ? 58.0 : 40.0,
          w - 96.0,
          h - 52.0,
          {xTicks.front(), xTicks.back()},
          {zTicks.front(), zTicks.back()}};

  std::string svg;
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + Coordinate(w) +
         "\" height=\"" + Coordinate(h) + "\" viewBox=\"0 0 " + Coordinate(w) + " " +
         Coordinate(h) + "\" role=\"img\" aria-label=\"" + EscapeXml(chart.title) + "\">\n";
  svg += "<title>" + EscapeXml(chart.title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Coordinate(w) + "\" height=\"" + Coordinate(h) +
         "\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + Coordinate(w / 2) + "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\" " +
         "font-weight=\"bold\">" + EscapeXml(chart.title) + "</text>\n";

  // Light grid and tick labels.
  svg += "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
  for (double t : xTicks) {
    svg += "<line x1=\"" + Coordinate(f.X(t)) + "\" y1=\"" + Coordinate(f.top) + "\" x2=\"" +
           Coordinate(f.X(t)) + "\" y2=\"" + Coordinate(f.bottom) + "\"/>\n";
  }
  for (double t : zTicks) {
    svg += "<line x1=\"" + Coordinate(f.left) + "\" y1=\"" + Coordinate(f.Y(t)) + "\" x2=\"" +
           Coordinate(f.right) + "\" y2=\"" + Coordinate(f.Y(t)) + "\"/>\n";
  }
  svg += "</g>\n<g font-size=\"12\" fill=\"#000000\">\n";
  for (double t : xTicks) {
    svg += "<text x=\"" + Coordinate(f.X(t)) + "\" y=\"" + Coordinate(f.bottom + 16) +
           "\" text-anchor=\"middle\">" + EscapeXml(TickText(t)) + "</text>\n";
  }
  for (double t : zTicks) {
    svg += "<text x=\"" + Coordinate(f.left - 6) + "\" y=\"" + Coordinate(f.Y(t) + 4) +
           "\" text-anchor=\"end\">" + EscapeXml(TickText(t)) + "</text>\n";
  }
  svg += "</g>\n";

  // Axes: the frame, and the zero line of the values when it lies inside.
  svg += "<rect x=\"" + Coordinate(f.left) + "\" y=\"" + Coordinate(f.top) + "\" width=\"" +
         Coordinate(f.right - f.left) + "\" height=\"" + Coordinate(f.bottom - f.top) +
         "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  if (f.x.low < 0.0 && f.x.high > 0.0) {
    svg += "<line x1=\"" + Coordinate(f.X(0)) + "\" y1=\"" + Coordinate(f.top) + "\" x2=\"" +
           Coordinate(f.X(0)) + "\" y2=\"" + Coordinate(f.bottom) +
           "\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  }
  svg += "<text x=\"" + Coordinate((f.left + f.right) / 2) + "\" y=\"" + Coordinate(h - 12) +
         "\" text-anchor=\"middle\" font-size=\"13\">" + EscapeXml(chart.valueAxis) + "</text>\n";
  svg += "<text transform=\"translate(18 " + Coordinate((f.top + f.bottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\" font-size=\"13\">" + EscapeXml(chart.heightAxis) +
         "</text>\n";

  // Markers of heights (limits).
  for (const Marker& m : chart.markers) {
    if (!std::isfinite(m.z)) continue;
    const std::string y = Coordinate(f.Y(m.z));
    svg += "<line x1=\"" + Coordinate(f.left) + "\" y1=\"" + y + "\" x2=\"" + Coordinate(f.right) +
           "\" y2=\"" + y + "\" stroke=\"#b03a2e\" stroke-width=\"1\" stroke-dasharray=\"6 4\"/>\n";
    svg += "<text x=\"" + Coordinate(f.right + 4) + "\" y=\"" + Coordinate(f.Y(m.z) + 4) +
           "\" font-size=\"12\" fill=\"#b03a2e\">" + EscapeXml(m.label) + "</text>\n";
  }

  // The series: a line through the points in the order of height, and a dot per point.
  for (const Series& series : chart.series) {
    std::vector<Point> points;
    for (const Point& p : series.points) {
      if (std::isfinite(p.value) && std::isfinite(p.z)) points.push_back(p);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.z < b.z; });
    if (points.empty()) continue;
    const std::string colour = EscapeXml(series.colour);
    std::string path;
    for (const Point& p : points) {
      path += (path.empty() ? "" : " ") + Coordinate(f.X(p.value)) + "," + Coordinate(f.Y(p.z));
    }
    svg += "<g class=\"series\" data-name=\"" + EscapeXml(series.name) + "\">\n";
    if (points.size() > 1) {
      svg += "<polyline points=\"" + path + "\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\"/>\n";
    }
    for (const Point& p : points) {
      svg += "<circle cx=\"" + Coordinate(f.X(p.value)) + "\" cy=\"" + Coordinate(f.Y(p.z)) +
             "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    }
    svg += "</g>\n";
  }

  if (!anyPoint && !chart.emptyText.empty()) {
    svg += "<text x=\"" + Coordinate((f.left + f.right) / 2) + "\" y=\"" +
           Coordinate((f.top + f.bottom) / 2) + "\" text-anchor=\"middle\" font-size=\"14\">" +
           EscapeXml(chart.emptyText) + "</text>\n";
  }

  // A legend under the title when there is more than one series.
  if (legend) {
    double x = f.left;
    for (const Series& series : chart.series) {
      svg += "<circle cx=\"" + Coordinate(x + 4) + "\" cy=\"40\" r=\"4\" fill=\"" +
             EscapeXml(series.colour) + "\"/>\n";
      svg += "<text x=\"" + Coordinate(x + 12) + "\" y=\"44\" font-size=\"12\">" +
             EscapeXml(series.name) + "</text>\n";
      x += 140;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace sheet::plot
