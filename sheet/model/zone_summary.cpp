// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/zone_summary.h"

#include "calc/clauses.h"
#include "sheet/text/clause_text.h"

#include "calc/number_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

std::string Number(double value) {
  return calc::NumberToText(value);
}

// The façade a wall zone lies on. With the wind on the B side the windward and leeward walls
// are the B walls (W = B) and the side walls the D walls; with the wind on the D side the
// other way round.
Part PartOf(c12::WindDirection direction, c12::Face face) {
  const bool onWidth = direction == c12::WindDirection::kOnWidth;
  switch (face) {
    case c12::Face::kWindwardWall:
    case c12::Face::kLeewardWall:
      return onWidth ? Part::kBWalls : Part::kDWalls;
    case c12::Face::kSideWalls:
      return onWidth ? Part::kDWalls : Part::kBWalls;
    case c12::Face::kRoof:
      return Part::kRoof;
    case c12::Face::kProjections:
      break;
  }
  return Part::kProjections;
}

// The cases of a zone: both slots of a two-valued cell (suction first), else the one it has.
std::vector<c12::LoadCase> CasesOf(const c12::LocalCoefficients& coefficients) {
  std::vector<c12::LoadCase> cases;
  if (coefficients.suction) cases.push_back(c12::LoadCase::kSuction);
  if (coefficients.pressure) cases.push_back(c12::LoadCase::kPressure);
  return cases;
}

struct Adder {
  const SheetRequest& request;
  ZoneSummary& summary;

  void Add(const c12::DirectionZones& d, const c12::BuildingZone& zone, const c12::RoofZones* roof,
           const std::vector<double>& heights) {
    std::vector<Element> elements = {Element::kPanel};
    if (request.code2012.memberArea) elements.push_back(Element::kMember);
    for (c12::LoadCase loadCase : CasesOf(zone.coefficients)) {
      for (Element element : elements) {
        for (double z : heights) {
          SummaryEntry e;
          e.direction = d.direction;
          e.edgeDistance = d.edgeDistance;
          e.part = PartOf(d.direction, zone.face);
          e.zone = zone.zone;
          e.rectangles = zone.rectangles;
          if (roof != nullptr) {
            e.roofWind = roof->wind;
            e.lookup = roof->lookup;
          }
          e.heightToDepth = d.heightToDepth;
          e.loadCase = loadCase;
          e.twoValued = zone.coefficients.TwoValued();
          e.element = element;
          e.zoneCase.external = *zone.coefficients.In(loadCase);
          e.zoneCase.surface = c12::SurfaceOf(zone.zone);
          e.zoneCase.zone = zone.zone;
          e.zoneCase.loadCase = loadCase;
          e.zoneCase.hasArea = element == Element::kMember;
          e.zoneCase.area = e.zoneCase.hasArea ? *request.code2012.memberArea : 0.0;
          e.row = CalculateRow2012(request, e.zoneCase, z);
          summary.entries.push_back(std::move(e));
        }
      }
    }
  }
};

std::string LeftOutNote(const c12::DirectionZones& d, const c12::LeftOutZone& left) {
  const std::string direction = DirectionLabel(d.direction);
  const std::string zone = c12::ZoneLabel(left.zone);
  switch (left.reason) {
    case c12::LeftOutReason::kSideWallWithinEdgeZone:
      return Fill(_("{direction}: {zone} is left out: E/5 = {fifth} m ≥ the side wall's length "
                    "{length} m; Sa takes the whole side wall"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"fifth", Number(d.edgeDistance / 5.0)},
                   {"length", Number(d.alongWindDepth)}});
    case c12::LeftOutReason::kEdgeStripReachesRidge:
      return Fill(_("{direction}: {zone} is left out: E/10 = {tenth} m ≥ half the roof's depth "
                    "{half} m; Ra and Rb reach the ridge"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"tenth", Number(d.edgeDistance / 10.0)},
                   {"half", Number(d.alongWindDepth / 2.0)}});
    case c12::LeftOutReason::kRidgeStripReachesEdge:
      return Fill(
          _("{direction}: {zone} is left out: the strip Rd, E/10 = {tenth} m beyond the "
            "middle, reaches the leeward edge; Rd takes the rest of the roof"),
          {{"direction", direction}, {"zone", zone}, {"tenth", Number(d.edgeDistance / 10.0)}});
    case c12::LeftOutReason::kEdgeStripCoversRoof:
      return Fill(_("{direction}: {zone} is left out: E/10 = {tenth} m ≥ the roof's depth "
                    "{depth} m; Ra and Rb cover the roof"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"tenth", Number(d.edgeDistance / 10.0)},
                   {"depth", Number(d.alongWindDepth)}});
  }
  return {};
}

