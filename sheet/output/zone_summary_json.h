// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones) in the JSON document of a sheet.
#pragma once

#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/json_stream.h"

namespace sheet {

// {"building": {...}, "directions": [{direction, W, L, E, hd, roof_cases, left_out}],
// "entries": [{direction, E, part, zone, size, rectangles, roof, case, two_valued, element,
// area, values: {key: {number, text}}, notes, error}], "governing": [{part, element,
// pressure, suction}], "notes": [...]}. A governing value is {"entry": index, wk, wd,
// direction, zone, case, z} or null when the part has no value of that sign. Written entry by
// entry as the summary is walked, never held whole.
void WriteZoneSummaryJson(JsonStream& json, const ZoneSummary& summary);

// The values of a row as the document writes them: {key: {number, text}} for the columns given,
// only the first of them (z) when the row failed; a number null when not numeric or not finite.
void WriteRowValuesJson(JsonStream& json, const Row& row,
                        const std::vector<const Column*>& columns);
// A list of texts, such as notes.
void WriteStringsJson(JsonStream& json, const std::vector<std::string>& texts);
// {"code", "message"} of a failed row, or null.
void WriteRowErrorJson(JsonStream& json, const Row& row);

}  // namespace sheet
