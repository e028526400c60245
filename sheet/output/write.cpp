// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/write.h"

#include "sheet/model/program.h"
#include "sheet/output/format.h"
#include "sheet/output/json_output.h"

namespace sheet {

void WriteSheet(std::ostream& out, const Sheet& sheet, Format format, const ReportInfo& report) {
  switch (format) {
    case Format::kCsv:
      WriteCsv(out, sheet);
      return;
    case Format::kExcelCsv:
      WriteExcelCsv(out, sheet);
      return;
    case Format::kMarkdown:
      WriteMarkdown(out, sheet);
      return;
    case Format::kJson:
      WriteJson(out, sheet, ProgramVersion());
      return;
    case Format::kHtml:
      WriteHtmlReport(out, sheet, report);
      return;
    case Format::kText:
      WriteText(out, sheet);
      return;
  }
}

}  // namespace sheet
