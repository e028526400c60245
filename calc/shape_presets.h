// SPDX-License-Identifier: GPL-2.0-or-later
// The shape coefficient presets of the envelope zones, in the order of the shape radio items.
// The main window's radio items and the sheet's preset names and help are made from this table.
#pragma once

#include <array>

#include "translatable.h"

namespace calc {

struct ShapePreset {
  const char* name;     // the sheet's name for the zone
  const char* meaning;  // the zone in words, English, marked for translation (N_)
  double value;         // μs, the double nearest to the decimal
};

// wall zone 1.2, wall corner 2.0, roof 2.2, projecting parts (eaves, canopies, sun shades) 2.0.
inline const std::array<ShapePreset, 4>& ShapePresets() noexcept {
  static constexpr std::array<ShapePreset, 4> kPresets{{
      {"wall", N_("wall zone"), 1.2},
      {"corner", N_("wall corner zone"), 2.0},
      {"roof", N_("roof zone"), 2.2},
      {"projecting", N_("eaves, canopies, sun shades and other projecting parts"), 2.0},
  }};
  return kPresets;
}

}  // namespace calc
