// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_summary_json.h"

#include <cmath>

#include "sheet/model/choices.h"
#include "sheet/model/columns.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;
using nlohmann::ordered_json;

const char* LeftOutReasonKey(c12::LeftOutReason reason) {
  switch (reason) {
    case c12::LeftOutReason::kSideWallWithinEdgeZone:
      return "side_wall_within_edge_zone";
    case c12::LeftOutReason::kEdgeStripReachesRidge:
      return "edge_strip_reaches_ridge";
    case c12::LeftOutReason::kRidgeStripReachesEdge:
      return "ridge_strip_reaches_edge";
    case c12::LeftOutReason::kEdgeStripCoversRoof:
      break;
  }
  return "edge_strip_covers_roof";
}

// The roof's word, as --roof takes it.
const char* RoofKindKey(c12::RoofKind kind) {
  const auto* choice = ChoiceOf(kRoofChoices, kind);
  return choice != nullptr ? choice->word : "mono";
}

ordered_json LeftOutJson(const c12::LeftOutZone& left) {
  ordered_json takenBy = ordered_json::array();
  for (c12::Zone zone : left.takenBy) takenBy.push_back(c12::ZoneLabel(zone));
  return {{"zone", c12::ZoneLabel(left.zone)},
          {"reason", LeftOutReasonKey(left.reason)},
          {"taken_by", takenBy}};
}

ordered_json DirectionJson(const c12::DirectionZones& d) {
  ordered_json leftOut = ordered_json::array();
  for (const c12::LeftOutZone& left : d.wallsLeftOut) leftOut.push_back(LeftOutJson(left));
  ordered_json roofCases = ordered_json::array();
  for (const c12::RoofZones& roof : d.roofCases) {
    roofCases.push_back(RoofWindKey(roof.wind));
    for (const c12::LeftOutZone& left : roof.leftOut) {
      ordered_json item = LeftOutJson(left);
      item["roof"] = RoofWindKey(roof.wind);
      leftOut.push_back(item);
    }
  }
  return {{"direction", DirectionKey(d.direction)},
          {"windward", c12::FacadeId(d.windward)},
          {"leeward", c12::FacadeId(d.leeward)},
          {"sides", {c12::FacadeId(d.sides[0]), c12::FacadeId(d.sides[1])}},
          {"windward_width", d.windwardWidth},
          {"along_wind_depth", d.alongWindDepth},
          {"edge_distance", d.edgeDistance},
          {"height_to_depth", d.heightToDepth},
          {"roof_cases", roofCases},
          {"left_out", leftOut}};
}

ordered_json EntryJson(const ZoneSummary& s, const SummaryEntry& e) {
  ordered_json rectangles = ordered_json::array();
  for (const c12::Rectangle& r : e.rectangles) rectangles.push_back({r.x0, r.y0, r.x1, r.y1});
  ordered_json values = ordered_json::object();
  const std::vector<const Column*>& columns = ColumnsOf(Code::k2012);
  const std::size_t shown = e.row.Failed() ? 1 : columns.size();
  for (std::size_t c = 0; c < shown; ++c) {
    const Column& column = *columns[c];
    const Quantity& value = column.Of(e.row);
    const bool number = column.numeric && std::isfinite(value.number);
    values[column.key] = {{"number", number ? ordered_json(value.number) : ordered_json(nullptr)},
                          {"text", value.text}};
  }
  ordered_json entry;
  entry["direction"] = DirectionKey(e.direction);
  entry["edge_distance"] = e.edgeDistance;
  entry["part"] = PartKey(e.part);
  entry["facade"] =
      e.part == Part::kFacade ? ordered_json(c12::FacadeId(e.facade)) : ordered_json(nullptr);
  entry["zone"] = c12::ZoneLabel(e.zone);
  entry["size"] = SizeText(e.rectangles);
  entry["rectangles"] = rectangles;
  entry["roof"] = e.roofWind ? ordered_json(RoofWindKey(*e.roofWind)) : ordered_json(nullptr);
  entry["case"] = LoadCaseKey(e.loadCase);
  entry["two_valued"] = e.twoValued;
  entry["element"] = ElementKey(e.element);
  entry["area"] = e.zoneCase.hasArea ? ordered_json(e.zoneCase.area) : ordered_json(nullptr);
  entry["area_text"] = e.element == Element::kMember ? ordered_json(s.memberAreaTexts[e.member])
                                                     : ordered_json(nullptr);
  entry["added_height"] = e.addedHeight;
  entry["opening_zone"] =
      e.openingZone ? ordered_json(c12::ZoneLabel(*e.openingZone)) : ordered_json(nullptr);
  entry["values"] = values;
  entry["notes"] = e.row.notes;
  entry["error"] = e.row.Failed()
                       ? ordered_json{{"code", e.row.errorCode}, {"message", e.row.error}}
                       : ordered_json(nullptr);
  return entry;
}

ordered_json GoverningValueJson(const ZoneSummary& s, const std::optional<std::size_t>& index) {
  if (!index) return nullptr;
  const SummaryEntry& e = s.entries[*index];
  return {{"entry", *index},
          {"wk", e.row.values.wk.number},
          {"wd", e.row.values.wd.number},
          {"direction", DirectionKey(e.direction)},
          {"zone", c12::ZoneLabel(e.zone)},
          {"roof", e.roofWind ? ordered_json(RoofWindKey(*e.roofWind)) : ordered_json(nullptr)},
          {"case", LoadCaseKey(e.loadCase)},
          {"z", e.row.values.z.number}};
}

}  // namespace

ordered_json ZoneSummaryJson(const ZoneSummary& s) {
  const c12::Building& b = s.zones.building;
  ordered_json summary;
  summary["building"] = {
      {"height", b.height},
      {"width", b.width},
      {"depth", b.depth},
      {"roof", RoofKindKey(b.roof)},
      {"slope", b.roof == c12::RoofKind::kFlat ? ordered_json(nullptr) : ordered_json(b.slope)}};
  ordered_json directions = ordered_json::array();
  for (const c12::DirectionZones& d : s.zones.directions) directions.push_back(DirectionJson(d));
  ordered_json facades = ordered_json::array();
  for (c12::Facade f : c12::kFacades) {
    facades.push_back({{"id", c12::FacadeId(f)},
                       {"name", FacadeName(s, f)},
                       {"length", c12::FacadeLength(b, f)}});
  }
  summary["facades"] = facades;
  summary["wall_heights"] = s.wallHeights;
  summary["directions"] = directions;
  ordered_json entries = ordered_json::array();
  for (const SummaryEntry& e : s.entries) entries.push_back(EntryJson(s, e));
  summary["entries"] = entries;
  ordered_json governing = ordered_json::array();
  for (const GoverningLine& g : s.governing) {
    governing.push_back(
        {{"part", GoverningKey(g)},
         {"element", ElementKey(g.element)},
         {"area", g.element == Element::kMember ? ordered_json(s.memberAreas[g.member])
                                                : ordered_json(nullptr)},
         {"pressure", GoverningValueJson(s, g.pressure)},
         {"suction", GoverningValueJson(s, g.suction)}});
  }
  summary["governing"] = governing;
  summary["notes"] = s.notes;
  return summary;
}

}  // namespace sheet
