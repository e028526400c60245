// SPDX-License-Identifier: GPL-2.0-or-later
// The one switch over the outputs of a sheet.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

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

// Every output a sheet may be asked for besides the text, on the command line and in the
// design window's Export menu.
enum class Output {
  kCsv,
  kExcelCsv,
  kMarkdown,
  kJson,
  kHtmlReport,
  kPdfReport,
  kXlsx,
  kDocxReport,
};

// One output: its option of the command line and its export in the design window. The option
// table, the command line's choice of format, the Export menu and its file dialogs are made
// from the list of these.
struct OutputEntry {
  Output output;
  const char* option;    // the option's long name, without "--"
  const char* argument;  // the option's value ("FILE"), translated; nullptr for an output that
                         // goes to standard output and is chosen by a flag
  // The option's help text, translated; a line break starts an indented line.
  const char* help;
  int menuPlace;         // its place in the Export menu from 1; 0 when the window does not offer it
  const char* menuText;  // its entry in the Export menu, translated
  const char* suffix;    // what its file ends with
  const char* filter;    // its filter in the file dialog, translated
};
// Every output, in the order of the command line's help.
const std::vector<OutputEntry>& Outputs();
const OutputEntry& OutputOf(Output output);
// The layout WriteSheet writes for `output`: the HTML report for the PDF and the Word document,
// which are made from it; nothing for the workbook, which is not a text.
std::optional<Format> WrittenAs(Output output);

}  // namespace sheet
