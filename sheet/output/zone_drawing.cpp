// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/number_text.h"
#include "sheet/model/columns.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/svg_writer.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet::drawing {

namespace {

namespace c12 = calc::code2012;
using svg::Number;

// The drawing's margins in pixels: room for the wind arrow above, the dimensions below and on
// the left.
constexpr double kLeft = 70.0;
constexpr double kTop = 46.0;
constexpr double kRight = 20.0;
constexpr double kBottom = 46.0;
constexpr double kDrawingWidth = 560.0;   // the widest face, px
constexpr double kDrawingHeight = 300.0;  // the tallest face, px
const char kFont[] = "Noto Sans, sans-serif";

// The panels' governing value of a zone in a direction (and roof case): the wk of largest
// magnitude over its cases and heights.
DrawnZone Drawn(const ZoneSummary& s, const c12::DirectionZones& d, const c12::BuildingZone& zone,
                const c12::RoofZones* roof) {
  DrawnZone drawn;
  drawn.name = ZoneName(zone.zone);
  drawn.rectangles = zone.rectangles;
  for (const SummaryEntry& e : s.entries) {
    if (e.direction != d.direction || e.zone != zone.zone || e.element != Element::kPanel ||
        e.row.Failed()) {
      continue;
    }
    if (roof != nullptr && (!e.roofWind || *e.roofWind != roof->wind)) continue;
    const double wk = e.row.values.wk.number;
    if (!drawn.hasValue || std::abs(wk) > std::abs(drawn.wk)) {
      drawn.hasValue = true;
      drawn.wk = wk;
      drawn.wkText = columns::kWk.Shown(e.row);
    }
  }
  return drawn;
}

std::string Hex(double red, double green, double blue) {
  auto channel = [](double v) {
    const int c = static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
    const char digits[] = "0123456789abcdef";
    return std::string{digits[c / 16], digits[c % 16]};
  };
  return "#" + channel(red) + channel(green) + channel(blue);
}

// A filled arrow as one path: a shaft `width` wide and a head, from (x0, y0) to (x1, y1).
std::string ArrowPath(double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length <= 0) return {};
  const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
  const double nx = -uy, ny = ux;  // normal
  const double shaft = 2.0, head = 7.0, headLength = 12.0;
  const double bx = x1 - ux * headLength, by = y1 - uy * headLength;
  auto p = [](double x, double y) { return Number(x) + " " + Number(y); };
  return "M " + p(x0 + nx * shaft, y0 + ny * shaft) + " L " + p(bx + nx * shaft, by + ny * shaft) +
         " L " + p(bx + nx * head, by + ny * head) + " L " + p(x1, y1) + " L " +
         p(bx - nx * head, by - ny * head) + " L " + p(bx - nx * shaft, by - ny * shaft) + " L " +
         p(x0 - nx * shaft, y0 - ny * shaft) + " Z";
}

// The breakpoints of the rectangles along one axis, in order, each once.
std::vector<double> Breaks(const Face& face, bool alongX) {
  std::vector<double> breaks = {0.0, alongX ? face.width : face.height};
  for (const DrawnZone& zone : face.zones) {
    for (const c12::Rectangle& r : zone.rectangles) {
      breaks.push_back(alongX ? r.x0 : r.y0);
      breaks.push_back(alongX ? r.x1 : r.y1);
    }
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end(),
                           [](double a, double b) { return std::abs(a - b) < 1e-9; }),
               breaks.end());
  return breaks;
}

void Text(svg::Writer& w, double x, double y, const std::string& text, const char* anchor,
          double size, const char* weight = "normal") {
  w.WithText("text",
             {{"x", Number(x)},
              {"y", Number(y)},
              {"text-anchor", anchor},
              {"font-family", kFont},
              {"font-size", Number(size)},
              {"font-weight", weight},
              {"fill", "#000"}},
             text);
}

