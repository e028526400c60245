// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones): every zone of Table 8.3.3 laid out on one building, for both
// principal wind directions, each case the zone's cell has, for panels and members, and the
// governing values of each façade and roof zone.
//
// Every value is a row of CalculateRow2012, the calculation of a single preset, so that the
// summary gives for a zone, case and height exactly what the single-preset mode gives.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/building_zones.h"
#include "sheet/model/sheet.h"

namespace sheet {

// A panel is loaded by the wind directly and takes μsl unreduced; a member carries the panels
// of its tributary area and takes the area reduction of 8.3.4.
enum class Element { kPanel, kMember };

// The façades of the plan: the two walls of length B and the two of length D. With the wind on
// the B side the B walls are windward and leeward and the D walls the side walls; with the
// wind on the D side the other way round.
enum class Part { kBWalls, kDWalls, kRoof, kProjections };

// One zone in one case, for one element, at one height.
struct SummaryEntry {
  calc::code2012::WindDirection direction = calc::code2012::WindDirection::kOnWidth;
  double edgeDistance = 0.0;  // E, m
  Part part = Part::kBWalls;
  calc::code2012::Zone zone = calc::code2012::Zone::kWindward;
  std::vector<calc::code2012::Rectangle> rectangles;  // in the frame of the zone's face
  // The roof case a roof zone belongs to; absent for walls and projections.
  std::optional<calc::code2012::RoofWind> roofWind;
  calc::code2012::RoofCase lookup;  // what its coefficients were taken with (roof zones)
  double heightToDepth = 0.0;       // H / L of the direction
  calc::code2012::LoadCase loadCase = calc::code2012::LoadCase::kSuction;
  bool twoValued = false;  // the cell gives both signs
  Element element = Element::kPanel;
  ZoneCase zoneCase;  // what the row was calculated for
  Row row;            // z, μsl, μsl(A), μsi, net, wk, wd, …
};

// The largest positive and the most negative wk of a part, for one element: indices into the
// entries, absent when no entry of that sign exists.
struct GoverningLine {
  std::optional<Part> part;                  // absent for the whole building
  std::optional<calc::code2012::Zone> zone;  // a roof zone's line; absent for a façade
  Element element = Element::kPanel;
  std::optional<std::size_t> pressure;
  std::optional<std::size_t> suction;
};

struct ZoneSummary {
  calc::code2012::BuildingZones zones;
  std::vector<SummaryEntry> entries;     // by direction, then zone, case, element, height
  std::vector<GoverningLine> governing;  // B walls, D walls, each roof zone, projections,
                                         // then the whole building; panels before members
  std::vector<std::string> notes;        // in the user's language
  bool hasMembers = false;               // --member-area was given
  bool AnyFailed() const;
};

// The summary of the building of `request` (inputs.zones). Raises calc::Exception when the
// building cannot be laid out (the command line checks its inputs first).
ZoneSummary CalculateZoneSummary(const SheetRequest& request);

// Labels, in the user's language.
std::string DirectionLabel(calc::code2012::WindDirection direction);
std::string PartLabel(Part part);
std::string ElementLabel(Element element);
std::string LoadCaseLabel(calc::code2012::LoadCase loadCase);
std::string RoofWindLabel(calc::code2012::RoofWind wind);
// A part's or roof zone's name in the governing table.
std::string GoverningLabel(const GoverningLine& line);
// A zone's size in metres: "8 × 60" for one rectangle, "2 × 10 × 4" for Ra's two corners.
std::string SizeText(const std::vector<calc::code2012::Rectangle>& rectangles);

// Stable English keys for CSV and JSON.
const char* DirectionKey(calc::code2012::WindDirection direction);
const char* PartKey(Part part);
const char* ElementKey(Element element);
const char* LoadCaseKey(calc::code2012::LoadCase loadCase);
const char* RoofWindKey(calc::code2012::RoofWind wind);
std::string GoverningKey(const GoverningLine& line);

// A zone's name in tables and drawings: the code's label (Sa, Ra …), the walls and projections
// in words, in the user's language.
std::string ZoneName(calc::code2012::Zone zone);

}  // namespace sheet
