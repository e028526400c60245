// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs of a sheet as the user gave them: which code, and every value with its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/building_zones.h"
#include "calc/code_constants.h"
#include "calc/design_value.h"
#include "calc/internal_pressure.h"
#include "calc/local_coefficients.h"
#include "calc/terrain.h"
#include "calc/wind_load_2012.h"

namespace sheet {

// The code a sheet is calculated by.
enum class Code {
  k2001,  // GB 50009-2001 (2006 edition), the window's envelope formulas; superseded
  k2012,  // GB 50009-2012 with the minimums of GB 55001-2021, the code in force
};

// Where the report prints a text of its title block.
enum class TitlePlace {
  kTitleBlock,  // a row of the title block, above the code and the date
  kSignOff,     // a row of the sign-off table, with room to sign and date by hand
};

// One text of the report's title block: its heading, where it goes and what was given.
struct TitleText {
  const char* heading;  // English, marked for translation, translated where printed
  TitlePlace place;
  std::string text;  // any text; an empty one is not given (the report leaves a line to fill in)
};

// Whom and what the report is for: its title block and sign-off table, in the order printed.
// The option table says which inputs these are, their headings and places.
struct Project {
  std::string name;  // --project, 工程名称: also at the top of every printed page and in the
                     // documents' titles
  std::vector<TitleText> texts;
};

struct Inputs {
  Code code = Code::k2012;
  std::int32_t category = 0;  // 1..4 = A..D
  std::string w0Text;         // as typed
  double w0 = 0.0;            // kN/m²
  std::string shapeName;      // the preset's name ("wall", "windward", ...); empty for a number
  std::string shapeText;      // as typed: the number, or the preset's name
  double shape = 0.0;         // μs (2001) or μsl before area reduction (2012)
  // 2012 only, each as typed; absent when not given.
  std::optional<std::string> hdText;        // --hd, the building's H/D
  std::optional<std::string> areaText;      // --area, m²
  std::optional<std::string> surface;       // "wall", "roof" or "projection" (from the preset
                                            // or --surface); absent for a number without --area
  std::optional<std::string> internalText;  // --internal: "closed", "none" or a number
  std::optional<std::string> terrainText;   // --terrain, η
  bool curtainWall = false;
  std::optional<std::string> roofText;         // --roof: "flat", "gable" or "mono"
  std::optional<std::string> slopeText;        // --slope, α in degrees
  std::optional<std::string> signText;         // --sign: "suction" or "pressure"
  std::optional<std::string> openingText;      // --opening, the dominant opening's ratio
  std::optional<std::string> openingAtText;    // --opening-at, the opening's façade
  std::optional<std::string> openingFromText;  // --opening-from, m
  std::optional<std::string> windOnText;       // --wind-on, the windward façade (one zone)
  std::optional<std::string> hillText;         // --hill: "peak" or "slope"
  std::optional<std::string> hillHeightText;   // --hill-height, m
  std::optional<std::string> hillSlopeText;    // --hill-slope, tan α
  std::string gammaText = calc::code2012::kPartialFactorOfWind.text;  // --gamma, γw as typed
  bool zones = false;                             // --zones: every zone of the building
  std::optional<std::string> buildingHeightText;  // --building-height H, m
  std::optional<std::string> widthText;           // --width B, m
  std::optional<std::string> depthText;           // --depth D, m
  std::optional<std::string> memberAreaText;      // --member-area, the list as typed
  std::vector<std::string> memberAreaTexts;       // each area of it, m²
  std::optional<std::string> facadeNamesText;     // --facade-names as typed
  // The façades' names, B1, D1, B2, D2 unless --facade-names gives the project's own.
  std::array<std::string, 4> facadeNames = {"B1", "D1", "B2", "D2"};
  std::vector<std::string> heightTexts;            // the --height values as typed
  std::vector<std::vector<double>> heightNumbers;  // the heights each of them gave, in order
  Project project;                                 // the report's title block
  std::optional<std::string> w0Source;             // --w0-source: where w0 comes from
  std::optional<std::string> categoryReason;       // --category-reason
};

// The 2012 calculation's own inputs, read and checked.
struct Inputs2012 {
  // The zone of Table 8.3.3 the shape coefficient was named by; absent for a number.
  std::optional<calc::code2012::Zone> zone;
  calc::code2012::RoofCase roof;                                           // --roof, --slope
  calc::code2012::LoadCase loadCase = calc::code2012::LoadCase::kSuction;  // --sign
  // A building with a dominant opening (--opening); a ratio up to 0.02 is a closed building.
  struct DominantOpening {
    double ratio = 0.0;
    calc::code2012::OpeningBand band = calc::code2012::OpeningBand::kClosed;
    calc::code2012::OpeningPlace place;  // --opening-at, --opening-from
  };
  std::optional<DominantOpening> opening;
  // One zone's sheet with an opening in a named façade: the wind's façade (--wind-on).
  std::optional<calc::code2012::WindDirection> windOn;
  std::optional<calc::code2012::Hill> hill;  // η from the hill, row by row
  calc::code2012::PartialFactor gamma = calc::code2012::kPartialFactorInForce;
  // --zones (or an opening in a named façade): the building.
  calc::code2012::Building building;
  std::vector<double> memberAreas;  // --member-area: each a member of its own
  calc::code2012::Surface surface = calc::code2012::Surface::kWall;
  bool hasArea = false;
  double area = 0.0;
  calc::code2012::InternalPressure internal = calc::code2012::InternalPressure::kClosed;
  double givenInternal = 0.0;
  double terrain = 1.0;
  std::optional<double> heightToDepth;
};

// Everything a sheet is calculated from.
struct SheetRequest {
  Inputs inputs;
  Inputs2012 code2012;
  std::vector<double> heights;
};

}  // namespace sheet
