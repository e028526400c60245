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
  switch (b.roof) {
    case RoofKind::kFlat:
      d.roofCases.push_back(RoofCaseOf(RoofWind::kFlatRoof, {RoofKind::kFlat, 0.0}));
      AddRoofWithRidge(s, heightToDepth, d.roofCases.back());
      return;
    case RoofKind::kGable:
      if (d.direction == WindDirection::kOnWidth) {
        d.roofCases.push_back(RoofCaseOf(RoofWind::kAcrossRidge, {RoofKind::kGable, b.slope}));
      } else {
        // Along the ridge the whole roof takes the α ≤ 5 column, laid out as a flat roof.
        d.roofCases.push_back(RoofCaseOf(RoofWind::kAlongRidge, {RoofKind::kGable, 0.0}));
      }
      AddRoofWithRidge(s, heightToDepth, d.roofCases.back());
      return;
    case RoofKind::kMono:
      if (d.direction == WindDirection::kOnDepth) return;
      d.roofCases.push_back(
          RoofCaseOf(RoofWind::kAgainstHighSide,
                     {RoofKind::kMono, b.slope, SingleSlopeWind::kAgainstHighSide}));
      AddSingleSlopeRoof(s, heightToDepth, d.roofCases.back());
      d.roofCases.push_back(RoofCaseOf(
          RoofWind::kAgainstLowSide, {RoofKind::kMono, b.slope, SingleSlopeWind::kAgainstLowSide}));
      AddSingleSlopeRoof(s, heightToDepth, d.roofCases.back());
      return;
  }
}

DirectionZones DirectionOf(const Building& b, WindDirection direction) {
  const bool onWidth = direction == WindDirection::kOnWidth;
  const Layout s = LayoutFor(onWidth ? b.width : b.depth, onWidth ? b.depth : b.width, b.height);
  DirectionZones d;
  d.direction = direction;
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
  zones.directions[0] = DirectionOf(building, WindDirection::kOnWidth);
  zones.directions[1] = DirectionOf(building, WindDirection::kOnDepth);
  return zones;
}

}  // namespace calc::code2012
