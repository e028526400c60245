// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet as an Excel workbook (--xlsx), through libxlsxwriter: the inputs, the governing table
// and every zone row of a zone summary or the rows of a plain sheet, the values by height and the
// notes, each a worksheet with its headings in the user's language and frozen above the rows.
// Numbers are numbers, shown in their column's display format; texts are texts.
#pragma once

#include <string>

#include "sheet/model/sheet.h"

namespace sheet {

// The workbook's bytes in `bytes`. `date` (YYYY-MM-DD, the report's date) is the workbook's
// creation time at 00:00 UTC, so that the same inputs on the same date give the same bytes. On
// failure returns false with the reason.
bool XlsxWorkbook(const Sheet& sheet, const std::string& date, std::string& bytes,
                  std::string& reason);

}  // namespace sheet