std::vector<std::string> NotesOf(const SheetRequest& request, const c12::BuildingZones& zones) {
  std::vector<std::string> notes;
  const c12::Building& b = zones.building;
  notes.push_back(
      Fill(_("B walls are the two walls of length B = {b} m, D walls the two of length D = {d} "
             "m: with the wind on the B side the B walls are windward and leeward and the D walls "
             "side walls (Sa, Sb); with the wind on the D side the other way round"),
           {{"b", Number(b.width)}, {"d", Number(b.depth)}}));
  notes.push_back(
      Fill(_("walls are calculated at the heights given, roof zones and projections at the "
             "building's height H = {h} m"),
           {{"h", Number(b.height)}}));
  if (b.roof == c12::RoofKind::kGable) {
    notes.push_back(
        Fill(_("with the wind on the D side the wind runs along the ridge: the double-pitch roof "
               "takes the α ≤ 5 column for all its zones ({table}, note 4 for Ra and Rb near "
               "the gables)"),
             {{"table", ReferenceText(calc::Clause::kLocalShape)}}));
  } else if (b.roof == c12::RoofKind::kMono) {
    notes.push_back(
        Fill(_("single-slope roof, high side along B: with the wind on the B side it is "
               "calculated with the wind against its high side (item 3 of {table}) and against "
               "its low side (a windward slope: item 2's Ra, Rb and Rc, both signs); with the "
               "wind on the D side, along the high side, the table gives no roof zones"),
             {{"table", ReferenceText(calc::Clause::kLocalShape)}}));
  }
  for (const c12::DirectionZones& d : zones.directions) {
    for (const c12::LeftOutZone& left : d.wallsLeftOut) notes.push_back(LeftOutNote(d, left));
    for (const c12::RoofZones& roof : d.roofCases) {
      for (const c12::LeftOutZone& left : roof.leftOut) notes.push_back(LeftOutNote(d, left));
    }
  }
  notes.push_back(Fill(_("projections: μsl is a net value for both faces; no area reduction and "
                         "no internal pressure apply ({clause})"),
                       {{"clause", ReferenceText(calc::Clause::kProjections)}}));
  if (request.code2012.memberArea) {
    notes.push_back(Fill(_("panels take μsl unreduced; members take the area reduction for A = "
                           "{area} m² ({clause})"),
                         {{"area", request.inputs.memberAreaText.value_or("")},
                          {"clause", ReferenceText(calc::Clause::kAreaReduction)}}));
  } else {
    notes.push_back(_("members are not calculated: --member-area not given"));
  }
  return notes;
}

void Consider(const ZoneSummary& s, std::size_t index, GoverningLine& line) {
  const Row& row = s.entries[index].row;
  if (row.Failed()) return;
  const double wk = row.values.wk.number;
  if (wk > 0.0 && (!line.pressure || wk > s.entries[*line.pressure].row.values.wk.number)) {
    line.pressure = index;
  }
  if (wk < 0.0 && (!line.suction || wk < s.entries[*line.suction].row.values.wk.number)) {
    line.suction = index;
  }
}

void AddGoverning(ZoneSummary& s) {
  std::vector<Element> elements = {Element::kPanel};
  if (s.hasMembers) elements.push_back(Element::kMember);
  auto add = [&s, &elements](std::optional<Part> part, std::optional<c12::Zone> zone) {
    for (Element element : elements) {
      GoverningLine line;
      line.part = part;
      line.zone = zone;
      line.element = element;
      bool any = false;
      for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const SummaryEntry& e = s.entries[i];
        if (e.element != element || (part && e.part != *part) || (zone && e.zone != *zone)) {
          continue;
        }
        any = true;
        Consider(s, i, line);
      }
      if (any) s.governing.push_back(line);
    }
  };
  add(Part::kBWalls, std::nullopt);
  add(Part::kDWalls, std::nullopt);
  for (c12::Zone zone : {c12::Zone::kRoofA, c12::Zone::kRoofB, c12::Zone::kRoofC, c12::Zone::kRoofD,
                         c12::Zone::kRoofE}) {
    add(Part::kRoof, zone);
  }
  add(Part::kProjections, std::nullopt);
  add(std::nullopt, std::nullopt);
}

}  // namespace

bool ZoneSummary::AnyFailed() const {
  for (const SummaryEntry& e : entries) {
    if (e.row.Failed()) return true;
  }
  return false;
}