// A chain of dimensions along x below the face (at pixel row `y`), or along y left of it.
void Dimensions(svg::Writer& w, const std::vector<double>& breaks, bool alongX, double fixed,
                const std::function<double(double)>& at) {
  std::string path;
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    const double p = at(breaks[i]);
    path += alongX ? "M " + Number(p) + " " + Number(fixed - 5) + " L " + Number(p) + " " +
                         Number(fixed + 5) + " "
                   : "M " + Number(fixed - 5) + " " + Number(p) + " L " + Number(fixed + 5) + " " +
                         Number(p) + " ";
  }
  const double first = at(breaks.front()), last = at(breaks.back());
  path +=
      alongX
          ? "M " + Number(first) + " " + Number(fixed) + " L " + Number(last) + " " + Number(fixed)
          : "M " + Number(fixed) + " " + Number(first) + " L " + Number(fixed) + " " + Number(last);
  w.Empty("path", {{"d", path}, {"stroke", "#444"}, {"stroke-width", "1"}, {"fill", "none"}});
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const std::string length = LengthText(breaks[i + 1] - breaks[i]);
    const double middle = (at(breaks[i]) + at(breaks[i + 1])) / 2;
    if (alongX) {
      Text(w, middle, fixed + 16, length, "middle", 10);
    } else {
      Text(w, fixed - 7, middle + 4, length, "end", 10);
    }
  }
}

}  // namespace

std::vector<Face> FacesOf(const ZoneSummary& s, const c12::DirectionZones& d) {
  std::vector<Face> faces;
  const double h = s.zones.building.height;
  for (const c12::RoofZones& roof : d.roofCases) {
    Face face;
    face.title = Fill(_("Roof, plan ({roof}): windward edge {facade} at the top"),
                      {{"roof", RoofWindLabel(roof.wind)}, {"facade", FacadeName(s, d.windward)}});
    face.face = c12::Face::kRoof;
    face.width = d.windwardWidth;
    face.height = d.alongWindDepth;
    for (const c12::BuildingZone& zone : roof.zones) face.zones.push_back(Drawn(s, d, zone, &roof));
    faces.push_back(face);
  }
  struct Wall {
    c12::Face face;
    std::string title;
    double width;
  };
  const Wall walls[] = {
      {c12::Face::kWindwardWall,
       Fill(_("Windward wall {facade}, elevation"), {{"facade", FacadeName(s, d.windward)}}),
       d.windwardWidth},
      {c12::Face::kSideWalls,
       Fill(_("Side walls {first} and {second}, elevation: windward corner on the left"),
            {{"first", FacadeName(s, d.sides[0])}, {"second", FacadeName(s, d.sides[1])}}),
       d.alongWindDepth},
      {c12::Face::kLeewardWall,
       Fill(_("Leeward wall {facade}, elevation"), {{"facade", FacadeName(s, d.leeward)}}),
       d.windwardWidth},
  };
  for (const Wall& wall : walls) {
    Face face;
    face.title = wall.title;
    face.face = wall.face;
    face.width = wall.width;
    face.height = h;
    for (const c12::BuildingZone& zone : d.walls) {
      if (zone.face == wall.face) face.zones.push_back(Drawn(s, d, zone, nullptr));
    }
    faces.push_back(face);
  }
  return faces;
}

double ScaleOf(const ZoneSummary& s) {
  double scale = 0.0;
  for (const SummaryEntry& e : s.entries) {
    if (e.element == Element::kPanel && !e.row.Failed()) {
      scale = std::max(scale, std::abs(e.row.values.wk.number));
    }
  }
  return scale;
}

std::string FillOf(double wk, double scale) {
  if (!(scale > 0.0) || wk == 0.0) return "#ffffff";
  const double t = 0.12 + 0.78 * std::min(std::abs(wk) / scale, 1.0);
  // White toward the colour of the sign.
  const double target[2][3] = {{31, 78, 156}, {192, 57, 43}};  // #1f4e9c, #c0392b
  const double* c = target[wk > 0 ? 1 : 0];
  return Hex(255 + (c[0] - 255) * t, 255 + (c[1] - 255) * t, 255 + (c[2] - 255) * t);
}

double MetreOf(const std::vector<Face>& faces) {
  double widest = 0.0, tallest = 0.0;
  for (const Face& f : faces) {
    widest = std::max(widest, f.width);
    tallest = std::max(tallest, f.height);
  }
  if (!(widest > 0.0) || !(tallest > 0.0)) return 1.0;
  return std::min(kDrawingWidth / widest, kDrawingHeight / tallest);
}

