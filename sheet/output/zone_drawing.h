// SPDX-License-Identifier: GPL-2.0-or-later
// Drawings of the zone summary as inline SVG: a plan of the roof and an elevation of each wall,
// to scale, every zone outlined, named as in the code and filled by its governing value.
// Only solid fills and paths: the drawings are also rendered by Qt SVG, which drops markers and
// patterns.
#pragma once

#include <string>
#include <vector>

#include "sheet/model/zone_summary.h"

namespace sheet::drawing {

// One zone as drawn: its rectangles (metres, in the face's frame) and the panels' governing
// value, the wk of largest magnitude over its cases and heights.
struct DrawnZone {
  std::string name;  // "Sa", "Ra", "windward"…
  std::vector<calc::code2012::Rectangle> rectangles;
  bool hasValue = false;
  double wk = 0.0;
  std::string wkText;  // as the report shows it
};

struct Face {
  std::string title;
  calc::code2012::Face face = calc::code2012::Face::kRoof;
  double width = 0.0;   // m, along x
  double height = 0.0;  // m, along y: H for an elevation, L for the roof's plan
  std::vector<DrawnZone> zones;
};

// The faces of one direction: the roof's plan for each roof case, then the windward, side and
// leeward walls.
std::vector<Face> FacesOf(const ZoneSummary& summary, const calc::code2012::DirectionZones& d);

// The largest |wk| of the panels over the whole summary: the end of the colour scale.
double ScaleOf(const ZoneSummary& summary);

// The fill of a value on the scale: white to blue for suction, white to red for pressure.
std::string FillOf(double wk, double scale);

// A face as an <svg> element, `metre` pixels per metre.
std::string RenderFace(const Face& face, double metre, double scale);

// The legend of the colour scale as an <svg> element.
std::string RenderLegend(double scale);

// The pixels per metre that fit the faces into the report's width and a page's height. Each
// drawing is to scale, its dimensions marked.
double MetreOf(const std::vector<Face>& faces);

}  // namespace sheet::drawing
