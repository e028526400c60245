// SPDX-License-Identifier: GPL-2.0-or-later
// Drawings of the zone summary as inline SVG: a key plan of the façades, and for each wind
// direction a plan of the roof and an elevation of each wall, all of a direction to one scale
// with a scale bar, every zone outlined, named as in the code and filled by its governing value;
// the walls in bands between the wall heights, each with its value. A label that a strip is too
// thin for stands beside the drawing with a leader line. Only solid fills and paths: the drawings
// are also rendered by Qt SVG, which drops markers and patterns.
#pragma once

#include <string>
#include <vector>

#include "sheet/model/zone_summary.h"

namespace sheet::drawing {

// A part of a zone's rectangles between two heights (walls) or the whole of them (roof), filled
// by the panels' governing wk there.
struct Band {
  double y0 = 0.0, y1 = 0.0;  // m, in the face's frame; the whole rectangle for the roof
  bool whole = true;
  bool hasValue = false;
  double wk = 0.0;
  std::string wkText;  // as the report shows it
};

struct DrawnZone {
  std::string name;  // "Sa", "Ra", "windward"…
  std::vector<calc::code2012::Rectangle> rectangles;
  std::vector<Band> bands;
};

// A line drawn over a face (m, in its frame): the ridge, the high side, an opening.
struct Mark {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool dashed = false;
  double width = 1.5;  // px
  std::string label;
};

struct Face {
  std::string title;
  calc::code2012::Face face = calc::code2012::Face::kRoof;
  double width = 0.0;   // m, along x
  double height = 0.0;  // m, along y: H for an elevation, L for the roof's plan
  std::vector<DrawnZone> zones;
  std::vector<Mark> marks;
};

std::vector<Face> FacesOf(const ZoneSummary& summary, const calc::code2012::DirectionZones& d);

double ScaleOf(const ZoneSummary& summary);

std::string FillOf(double wk, double scale);

// A face at `metre` pixels to the metre, with a scale bar.
std::string RenderFace(const Face& face, double metre, double scale);

std::string RenderLegend(double scale);

// The plan with the four façades named, the ridge or the high side, and the opening.
std::string RenderKeyPlan(const ZoneSummary& summary);

// The pixels to the metre that fit every face of `faces` into the drawing's room.
double MetreOf(const std::vector<Face>& faces);

// The width of a text in pixels at `size`, as the drawings lay it out: CJK characters a full
// size wide, others 0.6 of it.
double TextWidth(const std::string& text, double size);

}  // namespace sheet::drawing