std::string RenderFace(const Face& face, double metre, double scale) {
  const double width = kLeft + face.width * metre + kRight;
  const double height = kTop + face.height * metre + kBottom;
  const bool plan = face.face == c12::Face::kRoof;
  // Plan: y downwind from the windward edge at the top; elevation: y up from the ground.
  auto X = [metre](double x) { return kLeft + x * metre; };
  auto Y = [&face, metre, plan](double y) {
    return plan ? kTop + y * metre : kTop + (face.height - y) * metre;
  };
  svg::Writer w;
  const std::string ws = Number(width), hs = Number(height);
  w.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"class", "zones"},
                 {"width", ws},
                 {"height", hs},
                 {"viewBox", "0 0 " + ws + " " + hs},
                 {"role", "img"},
                 {"aria-label", face.title}});
  w.WithText("title", {}, face.title);
  w.Empty("rect", {{"x", "0"}, {"y", "0"}, {"width", ws}, {"height", hs}, {"fill", "#ffffff"}});
  for (const DrawnZone& zone : face.zones) {
    const std::string fill = zone.hasValue ? FillOf(zone.wk, scale) : "#ffffff";
    for (const c12::Rectangle& r : zone.rectangles) {
      const double x0 = X(r.x0), x1 = X(r.x1);
      const double y0 = std::min(Y(r.y0), Y(r.y1)), y1 = std::max(Y(r.y0), Y(r.y1));
      w.Empty("rect", {{"x", Number(x0)},
                       {"y", Number(y0)},
                       {"width", Number(x1 - x0)},
                       {"height", Number(y1 - y0)},
                       {"fill", fill},
                       {"stroke", "#000"},
                       {"stroke-width", "1.2"}});
      const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      const double size = std::clamp(std::min(x1 - x0, y1 - y0) / 3.0, 7.0, 13.0);
      Text(w, cx, cy - (zone.hasValue ? 1 : -4), zone.name, "middle", size, "bold");
      if (zone.hasValue) Text(w, cx, cy + size, zone.wkText, "middle", size * 0.85);
    }
  }
  // The dimensions of every zone: a chain below, a chain on the left.
  const double bottom = kTop + face.height * metre;
  Dimensions(w, Breaks(face, true), true, bottom + 14, X);
  Dimensions(w, Breaks(face, false), false, kLeft - 14, Y);
  // The wind: onto the windward edge of the plan from above, along the side wall from its
  // windward corner; the windward wall faces it, the leeward wall turns its back.
  std::string arrow;
  std::string wind = _("wind");
  if (plan) {
    const double cx = X(face.width / 2);
    arrow = ArrowPath(cx, 6, cx, kTop - 6);
  } else if (face.face == c12::Face::kSideWalls) {
    arrow = ArrowPath(X(0), kTop / 2, X(0) + 60, kTop / 2);
  } else {
    wind = face.face == c12::Face::kWindwardWall ? _("seen from the wind, which blows onto it")
                                                 : _("seen from downwind");
  }
  if (!arrow.empty()) w.Empty("path", {{"d", arrow}, {"fill", "#333"}, {"stroke", "none"}});
  Text(w, plan ? X(face.width / 2) + 10 : X(0) + (arrow.empty() ? 0 : 66), plan ? 18 : kTop / 2 + 4,
       wind, "start", 11);
  w.Close("svg");
  return w.Text();
}

std::string RenderLegend(double scale) {
  const int steps = 5;
  const double box = 46.0, left = 10.0, top = 22.0;
  const double width = left * 2 + box * (2 * steps + 1);
  svg::Writer w;
  const std::string ws = Number(width), hs = Number(top + 46);
  const std::string title = _("Fill: the panels' governing wk (kN/m²) of each zone");
  w.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"class", "legend"},
                 {"width", ws},
                 {"height", hs},
                 {"viewBox", "0 0 " + ws + " " + hs},
                 {"role", "img"},
                 {"aria-label", title}});
  w.WithText("title", {}, title);
  w.Empty("rect", {{"x", "0"}, {"y", "0"}, {"width", ws}, {"height", hs}, {"fill", "#ffffff"}});
  Text(w, left, 14, title, "start", 11);
  for (int i = -steps; i <= steps; ++i) {
    const double value = i == 0 ? 0.0 : scale * i / steps;
    const double x = left + box * (i + steps);
    w.Empty("rect", {{"x", Number(x)},
                     {"y", Number(top)},
                     {"width", Number(box)},
                     {"height", "14"},
                     {"fill", FillOf(value, scale)},
                     {"stroke", "#000"},
                     {"stroke-width", "0.6"}});
    if (i % steps == 0 || i % 2 == 0) {
      Text(w, x + box / 2, top + 28, calc::NumberToText(std::round(value * 1000) / 1000), "middle",
           10);
    }
  }
  w.Close("svg");
  return w.Text();
}

}  // namespace sheet::drawing
