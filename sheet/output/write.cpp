// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/write.h"

#include "sheet/model/program.h"
#include "sheet/output/format.h"
#include "sheet/output/json_output.h"
#include "sheet/text/i18n.h"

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

const std::vector<OutputEntry>& Outputs() {
  static const std::vector<OutputEntry> outputs = {
      {Output::kCsv, "csv", nullptr, N_("comma-separated values (RFC 4180, CRLF line ends)"), 4,
       N_("&CSV…"), ".csv", N_("CSV (*.csv)")},
      {Output::kExcelCsv, "excel", nullptr,
       N_("the CSV for Excel: UTF-8 with a byte-order mark, so that\n"
          "Excel reads it as UTF-8 in any language of Windows; the\n"
          "headings in your language, the notes at the end"),
       5, N_("CSV for &Excel…"), ".csv", N_("CSV for Excel (*.csv)")},
      {Output::kMarkdown, "markdown", nullptr, N_("a Markdown table"), 0, nullptr, ".md", nullptr},
      {Output::kJson, "json", nullptr, N_("a JSON document"), 6, N_("&JSON…"), ".json",
       N_("JSON (*.json)")},
      {Output::kHtmlReport, "html", N_("FILE"),
       N_("a calculation report in HTML (- for standard output)"), 1, N_("Report as &HTML…"),
       ".html", N_("HTML report (*.html)")},
      {Output::kPdfReport, "pdf", N_("FILE"),
       N_("the calculation report as PDF, printed by Chromium (- for\n"
          "standard output)"),
       2, N_("Report as &PDF…"), ".pdf", N_("PDF report (*.pdf)")},
      {Output::kXlsx, "xlsx", N_("FILE"),
       N_("an Excel workbook: the inputs, the rows, the values by\n"
          "height and the notes, numbers as numbers"),
       7, N_("Excel wor&kbook…"), ".xlsx", N_("Excel workbook (*.xlsx)")},
      {Output::kDocxReport, "docx", N_("FILE"),
       N_("the calculation report as a Word document, made by pandoc\n"
          "(- for standard output)"),
       3, N_("Report as &Word…"), ".docx", N_("Word document (*.docx)")},
  };
  return outputs;
}

const OutputEntry& OutputOf(Output output) {
  for (const OutputEntry& entry : Outputs()) {
    if (entry.output == output) return entry;
  }
  return Outputs().front();
}

std::optional<Format> WrittenAs(Output output) {
  switch (output) {
    case Output::kCsv:
      return Format::kCsv;
    case Output::kExcelCsv:
      return Format::kExcelCsv;
    case Output::kMarkdown:
      return Format::kMarkdown;
    case Output::kJson:
      return Format::kJson;
    case Output::kHtmlReport:
    case Output::kPdfReport:
    case Output::kDocxReport:
      return Format::kHtml;
    case Output::kXlsx:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sheet
