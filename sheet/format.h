// SPDX-License-Identifier: GPL-2.0-or-later
// The three layouts of a sheet: aligned text, CSV and Markdown.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/options.h"
#include "sheet/sheet.h"

namespace sheet {

// Text for the terminal: the code, a caption naming the roughness category, then the columns
// right-aligned and two spaces apart, then the notes. A failed row shows its message after z.
void WriteText(std::ostream& out, const Sheet& sheet);
// RFC 4180: a heading record, one record per row, CRLF line ends, fields quoted when they hold a
// comma, a double quote, CR or LF. A failed row has z, the message, and empty fields. The last
// field of every record holds the notes that apply to the row (the sheet's, then the row's).
void WriteCsv(std::ostream& out, const Sheet& sheet);
// The code and a caption paragraph, a table with right-aligned number columns, then the notes
// as a list. A failed row has z, the message, and empty cells.
void WriteMarkdown(std::ostream& out, const Sheet& sheet);

void Write(std::ostream& out, const Sheet& sheet, Format format);

// The notes below a table: the sheet's, then each row's prefixed with its height ("z = 10 m: ").
std::vector<std::string> NoteLines(const Sheet& sheet);

// Width of UTF-8 text on a terminal, for the characters that sheets use (one column each).
std::size_t DisplayWidth(std::string_view text);
// One CSV field, quoted when RFC 4180 requires it.
std::string CsvField(std::string_view text);

}  // namespace sheet
