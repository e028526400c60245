// SPDX-License-Identifier: GPL-2.0-or-later
// The one switch over the outputs of a sheet.
#pragma once

#include <ostream>

#include "sheet/model/sheet.h"
#include "sheet/output/report_html.h"

namespace sheet {

enum class Format {
  kText,
  kCsv,
  kExcelCsv,  // the CSV after a UTF-8 byte-order mark, by which Excel knows the encoding
  kMarkdown,
  kJson,
  kHtml,
};

// `sheet` in the layout of `format`; `report` is read by the HTML report only.
void WriteSheet(std::ostream& out, const Sheet& sheet, Format format,
                const ReportInfo& report = {});

}  // namespace sheet
