// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_summary_json.h"

#include <algorithm>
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

void WriteEntryJson(JsonStream& json, const ZoneSummary& s, const SummaryEntry& entry,
                    const Row& row) {
  const SummaryCase& e = s.CaseOf(entry);
  json.BeginObject();
  json.Key("direction").String(DirectionKey(e.direction));
  json.Key("edge_distance").Number(e.edgeDistance);
  json.Key("part").String(PartKey(e.part));
  if (e.part == Part::kFacade) {
    json.Key("facade").String(c12::FacadeId(e.facade));
  } else {
    json.Key("facade").Null();
  }
  json.Key("zone").String(c12::ZoneLabel(e.zone));
  json.Key("size").String(SizeText(e.rectangles));
  json.Key("rectangles").BeginArray();
  for (const c12::Rectangle& r : e.rectangles) {
    json.BeginArray();
    for (double corner : {r.x0, r.y0, r.x1, r.y1}) json.Number(corner);
    json.End();
  }
  json.End();
  if (e.roofWind) {
    json.Key("roof").String(RoofWindKey(*e.roofWind));
  } else {
    json.Key("roof").Null();
  }
  json.Key("case").String(LoadCaseKey(e.loadCase));
  json.Key("two_valued").Bool(e.twoValued);
  json.Key("element").String(ElementKey(e.element));
  if (e.zoneCase.hasArea) {
    json.Key("area").Number(e.zoneCase.area);
  } else {
    json.Key("area").Null();
  }
  if (e.element == Element::kMember) {
    json.Key("area_text").String(s.memberAreaTexts[e.member]);
  } else {
    json.Key("area_text").Null();
  }
  json.Key("added_height").Bool(entry.addedHeight);
  if (e.openingZone) {
    json.Key("opening_zone").String(c12::ZoneLabel(*e.openingZone));
  } else {
    json.Key("opening_zone").Null();
  }
  json.Key("values");
  WriteRowValuesJson(json, row, ColumnsOf(Code::k2012));
  json.Key("notes");
  WriteStringsJson(json, row.notes);
  json.Key("error");
  WriteRowErrorJson(json, row);
  json.End();
}

ordered_json GoverningValueJson(const ZoneSummary& s, const std::optional<std::size_t>& index) {
  if (!index) return nullptr;
  const SummaryEntry& entry = s.entries[*index];
  const SummaryCase& e = s.CaseOf(entry);
  const Row row = s.RowOf(entry);
  return {{"entry", *index},
          {"wk", row.values.wk.number},
          {"wd", row.values.wd.number},
          {"direction", DirectionKey(e.direction)},
          {"zone", c12::ZoneLabel(e.zone)},
          {"roof", e.roofWind ? ordered_json(RoofWindKey(*e.roofWind)) : ordered_json(nullptr)},
          {"case", LoadCaseKey(e.loadCase)},
          {"z", row.values.z.number}};
}

}  // namespace

void WriteZoneSummaryJson(JsonStream& json, const ZoneSummary& s) {
  const c12::Building& b = s.zones.building;
  json.BeginObject();
  json.Key("building")
      .Value({{"height", b.height},
              {"width", b.width},
              {"depth", b.depth},
              {"roof", RoofKindKey(b.roof)},
              {"slope",
               b.roof == c12::RoofKind::kFlat ? ordered_json(nullptr) : ordered_json(b.slope)}});
  ordered_json facades = ordered_json::array();
  for (c12::Facade f : c12::kFacades) {
    facades.push_back({{"id", c12::FacadeId(f)},
                       {"name", FacadeName(s, f)},
                       {"length", c12::FacadeLength(b, f)}});
  }
  json.Key("facades").Value(facades);
  json.Key("wall_heights").BeginArray();
  for (double z : s.wallHeights) json.Number(z);
  json.End();
  ordered_json directions = ordered_json::array();
  for (const c12::DirectionZones& d : s.zones.directions) directions.push_back(DirectionJson(d));
  json.Key("directions").Value(directions);
  json.Key("entries").BeginArray();
  SummaryRows rows(s);
  for (const SummaryEntry& e : s.entries) WriteEntryJson(json, s, e, rows.Of(e));
  json.End();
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
  json.Key("governing").Value(governing);
  json.Key("notes");
  WriteStringsJson(json, s.notes);
  json.End();
}

void WriteRowValuesJson(JsonStream& json, const Row& row,
                        const std::vector<const Column*>& columns) {
  json.BeginObject();
  const std::size_t shown =
      row.Failed() ? std::min<std::size_t>(1, columns.size()) : columns.size();
  for (std::size_t c = 0; c < shown; ++c) {
    const Column& column = *columns[c];
    const Quantity& value = column.Of(row);
    json.Key(column.key).BeginObject();
    if (column.numeric) {
      json.Key("number").Number(value.number);  // null when not finite
    } else {
      json.Key("number").Null();
    }
    json.Key("text").String(value.text);
    json.End();
  }
  json.End();
}

void WriteStringsJson(JsonStream& json, const std::vector<std::string>& texts) {
  json.BeginArray();
  for (const std::string& text : texts) json.String(text);
  json.End();
}

void WriteRowErrorJson(JsonStream& json, const Row& row) {
  if (!row.Failed()) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("code").String(row.errorCode);
  json.Key("message").String(row.error);
  json.End();
}

}  // namespace sheet
