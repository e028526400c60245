// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "calc/number_text.h"
#include "sheet/model/columns.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/svg_writer.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/utf8.h"

namespace sheet::drawing {

namespace {

namespace c12 = calc::code2012;
using svg::Attributes;
using svg::Number;

// The drawing's margins in pixels: room for the wind arrow above, the dimensions below and on
// the left.
constexpr double kLeft = 110.0;
constexpr double kTop = 46.0;
constexpr double kRight = 20.0;
constexpr double kBottom = 84.0;  // three rows of dimensions and the scale bar
constexpr double kDrawingWidth =
    200.0;  // the widest face, px: two to a printed row at about 96 dpi
constexpr double kDrawingHeight = 250.0;  // the tallest face, px
const char kFont[] = "Noto Sans, sans-serif";

// The panels' governing value of a zone in a direction (and roof case): the wk of largest
// magnitude over its cases, on each façade of the zone, in each band of heights of a wall (the
// value at the band's top) or over the whole roof zone.
DrawnZone Drawn(const ZoneSummary& s, const c12::DirectionZones& d, const c12::BuildingZone& zone,
                const c12::RoofZones* roof) {
  DrawnZone drawn;
  drawn.name = ZoneName(zone.zone);
  drawn.rectangles = zone.rectangles;
  std::vector<double> tops = {0.0};
  if (roof == nullptr) {
    tops = s.wallHeights;
    std::sort(tops.begin(), tops.end());
  }
  // The zone's panels, in the summary's order, by the height of their row (a wall's band takes
  // those at its top): walked once, not once a band.
  std::map<double, std::vector<const SummaryEntry*>> panels;
  for (const SummaryEntry& entry : s.entries) {
    const SummaryCase& e = s.CaseOf(entry);
    if (e.direction != d.direction || e.zone != zone.zone || e.element != Element::kPanel ||
        entry.failed) {
      continue;
    }
    if (roof != nullptr && (!e.roofWind || *e.roofWind != roof->wind)) continue;
    const double z = s.HeightOf(entry);
    if (roof == nullptr && std::isnan(z)) continue;  // at no band's top
    panels[roof != nullptr ? 0.0 : z].push_back(&entry);
  }
  const std::vector<const SummaryEntry*> none;
  double bottom = 0.0;
  for (double top : tops) {
    Band band;
    band.whole = roof != nullptr;
    band.y0 = bottom;
    band.y1 = top;
    bottom = top;
    const auto at = panels.find(top);
    const SummaryEntry* governs = nullptr;
    for (const SummaryEntry* entry : at == panels.end() ? none : at->second) {
      const double wk = entry->wk;
      if (!band.hasValue || std::abs(wk) > std::abs(band.wk)) {
        band.hasValue = true;
        band.wk = wk;
        governs = entry;
      }
    }
    if (governs != nullptr) band.wkText = columns::kWk.Shown(s.RowOf(*governs));
    drawn.bands.push_back(band);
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
    // The wall heights that part an elevation into bands.
    for (const Band& band : zone.bands) {
      if (!alongX && !band.whole) breaks.push_back(band.y1);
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

// A chain of dimensions along x below the face (at pixel row `fixed`), or along y left of it.
// A length whose text is wider than its part of the chain goes to the next row (or column) out
// where it meets no other text, so no two texts ever overlap.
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
  constexpr double kSize = 10.0;
  constexpr int kLevels = 3;
  // The far end of the last text on each level, along the chain.
  double levelEnd[kLevels] = {-1e9, -1e9, -1e9};
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const std::string length = LengthText(breaks[i + 1] - breaks[i]);
    const double a = std::min(at(breaks[i]), at(breaks[i + 1]));
    const double b = std::max(at(breaks[i]), at(breaks[i + 1]));
    const double middle = (a + b) / 2;
    // The text's extent along the chain: its width along x, its height along y.
    const double extent = alongX ? TextWidth(length, kSize) : kSize + 2;
    // The first row where the text meets no other; the first row only where it fits its part.
    int level = kLevels - 1;
    for (int l = 0; l < kLevels; ++l) {
      if ((l > 0 || extent <= b - a) && middle - extent / 2 >= levelEnd[l] + 3) {
        level = l;
        break;
      }
    }
    levelEnd[level] = middle + extent / 2;
    if (alongX) {
      Text(w, middle, fixed + 16 + 12 * level, length, "middle", kSize);
    } else {
      Text(w, fixed - 7 - 32 * level, middle + 4, length, "end", kSize);
    }
  }
}

// A scale bar of a round length about 100 px long, its left end at (x, y).
void ScaleBar(svg::Writer& w, double x, double y, double metre) {
  double length = 1.0;
  for (double candidate : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
    if (candidate * metre <= 120.0) length = candidate;
  }
  const double px = length * metre;
  w.Empty("rect", {{"x", Number(x)},
                   {"y", Number(y)},
                   {"width", Number(px / 2)},
                   {"height", "4"},
                   {"fill", "#000"},
                   {"stroke", "#000"},
                   {"stroke-width", "0.6"}});
  w.Empty("rect", {{"x", Number(x + px / 2)},
                   {"y", Number(y)},
                   {"width", Number(px / 2)},
                   {"height", "4"},
                   {"fill", "#ffffff"},
                   {"stroke", "#000"},
                   {"stroke-width", "0.6"}});
  Text(w, x + px + 6, y + 5, "0 – " + LengthText(length) + " m", "start", 9);
}

// Where the opening lies on a face drawn with its left end (seen from outside) at x = 0, or
// with its windward corner at x = 0 for the side walls.
std::vector<Mark> OpeningMarks(const ZoneSummary& s, const c12::DirectionZones& d, c12::Face face) {
  std::vector<Mark> marks;
  if (!s.opening || s.opening->band == c12::OpeningBand::kClosed || !s.opening->place.facade) {
    return marks;
  }
  const c12::Facade facade = *s.opening->place.facade;
  const double h = s.zones.building.height;
  std::optional<double> x;
  const std::optional<double>& from = s.opening->place.from;
  if ((face == c12::Face::kWindwardWall && facade == d.windward) ||
      (face == c12::Face::kLeewardWall && facade == d.leeward)) {
    x = from;
    if (!from) x = -1.0;
  } else if (face == c12::Face::kSideWalls && (facade == d.sides[0] || facade == d.sides[1])) {
    if (from) {
      x = facade == d.sides[0] ? d.alongWindDepth - *from : *from;
    } else {
      x = -1.0;
    }
  }
  if (!x) return marks;
  const std::string label = Fill(_("opening in {facade}"), {{"facade", FacadeName(s, facade)}});
  if (*x < 0.0) {
    // Its place along the façade is not given: the façade's whole top edge.
    const double width = face == c12::Face::kSideWalls ? d.alongWindDepth : d.windwardWidth;
    marks.push_back({0.0, h, width, h, true, 3.0, label});
  } else {
    marks.push_back({*x, 0.0, *x, h, true, 2.0, label});
  }
  return marks;
}

// Defined below, beside the layout of a face's labels.
void DrawZonesWholeWhereBandsCannotBeLabelled(std::vector<Face>& faces);

}  // namespace

double TextWidth(const std::string& text, double size) {
  double width = 0.0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(std::string_view(text).substr(i), c);
    i += length == 0 ? 1 : length;
    width += c >= 0x2E80 ? size : 0.6 * size;
  }
  return width;
}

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
    // The ridge of a double-pitch roof runs along B: across the wind on B1 and B2, along it on D1
    // and D2. A single-slope roof's high side is B1's eave.
    const c12::RoofKind kind = s.zones.building.roof;
    const bool acrossRidge = d.windward == c12::Facade::kB1 || d.windward == c12::Facade::kB2;
    if (kind == c12::RoofKind::kGable) {
      face.marks.push_back(
          acrossRidge
              ? Mark{0, face.height / 2, face.width, face.height / 2, true, 2.0, _("ridge")}
              : Mark{face.width / 2, 0, face.width / 2, face.height, true, 2.0, _("ridge")});
    } else if (kind == c12::RoofKind::kMono) {
      const std::string high =
          Fill(_("high side ({facade})"), {{"facade", FacadeName(s, c12::Facade::kB1)}});
      if (d.windward == c12::Facade::kB1) {
        face.marks.push_back({0, 0, face.width, 0, false, 5.0, high});
      } else if (d.windward == c12::Facade::kB2) {
        face.marks.push_back({0, face.height, face.width, face.height, false, 5.0, high});
      } else {
        // Along the high side: B1 lies to the left or the right of the wind.
        const double x = d.sides[0] == c12::Facade::kB1 ? face.width : 0.0;
        face.marks.push_back({x, 0, x, face.height, false, 5.0, high});
      }
    }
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
    face.marks = OpeningMarks(s, d, wall.face);
    faces.push_back(face);
  }
  DrawZonesWholeWhereBandsCannotBeLabelled(faces);
  return faces;
}

