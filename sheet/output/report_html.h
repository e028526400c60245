// SPDX-License-Identifier: GPL-2.0-or-later
// The calculation report: one self-contained HTML file (inline CSS and SVG, no script, nothing
// fetched) with the inputs, the formulas of the code, one worked row, the table and the plots.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "sheet/model/sheet.h"

namespace sheet {

struct ReportInfo {
  std::string version;        // the program's version
  std::string date;           // YYYY-MM-DD
  std::size_t workedRow = 0;  // the row whose numbers are put into the formulas
};

void WriteHtmlReport(std::ostream& out, const Sheet& sheet, const ReportInfo& info);

// Every step of one row of the code in force worked with its numbers, as a list, then the row's
// notes: the single-height report's worked row and the zone report's worked governing values.
// `areaText` is the member's tributary area as typed; absent for a panel.
void WriteWorkedSteps2012(std::ostream& out, const Sheet& sheet, const Row& row,
                          const std::optional<std::string>& areaText);

// The date of the report: the UTC date of SOURCE_DATE_EPOCH when it is set (reproducible
// builds), else today's local date. YYYY-MM-DD. A SOURCE_DATE_EPOCH that is set but is no
// number of seconds up to the year 9999 gives today's date and `warning`, the message for the
// user (else `warning` is empty).
std::string ReportDate(std::string& warning);

}  // namespace sheet