ZoneSummary CalculateZoneSummary(const SheetRequest& request) {
  ZoneSummary s;
  s.zones = c12::ZonesOf(request.code2012.building);
  s.hasMembers = request.code2012.memberArea.has_value();
  Adder adder{request, s};
  const std::vector<double> atHeight = {request.code2012.building.height};
  for (const c12::DirectionZones& d : s.zones.directions) {
    for (const c12::BuildingZone& wall : d.walls) adder.Add(d, wall, nullptr, request.heights);
    for (const c12::RoofZones& roof : d.roofCases) {
      for (const c12::BuildingZone& zone : roof.zones) adder.Add(d, zone, &roof, atHeight);
    }
    adder.Add(d, d.projection, nullptr, atHeight);
  }
  AddGoverning(s);
  s.notes = NotesOf(request, s.zones);
  return s;
}

std::string DirectionLabel(c12::WindDirection direction) {
  return direction == c12::WindDirection::kOnWidth ? _("wind on the B side")
                                                   : _("wind on the D side");
}

std::string PartLabel(Part part) {
  switch (part) {
    case Part::kBWalls:
      return _("B walls");
    case Part::kDWalls:
      return _("D walls");
    case Part::kRoof:
      return _("roof");
    case Part::kProjections:
      break;
  }
  return _("projections");
}

std::string ElementLabel(Element element) {
  return element == Element::kPanel ? _("panel") : _("member");
}

std::string LoadCaseLabel(c12::LoadCase loadCase) {
  return loadCase == c12::LoadCase::kSuction ? _("suction") : _("pressure");
}

std::string RoofWindLabel(c12::RoofWind wind) {
  switch (wind) {
    case c12::RoofWind::kFlatRoof:
      return _("flat roof");
    case c12::RoofWind::kAcrossRidge:
      return _("across the ridge");
    case c12::RoofWind::kAlongRidge:
      return _("along the ridge (α ≤ 5 column)");
    case c12::RoofWind::kAgainstHighSide:
      return _("against the high side");
    case c12::RoofWind::kAgainstLowSide:
      break;
  }
  return _("against the low side");
}

std::string GoverningLabel(const GoverningLine& line) {
  if (line.zone) return c12::ZoneLabel(*line.zone);
  if (line.part) return PartLabel(*line.part);
  return _("whole building");
}

std::string SizeText(const std::vector<c12::Rectangle>& rectangles) {
  if (rectangles.empty()) return {};
  const c12::Rectangle& r = rectangles.front();
  std::string size = Number(r.x1 - r.x0) + " × " + Number(r.y1 - r.y0);
  if (rectangles.size() > 1) size = std::to_string(rectangles.size()) + " × " + size;
  return size;
}

const char* DirectionKey(c12::WindDirection direction) {
  return direction == c12::WindDirection::kOnWidth ? "wind_on_b" : "wind_on_d";
}

const char* PartKey(Part part) {
  switch (part) {
    case Part::kBWalls:
      return "b_walls";
    case Part::kDWalls:
      return "d_walls";
    case Part::kRoof:
      return "roof";
    case Part::kProjections:
      break;
  }
  return "projections";
}

const char* ElementKey(Element element) {
  return element == Element::kPanel ? "panel" : "member";
}

const char* LoadCaseKey(c12::LoadCase loadCase) {
  return loadCase == c12::LoadCase::kSuction ? "suction" : "pressure";
}

const char* RoofWindKey(c12::RoofWind wind) {
  switch (wind) {
    case c12::RoofWind::kFlatRoof:
      return "flat";
    case c12::RoofWind::kAcrossRidge:
      return "across_ridge";
    case c12::RoofWind::kAlongRidge:
      return "along_ridge";
    case c12::RoofWind::kAgainstHighSide:
      return "against_high_side";
    case c12::RoofWind::kAgainstLowSide:
      break;
  }
  return "against_low_side";
}

std::string GoverningKey(const GoverningLine& line) {
  if (line.zone) return c12::ZoneLabel(*line.zone);
  if (line.part) return PartKey(*line.part);
  return "building";
}

// A zone's name in the tables: the code's label, the walls and projections in words.
std::string ZoneName(calc::code2012::Zone zone) {
  switch (zone) {
    case calc::code2012::Zone::kWindward:
      return _("windward");
    case calc::code2012::Zone::kLeeward:
      return _("leeward");
    case calc::code2012::Zone::kProjection:
      return _("projection");
    default:
      return calc::code2012::ZoneLabel(zone);
  }
}

}  // namespace sheet
