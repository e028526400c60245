// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones) in the calculation report: for each direction the drawings of the
// roof and walls and the table of its zones, then the governing table, the notes and the
// plots of the walls' loads over height.
#pragma once

#include <ostream>

#include "sheet/model/sheet.h"

namespace sheet {

// Writes the report's sections of `sheet.summary`, which must be present.
void WriteZoneSummaryReport(std::ostream& out, const Sheet& sheet);

}  // namespace sheet