double ScaleOf(const ZoneSummary& s) {
  double scale = 0.0;
  for (const SummaryEntry& e : s.entries) {
    if (s.CaseOf(e).element == Element::kPanel && !e.failed) {
      scale = std::max(scale, std::abs(e.wk));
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

namespace {

// Where a face's cells and labels go at `metre` pixels to the metre: every band of every
// rectangle, its label inside when it fits, else beside the drawing at its cell's height or
// below the label above.
struct Cell {
  double x0, y0, x1, y1;
  std::string fill, name, value;
  double size;
  bool inside;
};
struct Outside {
  double y;
  double targetX, targetY;
  std::string text;
};
struct Layout {
  std::vector<Cell> cells;
  std::vector<Outside> outside;
  double outsideWidth = 0.0;
  double right = 0.0, faceBottom = 0.0;
  double next = 0.0;  // below the last label beside the drawing
};

Layout LayOut(const Face& face, double metre, double scale) {
  const bool plan = face.face == c12::Face::kRoof;
  // Plan: y downwind from the windward edge at the top; elevation: y up from the ground.
  auto X = [metre](double x) { return kLeft + x * metre; };
  auto Y = [&face, metre, plan](double y) {
    return plan ? kTop + y * metre : kTop + (face.height - y) * metre;
  };
  Layout l;
  for (const DrawnZone& zone : face.zones) {
    for (const c12::Rectangle& r : zone.rectangles) {
      for (const Band& band : zone.bands) {
        const double b0 = band.whole ? r.y0 : std::max(r.y0, band.y0);
        const double b1 = band.whole ? r.y1 : std::min(r.y1, band.y1);
        if (!(b1 > b0)) continue;
        Cell c;
        c.x0 = X(r.x0);
        c.x1 = X(r.x1);
        c.y0 = std::min(Y(b0), Y(b1));
        c.y1 = std::max(Y(b0), Y(b1));
        c.fill = band.hasValue ? FillOf(band.wk, scale) : "#ffffff";
        c.name = zone.name;
        c.value = band.hasValue ? band.wkText : std::string();
        c.size = std::clamp(std::min(c.x1 - c.x0, c.y1 - c.y0) / 3.0, 8.0, 12.0);
        const double textWidth = std::max(TextWidth(c.name, c.size), TextWidth(c.value, c.size));
        c.inside = c.x1 - c.x0 >= textWidth + 6 && c.y1 - c.y0 >= 2.6 * c.size + 6;
        if (!c.inside) {
          c.size = 9.0;
          l.outsideWidth = std::max(l.outsideWidth, TextWidth(c.name + " " + c.value, c.size) + 30);
        }
        l.cells.push_back(c);
      }
    }
  }
  for (const Mark& m : face.marks) {
    l.outsideWidth = std::max(l.outsideWidth, TextWidth(m.label, 9.0) + 30);
  }
  l.right = kLeft + face.width * metre;
  l.faceBottom = kTop + face.height * metre;
  for (const Cell& c : l.cells) {
    if (!c.inside) {
      l.outside.push_back({(c.y0 + c.y1) / 2, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2,
                           c.value.empty() ? c.name : c.name + " " + c.value});
    }
  }
  for (const Mark& m : face.marks) {
    l.outside.push_back({std::min(Y(m.y0), Y(m.y1)) + 6, X((m.x0 + m.x1) / 2),
                         std::min(Y(m.y0), Y(m.y1)) + 2, m.label});
  }
  std::stable_sort(l.outside.begin(), l.outside.end(),
                   [](const Outside& a, const Outside& b) { return a.y < b.y; });
  l.next = kTop;
  for (Outside& o : l.outside) {
    o.y = std::max(o.y, l.next);
    l.next = o.y + 14;
  }
  return l;
}

// Many wall heights part an elevation into bands too thin to label: their labels beside it would
// stack far below the drawing (thousands of pixels for a thousand heights) and so would the
// dimensions. Such an elevation shows each zone whole, with its largest value over all heights,
// and says so in its title; the tables give every height.
void DrawZonesWholeWhereBandsCannotBeLabelled(std::vector<Face>& faces) {
  const double metre = MetreOf(faces);
  for (Face& face : faces) {
    if (face.face == c12::Face::kRoof) continue;
    const Layout l = LayOut(face, metre, 0.0);
    if (l.next + 10 <= 2 * (l.faceBottom + kBottom)) continue;
    std::size_t heights = 0;
    for (DrawnZone& zone : face.zones) {
      heights = std::max(heights, zone.bands.size());
      Band whole;
      for (const Band& band : zone.bands) {
        if (band.hasValue && (!whole.hasValue || std::abs(band.wk) > std::abs(whole.wk))) {
          whole = band;
        }
      }
      whole.whole = true;
      zone.bands = {whole};
    }
    face.title = Fill(_("{title}: each zone with its largest value over its {count} heights, too "
                        "many to draw one by one"),
                      {{"title", face.title}, {"count", std::to_string(heights)}});
  }
}

}  // namespace

std::string RenderFace(const Face& face, double metre, double scale) {
  const bool plan = face.face == c12::Face::kRoof;
  auto X = [metre](double x) { return kLeft + x * metre; };
  auto Y = [&face, metre, plan](double y) {
    return plan ? kTop + y * metre : kTop + (face.height - y) * metre;
  };
  const Layout layout = LayOut(face, metre, scale);
  const std::vector<Cell>& cells = layout.cells;
  const std::vector<Outside>& outside = layout.outside;
  const double outsideWidth = layout.outsideWidth, right = layout.right;
  const double faceBottom = layout.faceBottom, next = layout.next;
  const double width = right + kRight + outsideWidth;
  const double height = std::max(faceBottom + kBottom, next + 10);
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
  for (const Cell& c : cells) {
    w.Empty("rect", {{"x", Number(c.x0)},
                     {"y", Number(c.y0)},
                     {"width", Number(c.x1 - c.x0)},
                     {"height", Number(c.y1 - c.y0)},
                     {"fill", c.fill},
                     {"stroke", "#000"},
                     {"stroke-width", "1.2"}});
  }
  for (const Cell& c : cells) {
    if (!c.inside) continue;
    const double cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
    // Two lines a line and a quarter apart, so that their boxes never touch.
    if (c.value.empty()) {
      Text(w, cx, cy + 0.35 * c.size, c.name, "middle", c.size, "bold");
    } else {
      Text(w, cx, cy - 0.2 * c.size, c.name, "middle", c.size, "bold");
      Text(w, cx, cy + 1.1 * c.size, c.value, "middle", c.size * 0.9);
    }
  }
  for (const Mark& m : face.marks) {
    Attributes line = {{"d", "M " + Number(X(m.x0)) + " " + Number(Y(m.y0)) + " L " +
                                 Number(X(m.x1)) + " " + Number(Y(m.y1))},
                       {"stroke", "#000"},
                       {"stroke-width", Number(m.width)},
                       {"fill", "none"}};
    if (m.dashed) line.push_back({"stroke-dasharray", "8 4"});
    w.Empty("path", line);
  }
  for (const Outside& o : outside) {
    const double x = right + kRight + 16;
    w.Empty("path", {{"d", "M " + Number(o.targetX) + " " + Number(o.targetY) + " L " +
                               Number(x - 4) + " " + Number(o.y - 3)},
                     {"stroke", "#555"},
                     {"stroke-width", "0.7"},
                     {"fill", "none"}});
    Text(w, x, o.y, o.text, "start", 9);
  }
  // The dimensions of every zone: a chain below, a chain on the left; the scale bar below them.
  Dimensions(w, Breaks(face, true), true, faceBottom + 14, X);
  Dimensions(w, Breaks(face, false), false, kLeft - 14, Y);
  ScaleBar(w, kLeft, faceBottom + 62, metre);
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

std::string RenderKeyPlan(const ZoneSummary& s) {
  const c12::Building& b = s.zones.building;
  // The plan fits 320 × 200 px, B along x; the names stand outside its sides.
  const double metre = std::min(320.0 / b.width, 200.0 / b.depth);
  double side = 0.0;
  for (const std::string& name : s.facadeNames) side = std::max(side, TextWidth(name, 12.0));
  const double left = side + 24, top = 40;
  const double w = b.width * metre, h = b.depth * metre;
  const double width = left + w + side + 24, height = top + h + 40;
  const std::string title = _("Key plan of the façades (clockwise)");
  svg::Writer out;
  const std::string ws = Number(width), hs = Number(height);
  out.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"class", "key-plan"},
                   {"width", ws},
                   {"height", hs},
                   {"viewBox", "0 0 " + ws + " " + hs},
                   {"role", "img"},
                   {"aria-label", title}});
  out.WithText("title", {}, title);
  out.Empty("rect", {{"x", "0"}, {"y", "0"}, {"width", ws}, {"height", hs}, {"fill", "#ffffff"}});
  out.Empty("rect", {{"x", Number(left)},
                     {"y", Number(top)},
                     {"width", Number(w)},
                     {"height", Number(h)},
                     {"fill", "#f4f4f4"},
                     {"stroke", "#000"},
                     {"stroke-width", "1.5"}});
  // B1 below, D1 on the left, B2 above, D2 on the right: clockwise seen from above.
  Text(out, left + w / 2, top + h + 22, FacadeName(s, c12::Facade::kB1), "middle", 12, "bold");
  Text(out, left - 8, top + h / 2 + 4, FacadeName(s, c12::Facade::kD1), "end", 12, "bold");
  Text(out, left + w / 2, top - 10, FacadeName(s, c12::Facade::kB2), "middle", 12, "bold");
  Text(out, left + w + 8, top + h / 2 + 4, FacadeName(s, c12::Facade::kD2), "start", 12, "bold");
  auto line = [&out](double x0, double y0, double x1, double y1, double stroke, bool dashed) {
    Attributes a = {
        {"d", "M " + Number(x0) + " " + Number(y0) + " L " + Number(x1) + " " + Number(y1)},
        {"stroke", "#000"},
        {"stroke-width", Number(stroke)},
        {"fill", "none"}};
    if (dashed) a.push_back({"stroke-dasharray", "8 4"});
    out.Empty("path", a);
  };
  if (b.roof == c12::RoofKind::kGable) {
    line(left, top + h / 2, left + w, top + h / 2, 1.5, true);
    Text(out, left + 6, top + h / 2 - 4, _("ridge"), "start", 9);
  } else if (b.roof == c12::RoofKind::kMono) {
    line(left, top + h, left + w, top + h, 5.0, false);
    Text(out, left + 6, top + h - 6, _("high side"), "start", 9);
  }
  if (s.opening && s.opening->band != c12::OpeningBand::kClosed && s.opening->place.facade) {
    // The opening's place, measured from the façade's left end seen from outside.
    const c12::Facade f = *s.opening->place.facade;
    const std::optional<double>& from = s.opening->place.from;
    const double length = c12::FacadeLength(b, f) * metre;
    const double at = from ? *from * metre : -1.0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (f) {
      case c12::Facade::kB1:  // left end at the west (left)
        x0 = left + (at < 0 ? 0 : at - 3), x1 = left + (at < 0 ? length : at + 3);
        y0 = y1 = top + h;
        break;
      case c12::Facade::kD1:  // left end at the north (top)
        y0 = top + (at < 0 ? 0 : at - 3), y1 = top + (at < 0 ? length : at + 3);
        x0 = x1 = left;
        break;
      case c12::Facade::kB2:  // left end at the east (right)
        x0 = left + w - (at < 0 ? length : at + 3), x1 = left + w - (at < 0 ? 0 : at - 3);
        y0 = y1 = top;
        break;
      case c12::Facade::kD2:  // left end at the south (bottom)
        y0 = top + h - (at < 0 ? length : at + 3), y1 = top + h - (at < 0 ? 0 : at - 3);
        x0 = x1 = left + w;
        break;
    }
    out.Empty("path",
              {{"d", "M " + Number(x0) + " " + Number(y0) + " L " + Number(x1) + " " + Number(y1)},
               {"stroke", "#c0392b"},
               {"stroke-width", "6"},
               {"fill", "none"}});
  }
  out.Close("svg");
  return out.Text();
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
