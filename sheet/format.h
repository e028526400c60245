// SPDX-License-Identifier: GPL-2.0-or-later
// The three layouts of a sheet: aligned text, CSV and Markdown.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "sheet/options.h"
#include "sheet/sheet.h"

namespace sheet {

// Text for the terminal: a caption naming the roughness category, then the columns right-aligned
// and two spaces apart. A failed row shows its message after z.
void WriteText(std::ostream& out, const Sheet& sheet);
// RFC 4180: a heading record, one record per row, CRLF line ends, fields quoted when they hold a
// comma, a double quote, CR or LF. A failed row has z, the message, and six empty fields.
void WriteCsv(std::ostream& out, const Sheet& sheet);
// A caption paragraph, then a table with right-aligned columns. A failed row has z, the message,
// and six empty cells.
void WriteMarkdown(std::ostream& out, const Sheet& sheet);

void Write(std::ostream& out, const Sheet& sheet, Format format);

// Width of UTF-8 text on a terminal, for the characters that sheets use (one column each).
std::size_t DisplayWidth(std::string_view text);
// One CSV field, quoted when RFC 4180 requires it.
std::string CsvField(std::string_view text);

}  // namespace sheet
