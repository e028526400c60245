// SPDX-License-Identifier: GPL-2.0-or-later
// Plots of a sheet over height as inline SVG text: height on the vertical axis as a façade is
// drawn, the value on the horizontal axis. Pure functions from data to text.
#pragma once

#include <string>
#include <vector>

namespace sheet::plot {

// Round tick values covering [low, high]: a step of 1, 2 or 5 times a power of ten giving at
// most about `intervals` intervals, the first tick at or below `low`, the last at or above
// `high`. An empty range is widened around its value. Every tick is finite: values too near 0
// for a round step (a denormal height) get the axis 0 to 1 (-1 to 1 with one below 0), values
// too large for one the axis from `low` to `high`.
std::vector<double> NiceTicks(double low, double high, int intervals = 5);

// A tick value as the program writes numbers (15 significant digits, the current decimal
// separator), so a tick computed as 0.30000000000000004 reads "0.3".
std::string TickText(double value);

struct Point {
  double value = 0;  // horizontal
  double z = 0;      // height, vertical
};

struct Series {
  std::string name;  // shown in the legend when a chart has more than one series
  std::string colour;
  std::vector<Point> points;  // drawn in the order of z
};

// A horizontal dashed line across the plot at height z, labelled at its right end.
struct Marker {
  double z = 0;
  std::string label;
};

struct Chart {
  std::string title;
  std::string valueAxis;   // the horizontal axis's name with its unit
  std::string heightAxis;  // the vertical axis's name with its unit
  std::vector<Series> series;
  std::vector<Marker> markers;
  std::string emptyText;  // shown instead of points when no series has a point
  int width = 640;
  int height = 420;
};

// The chart as an <svg> element. The value axis always includes 0, the height axis starts at
// the ground (0) and reaches the highest point or marker. Every text is escaped.
std::string RenderChart(const Chart& chart);

}  // namespace sheet::plot
