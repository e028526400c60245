// SPDX-License-Identifier: GPL-2.0-or-later
// The shape presets of both codes written out by hand, as the codes' tables give them: every
// suite that asserts a preset's name or value takes it from here, so that a preset changed in
// the program is changed once in the tests, deliberately.
#pragma once

#include <string>

#include "calc/wind_load_2012.h"

namespace preset_table {

struct Preset2001 {
  const char* name;
  double value;  // μs
};
// The 2001 presets in the main window's radio order.
inline constexpr Preset2001 k2001[] = {
    {"wall", 1.2}, {"corner", 2.0}, {"roof", 2.2}, {"projecting", 2.0}};

struct Preset2012 {
  const char* name;
  double value;  // μsl of the flat roof's table; Ra at H/D ≤ 0.5
  calc::code2012::Surface surface;
};
// The 2012 presets (zones of Table 8.3.3) in the table's order.
inline constexpr Preset2012 k2012[] = {
    {"windward", 1.0, calc::code2012::Surface::kWall},
    {"side-edge", -1.4, calc::code2012::Surface::kWall},
    {"side", -1.0, calc::code2012::Surface::kWall},
    {"leeward", -0.6, calc::code2012::Surface::kWall},
    {"projection", -2.0, calc::code2012::Surface::kProjection},
    {"roof-ra", -1.8, calc::code2012::Surface::kRoof},
    {"roof-rb", -1.8, calc::code2012::Surface::kRoof},
    {"roof-rc", -1.2, calc::code2012::Surface::kRoof},
    {"roof-rd", -0.6, calc::code2012::Surface::kRoof},
    {"roof-re", -0.6, calc::code2012::Surface::kRoof},
};

// The names of a code's presets as the messages list them: "wall, corner, roof, projecting".
template <typename Preset, std::size_t N>
std::string NameList(const Preset (&presets)[N]) {
  std::string list;
  for (const Preset& p : presets) list += (list.empty() ? "" : ", ") + std::string(p.name);
  return list;
}

}  // namespace preset_table
