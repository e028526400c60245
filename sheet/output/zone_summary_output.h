// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones) as tables: aligned text, CSV and Markdown. The text and Markdown
// layouts follow the inputs block that format.cpp writes; CSV stands alone.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/format.h"

namespace sheet {

// A table of the summary as laid out in text, Markdown and the report.
struct SummaryTable {
  std::vector<std::string> headings;
  std::vector<bool> numeric;
  struct Line {
    std::vector<std::string> cells;
    std::string error;  // a failed row: the cells up to z, then this message
  };
  std::vector<Line> lines;
};

// The entries of one direction: façade or part, zone, size, roof case, case, element, z and the
// values. Values
// are the rows' texts, or with `rounded` as the report shows them.
SummaryTable DirectionTable(const ZoneSummary& summary, calc::code2012::WindDirection direction,
                            bool rounded = false);
// The governing table: part, element, pressure or suction, wk, wd, and where it governs.
SummaryTable GoverningTable(const ZoneSummary& summary, bool rounded = false);
// "W = 40 m, L = 30 m, E = 40 m, H/L = 2"
std::string DirectionGeometry(const calc::code2012::DirectionZones& direction);
// The heading of a direction: its label and its geometry ("wind on B1: W = 40 m, ...").
std::string DirectionTitle(const ZoneSummary& summary,
                           const calc::code2012::DirectionZones& direction);
// The sheet's notes, the summary's, then the rows' by height, each once.
std::vector<std::string> SummaryNoteLines(const Sheet& sheet);

// After the inputs block: one table per direction, the governing table, the notes.
void WriteZoneSummaryText(std::ostream& out, const Sheet& sheet);
void WriteZoneSummaryMarkdown(std::ostream& out, const Sheet& sheet);
// A heading record, then one record per direction, zone, case, element and height ("zone"),
// then one per governing value ("governing"), CRLF line ends. For a person: the headings in the
// user's language, no notes on the records but once at the end.
void WriteZoneSummaryCsv(std::ostream& out, const Sheet& sheet,
                         CsvReader reader = CsvReader::kProgram);

}  // namespace sheet
