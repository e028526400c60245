// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones) in the JSON document of a sheet.
#pragma once

#include <nlohmann/json.hpp>

#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"

namespace sheet {

// {"building": {...}, "directions": [{direction, W, L, E, hd, roof_cases, left_out}],
// "entries": [{direction, E, part, zone, size, rectangles, roof, case, two_valued, element,
// area, values: {key: {number, text}}, notes, error}], "governing": [{part, element,
// pressure, suction}], "notes": [...]}. A governing value is {"entry": index, wk, wd,
// direction, zone, case, z} or null when the part has no value of that sign.
nlohmann::ordered_json ZoneSummaryJson(const ZoneSummary& summary);

}  // namespace sheet
