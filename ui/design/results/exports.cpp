// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/results/exports.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "sheet/cli/run.h"
#include "sheet/model/sheet.h"
#include "sheet/output/output_file.h"
#include "sheet/output/report_docx.h"
#include "sheet/output/report_pdf.h"
#include "sheet/output/write.h"
#include "sheet/output/xlsx_output.h"
#include "sheet/text/i18n.h"

namespace design {

// Turns a calculated sheet into a file: picks the outputs offered in the menu, renders one as text
// or workbook bytes, and writes it to a path. Export runs the whole chain, ExportContent first and
// then the writer that suits the kind. A caller that wants the slow conversion apart from the
// writing runs ExportContent, PrintReport or ConvertReportToDocx, and WriteExport in that order.
// Failures come back as false with a reason, exceptions of the calculation and the rendering
// included.
const std::vector<ExportEntry>& ExportEntries() {
  static const std::vector<ExportEntry> entries = [] {
    std::vector<ExportEntry> offered;
    for (const sheet::OutputEntry& entry : sheet::Outputs()) {
      if (entry.menuPlace > 0) offered.push_back(entry);
    }
    // Places should be distinct: std::sort promises no order between entries with the same place.
    std::sort(offered.begin(), offered.end(),
              [](const ExportEntry& a, const ExportEntry& b) { return a.menuPlace < b.menuPlace; });
    return offered;
  }();
  return entries;
}

const ExportEntry& ExportEntryOf(ExportKind kind) {
  for (const ExportEntry& file : ExportEntries()) {
    if (file.output == kind) return file;
  }
  // A kind without a menu place gets the first entry instead of an error, which needs at least one
  // output with a place above 0.
  return ExportEntries().front();
}

bool ExportContent(const sheet::Sheet& sheet, const sheet::Options& request, ExportKind kind,
                   std::string& content, std::string& reason) {
  reason.clear();
  try {
    if (kind == ExportKind::kXlsx) {
      // Dated as morvane-sheet dates it, so that the same inputs give the same bytes.
      std::string dateWarning;
      return sheet::XlsxWorkbook(sheet, sheet::ReportInfoOf(request, dateWarning).date, content,
                                 reason);
    }
    std::ostringstream out;
    const sheet::Format format = sheet::WrittenAs(kind).value_or(sheet::Format::kText);
    if (format == sheet::Format::kHtml) {
      // A SOURCE_DATE_EPOCH that is no date leaves the report dated today, as morvane-sheet
      // does; the file is still what was asked for.
      std::string dateWarning;
      sheet::WriteSheet(out, sheet, format, sheet::ReportInfoOf(request, dateWarning));
    } else {
      sheet::WriteSheet(out, sheet, format);
    }
    // Assigned only once the writing is complete, so an exception on this path leaves the caller's
    // content as it was.
    content = std::move(out).str();
  } catch (const std::exception& e) {
    reason = e.what();
    return false;
  }
  return true;
}

bool Export(const sheet::Sheet& sheet, const sheet::Options& request, ExportKind kind,
            const std::string& path, std::string& reason) {
  std::string content;
  if (!ExportContent(sheet, request, kind, content, reason)) return false;
  // For the PDF and Word kinds the content is still the HTML report, so both must branch off
  // before the plain write below, which would store that HTML under the chosen name.
  if (kind == ExportKind::kPdfReport) return sheet::WritePdfReport(content, path, reason);
  if (kind == ExportKind::kDocxReport) {
    return sheet::WriteDocxReport(content, request.inputs.project.name, path, reason);
  }
  return sheet::WriteFileAtomically(path, content, reason);
}

bool Export(const sheet::Options& request, ExportKind kind, const std::string& path,
            std::string& reason) {
  try {
    // The calculation itself can throw, outside the try block in ExportContent, so it is caught
    // here and becomes a reason.
    return Export(sheet::CalculateSheet(request), request, kind, path, reason);
  } catch (const std::exception& e) {
    reason = e.what();
    return false;
  }
}

bool PrintReport(const std::string& html, std::string& pdf, std::string& reason,
                 const std::atomic<bool>& cancel) {
  // The flag is passed by address and must outlive the call; Export's own PDF route passes no
  // flag.
  return sheet::RenderPdf(html, pdf, reason, &cancel);
}

bool ConvertReportToDocx(const std::string& html, const std::string& project, std::string& docx,
                         std::string& reason, const std::atomic<bool>& cancel) {
  return sheet::RenderDocx(html, project, docx, reason, &cancel);
}

bool WriteExport(const std::string& path, const std::string& content, std::string& reason) {
  return sheet::WriteFileAtomically(path, content, reason);
}

std::optional<std::string> PdfUnavailableReason() {
  return sheet::PdfPrinterMissing();
}

std::optional<std::string> DocxUnavailableReason() {
  return sheet::DocxConverterMissing();
}

}  // namespace design
