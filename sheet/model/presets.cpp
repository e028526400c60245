// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/presets.h"

#include <cstring>

namespace sheet {

calc::code2012::Zone ZoneOfPreset(const calc::code2012::LocalPreset& preset) {
  using calc::code2012::Zone;
  static const struct {
    const char* name;
    Zone zone;
  } kZones[] = {
      {"windward", Zone::kWindward}, {"side-edge", Zone::kSideEdge},    {"side", Zone::kSide},
      {"leeward", Zone::kLeeward},   {"projection", Zone::kProjection}, {"roof-ra", Zone::kRoofA},
      {"roof-rb", Zone::kRoofB},     {"roof-rc", Zone::kRoofC},         {"roof-rd", Zone::kRoofD},
      {"roof-re", Zone::kRoofE},
  };
  for (const auto& entry : kZones) {
    if (std::strcmp(entry.name, preset.name) == 0) return entry.zone;
  }
  return Zone::kWindward;
}

}  // namespace sheet
