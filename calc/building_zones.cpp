// SPDX-License-Identifier: GPL-2.0-or-later
#include "building_zones.h"

#include <cmath>

#include "calculation.h"
#include "extended.h"

namespace calc::code2012 {

namespace {

double Stored(Extended value) {
  double d = 0.0;
  StoreNumber(d, value);
  return d;
}

// The sizes of one direction, each stored once and read back by the later steps.
struct Layout {
  double width;    // W
  double depth;    // L
  double height;   // H
  double edge;     // E
  double fifth;    // E/5
  double quarter;  // E/4
  double tenth;    // E/10
  double half;     // L/2
};

Layout LayoutFor(double width, double depth, double height) {
  Layout s{};
  s.width = width;
  s.depth = depth;
  s.height = height;
  const double twiceHeight = Stored(2.0L * height);
  s.edge = twiceHeight < width ? twiceHeight : width;
  s.fifth = Stored(s.edge / 5.0L);
  s.quarter = Stored(s.edge / 4.0L);
  s.tenth = Stored(s.edge / 10.0L);
  s.half = Stored(depth / 2.0L);
  return s;
}

BuildingZone Placed(Zone zone, Face face, std::vector<Rectangle> rectangles, const RoofCase& roof,
                    double heightToDepth) {
  return {zone, face, std::move(rectangles), LocalCoefficientsOf(zone, roof, heightToDepth)};
}

void AddWalls(const Layout& s, DirectionZones& d) {
  const RoofCase noRoof;
  d.walls.push_back(
      Placed(Zone::kWindward, Face::kWindwardWall, {{0, 0, s.width, s.height}}, noRoof, 0));
  if (s.fifth >= s.depth) {
    d.walls.push_back(
        Placed(Zone::kSideEdge, Face::kSideWalls, {{0, 0, s.depth, s.height}}, noRoof, 0));
    d.wallsLeftOut.push_back(
        {Zone::kSide, LeftOutReason::kSideWallWithinEdgeZone, {Zone::kSideEdge}});
  } else {
    d.walls.push_back(
        Placed(Zone::kSideEdge, Face::kSideWalls, {{0, 0, s.fifth, s.height}}, noRoof, 0));
    d.walls.push_back(
        Placed(Zone::kSide, Face::kSideWalls, {{s.fifth, 0, s.depth, s.height}}, noRoof, 0));
  }
  d.walls.push_back(
      Placed(Zone::kLeeward, Face::kLeewardWall, {{0, 0, s.width, s.height}}, noRoof, 0));
}

// Ra and Rb: the windward edge strip, `stripDepth` deep. E ≤ W, so the two corners E/4 long
// never meet and Rb always has room.
void AddEdgeStrip(const Layout& s, double stripDepth, double heightToDepth, RoofZones& roof) {
  const double farCorner = Stored(static_cast<Extended>(s.width) - s.quarter);
  roof.zones.push_back(Placed(Zone::kRoofA, Face::kRoof,
                              {{0, 0, s.quarter, stripDepth}, {farCorner, 0, s.width, stripDepth}},
                              roof.lookup, heightToDepth));
  roof.zones.push_back(Placed(Zone::kRoofB, Face::kRoof, {{s.quarter, 0, farCorner, stripDepth}},
                              roof.lookup, heightToDepth));
}

// Flat and double-pitch roofs: Ra, Rb up to E/10, Rc up to L/2, Rd E/10 beyond, Re the rest.
void AddRoofWithRidge(const Layout& s, double heightToDepth, RoofZones& roof) {
  const bool stripReachesRidge = s.tenth >= s.half;
  AddEdgeStrip(s, stripReachesRidge ? s.half : s.tenth, heightToDepth, roof);
  if (stripReachesRidge) {
    roof.leftOut.push_back(
        {Zone::kRoofC, LeftOutReason::kEdgeStripReachesRidge, {Zone::kRoofA, Zone::kRoofB}});
  } else {
    roof.zones.push_back(Placed(Zone::kRoofC, Face::kRoof, {{0, s.tenth, s.width, s.half}},
                                roof.lookup, heightToDepth));
  }
  const double ridgeStripEnd = Stored(static_cast<Extended>(s.half) + s.tenth);
  if (ridgeStripEnd >= s.depth) {
    roof.zones.push_back(Placed(Zone::kRoofD, Face::kRoof, {{0, s.half, s.width, s.depth}},
                                roof.lookup, heightToDepth));
    roof.leftOut.push_back({Zone::kRoofE, LeftOutReason::kRidgeStripReachesEdge, {Zone::kRoofD}});
  } else {
    roof.zones.push_back(Placed(Zone::kRoofD, Face::kRoof, {{0, s.half, s.width, ridgeStripEnd}},
                                roof.lookup, heightToDepth));
    roof.zones.push_back(Placed(Zone::kRoofE, Face::kRoof, {{0, ridgeStripEnd, s.width, s.depth}},
                                roof.lookup, heightToDepth));
  }
}

// Single-slope roof: Ra, Rb up to E/10, Rc the rest.
void AddSingleSlopeRoof(const Layout& s, double heightToDepth, RoofZones& roof) {
  const bool stripCoversRoof = s.tenth >= s.depth;
  AddEdgeStrip(s, stripCoversRoof ? s.depth : s.tenth, heightToDepth, roof);
  if (stripCoversRoof) {
    roof.leftOut.push_back(
        {Zone::kRoofC, LeftOutReason::kEdgeStripCoversRoof, {Zone::kRoofA, Zone::kRoofB}});
  } else {
    roof.zones.push_back(Placed(Zone::kRoofC, Face::kRoof, {{0, s.tenth, s.width, s.depth}},
                                roof.lookup, heightToDepth));
  }
}

RoofZones RoofCaseOf(RoofWind wind, RoofCase lookup) {
  RoofZones roof;
  roof.wind = wind;
  roof.lookup = lookup;
  return roof;
}

void AddRoof(const Building& b, const Layout& s, double heightToDepth, DirectionZones& d) {
  const bool acrossRidge = d.windward == Facade::kB1 || d.windward == Facade::kB2;
  switch (b.roof) {
    case RoofKind::kFlat:
      d.roofCases.push_back(RoofCaseOf(RoofWind::kFlatRoof, {RoofKind::kFlat, 0.0}));
      AddRoofWithRidge(s, heightToDepth, d.roofCases.back());
      return;
    case RoofKind::kGable:
      if (acrossRidge) {
        d.roofCases.push_back(RoofCaseOf(RoofWind::kAcrossRidge, {RoofKind::kGable, b.slope}));
        AddRoofWithRidge(s, heightToDepth, d.roofCases.back());
        return;
      }
      break;
    case RoofKind::kMono:
      if (d.windward == Facade::kB1) {
        d.roofCases.push_back(
            RoofCaseOf(RoofWind::kAgainstHighSide,
                       {RoofKind::kMono, b.slope, SingleSlopeWind::kAgainstHighSide}));
        AddSingleSlopeRoof(s, heightToDepth, d.roofCases.back());
        return;
      }
      if (d.windward == Facade::kB2) {
        d.roofCases.push_back(
            RoofCaseOf(RoofWind::kAgainstLowSide,
                       {RoofKind::kMono, b.slope, SingleSlopeWind::kAgainstLowSide}));
        AddSingleSlopeRoof(s, heightToDepth, d.roofCases.back());
        return;
      }
      break;
  }
  // Along the ridge (or the single-slope roof's high side) the whole roof takes the α ≤ 5
  // column of the double-pitch table, laid out as a flat roof.
  d.roofCases.push_back(RoofCaseOf(RoofWind::kAlongRidge, {RoofKind::kGable, 0.0}));
  AddRoofWithRidge(s, heightToDepth, d.roofCases.back());
}

DirectionZones DirectionOf(const Building& b, WindDirection direction) {
  DirectionZones d;
  d.direction = direction;
  d.windward = WindwardFacade(direction);
  d.leeward = FacadeAfter(d.windward, 2);
  d.sides = {FacadeAfter(d.windward, 1), FacadeAfter(d.windward, 3)};
  const Layout s = LayoutFor(FacadeLength(b, d.windward), FacadeLength(b, d.sides[0]), b.height);
  d.windwardWidth = s.width;
  d.alongWindDepth = s.depth;
  d.edgeDistance = s.edge;
  d.heightToDepth = Stored(static_cast<Extended>(b.height) / s.depth);
  AddWalls(s, d);
  AddRoof(b, s, d.heightToDepth, d);
  d.projection = Placed(Zone::kProjection, Face::kProjections, {}, RoofCase{}, d.heightToDepth);
  return d;
}

bool PositiveLength(double v) {
  return v > 0.0 && std::isfinite(v);
}

}  // namespace

Facade FacadeAfter(Facade facade, int quarterTurns) noexcept {
  const int index = (static_cast<int>(facade) + quarterTurns % 4 + 4) % 4;
  return kFacades[static_cast<std::size_t>(index)];
}

double FacadeLength(const Building& building, Facade facade) noexcept {
  return facade == Facade::kB1 || facade == Facade::kB2 ? building.width : building.depth;
}

const char* FacadeId(Facade facade) noexcept {
  switch (facade) {
    case Facade::kB1:
      return "B1";
    case Facade::kD1:
      return "D1";
    case Facade::kB2:
      return "B2";
    case Facade::kD2:
      return "D2";
  }
  return "B1";
}

Facade WindwardFacade(WindDirection direction) noexcept {
  switch (direction) {
    case WindDirection::kOnB1:
      return Facade::kB1;
    case WindDirection::kOnD1:
      return Facade::kD1;
    case WindDirection::kOnB2:
      return Facade::kB2;
    case WindDirection::kOnD2:
      return Facade::kD2;
  }
  return Facade::kB1;
}

std::vector<Zone> OpeningZonesIn(const DirectionZones& d, const OpeningPlace& place) {
  std::vector<Zone> sideZones;
  double edgeWidth = 0.0;  // E/5, Sa's width along the side wall
  for (const BuildingZone& wall : d.walls) {
    if (wall.face != Face::kSideWalls) continue;
    sideZones.push_back(wall.zone);
    if (wall.zone == Zone::kSideEdge) edgeWidth = wall.rectangles.front().x1;
  }
  if (!place.facade) {
    std::vector<Zone> every = {Zone::kWindward};
    every.insert(every.end(), sideZones.begin(), sideZones.end());
    every.push_back(Zone::kLeeward);
    return every;
  }
  if (*place.facade == d.windward) return {Zone::kWindward};
  if (*place.facade == d.leeward) return {Zone::kLeeward};
  if (sideZones.size() == 1 || !place.from) return sideZones;
  // The distance from the windward corner: the first side façade has it at its right end.
  const double fromWindward = *place.facade == d.sides[0]
                                  ? Stored(static_cast<Extended>(d.alongWindDepth) - *place.from)
                                  : *place.from;
  return {fromWindward <= edgeWidth ? Zone::kSideEdge : Zone::kSide};
}

BuildingZones ZonesOf(const Building& building) {
  using Input = EBuildingOutOfRange::Input;
  if (!PositiveLength(building.height)) {
    throw EBuildingOutOfRange(Input::kHeight, "The building height H must be greater than 0 m");
  }
  if (!PositiveLength(building.width)) {
    throw EBuildingOutOfRange(Input::kWidth, "The building width B must be greater than 0 m");
  }
  if (!PositiveLength(building.depth)) {
    throw EBuildingOutOfRange(Input::kDepth, "The building depth D must be greater than 0 m");
  }
  if (building.roof != RoofKind::kFlat && !(building.slope >= 0.0 && building.slope <= 90.0)) {
    throw EBuildingOutOfRange(Input::kSlope, "The roof slope must lie between 0 and 90 degrees");
  }
  BuildingZones zones;
  zones.building = building;
  for (std::size_t i = 0; i < kWindDirections.size(); ++i) {
    zones.directions[i] = DirectionOf(building, kWindDirections[i]);
  }
  return zones;
}

}  // namespace calc::code2012
