// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <utility>

#include "sheet/cli/help.h"
#include "sheet/cli/options.h"
#include "sheet/model/sheet.h"
#include "sheet/output/output_file.h"
#include "sheet/output/report_docx.h"
#include "sheet/output/report_pdf.h"
#include "sheet/output/write.h"
#include "sheet/output/xlsx_output.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

namespace sheet {

namespace {

int BadArguments(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << "\n"
      << Fill(_("Try '{program} --help' for more information."), {{"program", kProgramName}})
      << "\n";
  return kExitBadArguments;
}

// Flushes standard output; a failed write is a message with the reason and exit status 1.
// errno is cleared before the output is written, so that it holds the failing write's error.
int Finish(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (out) return status;
  const int error = errno != 0 ? errno : EIO;
  err << kProgramName << ": "
      << Fill(_("write error: {reason}"), {{"reason", std::strerror(error)}}) << "\n";
  return kExitRowFailed;
}

// A report file that is the project file --input read (the same file by device and inode, by
// whatever name or link): writing it would replace the project with the report.
std::optional<std::string> ReportOverInput(const Options& options) {
  struct stat input {};
  if (!options.inputPath || ::stat(options.inputPath->c_str(), &input) != 0) return std::nullopt;
  for (const auto& [option, path] :
       {std::pair{"--html", options.htmlPath}, std::pair{"--pdf", options.pdfPath},
        std::pair{"--xlsx", options.xlsxPath}, std::pair{"--docx", options.docxPath}}) {
    struct stat target {};
    if (path && *path != "-" && ::stat(path->c_str(), &target) == 0 &&
        target.st_dev == input.st_dev && target.st_ino == input.st_ino) {
      return Fill(_("{option}: {file} is the project file of --input; the report would replace it"),
                  {{"option", option}, {"file", Quoted(*path)}});
    }
  }
  return std::nullopt;
}

// The row the report works through: the one at --detail Z, else the first.
std::size_t WorkedRow(const Options& options) {
  if (options.detailHeight) {
    for (std::size_t i = 0; i < options.heights.size(); ++i) {
      if (options.heights[i] == *options.detailHeight) return i;
    }
  }
  return 0;
}

}  // namespace

ReportInfo ReportInfoOf(const Options& options, std::string& dateWarning) {
  dateWarning.clear();
  const std::string date = options.reportDate ? *options.reportDate : ReportDate(dateWarning);
  return {ProgramVersion(), date, WorkedRow(options)};
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const ArgumentError& e) {
    return BadArguments(err, e.what());
  }

  if (const auto overInput = ReportOverInput(options)) return BadArguments(err, *overInput);

  errno = 0;
  switch (options.action) {
    case Action::kHelp:
      out << HelpText();
      return Finish(out, err, kExitOk);
    case Action::kVersion:
      out << VersionText();
      return Finish(out, err, kExitOk);
    case Action::kSheet:
      break;
  }

  // A Word document that cannot be made is said before anything is written.
  if (options.docxPath) {
    if (const std::optional<std::string> missing = DocxConverterMissing()) {
      err << kProgramName << ": " << *missing << "\n";
      return Finish(out, err, kExitRowFailed);
    }
  }

  const Sheet sheet = CalculateSheet(options);
  int status = sheet.AnyFailed() ? kExitRowFailed : kExitOk;
  if (options.xlsxPath) {
    // The workbook appears whole or not at all, like a report file.
    std::string dateWarning;
    const ReportInfo info = ReportInfoOf(options, dateWarning);
    if (!dateWarning.empty() && !options.htmlPath && !options.pdfPath && !options.docxPath) {
      err << kProgramName << ": " << dateWarning << "\n";
    }
    std::string workbook;
    std::string reason;
    if (!XlsxWorkbook(sheet, info.date, workbook, reason) ||
        !WriteFileAtomically(*options.xlsxPath, workbook, reason)) {
      err << kProgramName << ": "
          << Fill(_("cannot write {file}: {reason}"),
                  {{"file", Quoted(*options.xlsxPath)}, {"reason", reason}})
          << "\n";
      status = kExitRowFailed;
    }
    errno = 0;
  }
  if (options.htmlPath || options.pdfPath || options.docxPath) {
    std::string dateWarning;
    const ReportInfo info = ReportInfoOf(options, dateWarning);
    if (!dateWarning.empty()) err << kProgramName << ": " << dateWarning << "\n";
    std::ostringstream html;
    WriteSheet(html, sheet, Format::kHtml, info);
    // Report files appear whole or not at all; the table still goes to standard output. A
    // report into standard output or error is written through its descriptor, after what the
    // streams hold already.
    out.flush();
    err.flush();
    auto cannotWrite = [&err, &status](const std::string& file, const std::string& reason) {
      err << kProgramName << ": "
          << Fill(_("cannot write {file}: {reason}"), {{"file", Quoted(file)}, {"reason", reason}})
          << "\n";
      status = kExitRowFailed;
    };
    std::string reason;
    if (options.htmlPath && *options.htmlPath != "-" &&
        !WriteFileAtomically(*options.htmlPath, html.str(), reason)) {
      cannotWrite(*options.htmlPath, reason);
    }
    std::string pdf;
    if (options.pdfPath) {
      bool printed = false;
      {
        // Ctrl+C or a SIGTERM while Chromium prints ends it and its folder, then the program.
        const PrintEndedOnSignals endedOnSignals;
        printed = *options.pdfPath == "-" ? RenderPdf(html.str(), pdf, reason)
                                          : WritePdfReport(html.str(), *options.pdfPath, reason);
      }
      if (!printed) cannotWrite(*options.pdfPath, reason);
    }
    std::string docx;
    if (options.docxPath) {
      bool made = false;
      {
        // Ctrl+C or a SIGTERM while pandoc runs ends it and its folder, then the program.
        const PrintEndedOnSignals endedOnSignals;
        const std::string& project = options.inputs.project.name;
        made = *options.docxPath == "-"
                   ? RenderDocx(html.str(), project, docx, reason)
                   : WriteDocxReport(html.str(), project, *options.docxPath, reason);
      }
      if (!made) cannotWrite(*options.docxPath, reason);
    }
    errno = 0;
    // A report on standard output takes the place of the table there.
    if (options.htmlPath && *options.htmlPath == "-") {
      out << html.str();
      return Finish(out, err, status);
    }
    if (options.pdfPath && *options.pdfPath == "-") {
      out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
      return Finish(out, err, status);
    }
    if (options.docxPath && *options.docxPath == "-") {
      out.write(docx.data(), static_cast<std::streamsize>(docx.size()));
      return Finish(out, err, status);
    }
  }
  WriteSheet(out, sheet, options.format);
  return Finish(out, err, status);
}

}  // namespace sheet
