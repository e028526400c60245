// SPDX-License-Identifier: GPL-2.0-or-later
// The zones of Table 8.3.3 laid out on one rectangular building for the wind perpendicular to
// each of its four façades, with their sizes in metres and their local coefficients.
//
// E = min(2H, W), W the windward width, L the depth along the wind. Walls: windward, the side
// walls' edge zone Sa (E/5 from the windward corner) and Sb (the rest), leeward. Roof: Ra, the
// two corners of the windward edge (E/4 along it, E/10 deep); Rb, the rest of that edge strip;
// then for the flat and double-pitch roofs Rc up to the middle (the ridge), Rd the strip E/10
// beyond it, Re the rest; for the single-slope roof Rc is all the rest. A zone with no room is
// left out and its neighbour takes its place: the result lists it with the reason.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors.h"
#include "local_coefficients.h"

namespace calc::code2012 {

// The plan sides are B and D; a double-pitch roof's ridge and a single-slope roof's high side
// run along B, the single-slope roof's high side being the B1 façade's eave.
struct Building {
  double height = 0.0;  // H, m: the roof's highest point (E, H/D and the roof zones' height)
  double width = 0.0;   // B, m
  double depth = 0.0;   // D, m
  RoofKind roof = RoofKind::kFlat;
  double slope = 0.0;  // α, degrees, 0 to 90; not read for the flat roof
};

// The four façades of the plan, clockwise: B1 and B2 of length B, D1 and D2 of length D. A
// façade's left end, seen from outside, is its corner with the next façade clockwise.
enum class Facade { kB1, kD1, kB2, kD2 };
inline constexpr std::array<Facade, 4> kFacades = {Facade::kB1, Facade::kD1, Facade::kB2,
                                                   Facade::kD2};
// The façade `quarterTurns` steps clockwise from `facade`.
Facade FacadeAfter(Facade facade, int quarterTurns) noexcept;
// B for B1 and B2, D for D1 and D2.
double FacadeLength(const Building& building, Facade facade) noexcept;
// The standard names "B1", "D1", "B2", "D2".
const char* FacadeId(Facade facade) noexcept;

// The wind perpendicular to one façade, that façade windward: on B1 or B2, W = B and L = D
// (across a double-pitch ridge); on D1 or D2, W = D and L = B (along it).
enum class WindDirection { kOnB1, kOnD1, kOnB2, kOnD2 };
inline constexpr std::array<WindDirection, 4> kWindDirections = {
    WindDirection::kOnB1, WindDirection::kOnD1, WindDirection::kOnB2, WindDirection::kOnD2};
Facade WindwardFacade(WindDirection direction) noexcept;

// The drawing a zone belongs to, and its coordinate frame (metres):
enum class Face {
  kWindwardWall,  // elevation: x along the wall (0 to W), y up from the ground (0 to H)
  kSideWalls,     // elevation of either side wall: x from the windward corner (0 to L), y up
                  // (the same zones on both side façades)
  kLeewardWall,   // elevation: x along the wall (0 to W), y up
  kRoof,          // plan: x along the windward edge (0 to W), y downwind from it (0 to L)
  kProjections,   // eaves, canopies, sun shades, trims: not placed, no rectangles
};

struct Rectangle {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // x0 < x1, y0 < y1
};

struct BuildingZone {
  Zone zone = Zone::kWindward;
  Face face = Face::kWindwardWall;
  std::vector<Rectangle> rectangles;  // Ra: the two corners; one rectangle otherwise
  LocalCoefficients coefficients;     // TwoValued() says whether both cases are checked
};

enum class LeftOutReason {
  kSideWallWithinEdgeZone,  // Sb: E/5 ≥ L, Sa covers the whole side wall
  kEdgeStripReachesRidge,   // Rc: E/10 ≥ L/2, Ra and Rb reach the ridge
  kRidgeStripReachesEdge,   // Re: L/2 + E/10 ≥ L, Rd reaches the leeward edge
  kEdgeStripCoversRoof,     // Rc of a single-slope roof: E/10 ≥ L, Ra and Rb cover it
};

struct LeftOutZone {
  Zone zone = Zone::kSide;
  LeftOutReason reason = LeftOutReason::kSideWallWithinEdgeZone;
  std::vector<Zone> takenBy;  // the zones that take its place
};

// How the wind meets the roof, and so which part of the table gives its zones.
enum class RoofWind {
  kFlatRoof,         // the α ≤ 5 column of item 2
  kAcrossRidge,      // double-pitch roof: item 2 at α
  kAlongRidge,       // double-pitch roof, or a single-slope roof along its high side: item 2's
                     // α ≤ 5 column for all its zones (note 4), laid out as a flat roof
  kAgainstHighSide,  // single-slope roof: item 3 at α (Ra, Rb, Rc, suction)
  kAgainstLowSide,   // single-slope roof, a windward slope: item 2's Ra, Rb, Rc at α
};

struct RoofZones {
  RoofWind wind = RoofWind::kFlatRoof;
  RoofCase lookup;  // what the coefficients were taken with (LocalCoefficientsOf)
  std::vector<BuildingZone> zones;
  std::vector<LeftOutZone> leftOut;
};

struct DirectionZones {
  WindDirection direction = WindDirection::kOnB1;
  Facade windward = Facade::kB1;
  Facade leeward = Facade::kB2;
  // The side walls: the façade whose right end is windward, then the one whose left end is.
  std::array<Facade, 2> sides = {Facade::kD1, Facade::kD2};
  double windwardWidth = 0.0;       // W
  double alongWindDepth = 0.0;      // L, the side walls' length
  double edgeDistance = 0.0;        // E = min(2H, W)
  double heightToDepth = 0.0;       // H / L, for Ra
  std::vector<BuildingZone> walls;  // windward, Sa, Sb, leeward (Sb may be left out); Sa and Sb
                                    // lie on both side façades
  std::vector<LeftOutZone> wallsLeftOut;
  // The roof as this direction's wind meets it: one case. The single-slope roof takes the wind
  // against its high side on B1, against its low side on B2, along its high side on D1 and D2.
  std::vector<RoofZones> roofCases;
  BuildingZone projection;
};

struct BuildingZones {
  Building building;
  std::array<DirectionZones, 4> directions;  // on B1, D1, B2, D2
};

// Where a dominant opening lies: a façade (absent: any wall) and, when known, the distance of
// its centre from the façade's left end seen from outside, in m.
struct OpeningPlace {
  std::optional<Facade> facade;
  std::optional<double> from;
};

// The wall zones a dominant opening at `place` lies in for the wind of `d`: the windward or
// the leeward wall, or on a side wall Sa where the place is within E/5 of the windward end (or
// Sb is left out), Sb beyond it. Where the place along a side wall is not known both zones are
// possible, and where the façade is not known every wall zone of the direction.
std::vector<Zone> OpeningZonesIn(const DirectionZones& d, const OpeningPlace& place);

// An input of the building out of range; `input` names it.
class EBuildingOutOfRange : public Exception {
 public:
  enum class Input { kHeight, kWidth, kDepth, kSlope };
  EBuildingOutOfRange(Input input, std::string message)
      : Exception(std::move(message)), input_(input) {}
  Input WhichInput() const noexcept { return input_; }

 private:
  Input input_;
};

// Lays out the zones. Raises EBuildingOutOfRange for H, B or D not greater than 0 (or not
// finite) and for α outside 0 to 90 on a sloped roof, EOverflow when 2H leaves the double range.
BuildingZones ZonesOf(const Building& building);

}  // namespace calc::code2012
