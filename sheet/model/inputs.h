// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs of a sheet as the user gave them: which code, and every value with its text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/wind_load_2012.h"

namespace sheet {

// The code a sheet is calculated by.
enum class Code {
  k2001,  // GB 50009-2001 (2006 edition), the window's envelope formulas
  k2012,  // GB 50009-2012 with the minimums of GB 55001-2021
};

struct Inputs {
  Code code = Code::k2001;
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
  std::vector<std::string> heightTexts;  // the --height values as typed
};

// The 2012 calculation's own inputs, read and checked.
struct Inputs2012 {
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
