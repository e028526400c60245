// SPDX-License-Identifier: GPL-2.0-or-later
// The layouts of a sheet as tables: aligned text, CSV and Markdown.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/sheet.h"

namespace sheet {

// Text for the terminal: a block of the inputs, the code and the program's version, then the
// columns two spaces apart (numbers right-aligned, text left-aligned, by display width), then
// the notes. A failed row shows its message after z.
void WriteText(std::ostream& out, const Sheet& sheet);
// RFC 4180: a heading record, one record per row, CRLF line ends, fields quoted when they hold a
// comma, a double quote, CR or LF. A failed row has z, the message, and empty fields. Every
// record then carries the category letter and the code ("2001" or "2012"), so that a file stands
// alone, and last the notes that apply to the row (the sheet's, then the row's). The headings
// are the same in every language.
void WriteCsv(std::ostream& out, const Sheet& sheet);
// The CSV for a person in Excel: after the UTF-8 byte-order mark (without it Excel reads a CSV in
// the ANSI code page of Windows, GBK on a Chinese one, and garbles every character beyond ASCII),
// the headings in the user's language, the records without their notes, then an empty record,
// "Notes:" and each note once, a record each.
void WriteExcelCsv(std::ostream& out, const Sheet& sheet);
// Who reads a CSV: a program (the keys as headings, the notes on every record) or a person.
enum class CsvReader { kProgram, kPerson };
// A record of CSV fields, CRLF-ended.
void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields);
// The notes at the end of the CSV for a person: an empty record, "Notes:", a record per note.
void WriteCsvNotes(std::ostream& out, const std::vector<std::string>& notes);
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The code, a list of the inputs and the program's version, a table with right-aligned number
// columns, then the notes as a list. A failed row has z, the message, and empty cells.
void WriteMarkdown(std::ostream& out, const Sheet& sheet);

// A note of the rows written once, with the heights of the rows it applies to: runs of
// neighbouring rows as "30–90", others listed ("10, 30–90").
struct RowNote {
  std::string note;
  std::string heights;
};
// The distinct notes of the rows in the order of their first row.
std::vector<RowNote> RowNotes(const Sheet& sheet);
// "z = 30–90 m: note".
std::string NoteLine(const RowNote& note);
// The notes below a table: the sheet's, then each note of the rows once with its heights.
std::vector<std::string> NoteLines(const Sheet& sheet);

// Text for a stream gathered in pieces of about 64 KiB, so that a table of many lines calls the
// stream a few times rather than once a cell. Lines are appended to text(); what is held is
// written by Flush, by LineDone once enough is held, and at the end.
class BufferedOut {
 public:
  explicit BufferedOut(std::ostream& out) : out_(out) {}
  BufferedOut(const BufferedOut&) = delete;
  BufferedOut& operator=(const BufferedOut&) = delete;
  ~BufferedOut() { Flush(); }
  std::string& text() { return text_; }
  void LineDone() {
    if (text_.size() >= kFlushAt) Flush();
  }
  void Flush();

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  std::ostream& out_;
  std::string text_;
};

// The notes field of the CSV for a program: the notes every record shares ("; "-joined), then
// the record's own. The shared ones are joined and escaped once, not on every record.
class CsvNotes {
 public:
  explicit CsvNotes(const std::vector<std::string>& shared);
  // Appends the field of a record whose own notes are `own`: the same bytes as CsvField of all
  // the notes joined.
  void AppendField(std::string& line, const std::vector<std::string>& own) const;

 private:
  bool anyText_ = false;  // the shared notes joined are not empty
  bool quoted_ = false;   // they need the field quoted
  std::string escaped_;   // joined, double quotes doubled
};

// Appends a CSV field, quoted when RFC 4180 requires it: the bytes of CsvField.
void AppendCsvField(std::string& line, std::string_view text);
// Appends the fields, comma-separated, without the line end.
void AppendCsvFields(std::string& line, const std::vector<std::string>& fields);
// The headings every CSV sheet ends with: each column's (the person's heading or the stable
// key), then the category and the code, and for a program the notes.
void AppendCsvColumnHeadings(std::vector<std::string>& headings,
                             const std::vector<const Column*>& columns, CsvReader reader);

// Text for a Markdown table cell: "|" escaped.
std::string MarkdownCell(std::string_view text);
// Appends the text of a Markdown table cell.
void AppendMarkdownCell(std::string& line, std::string_view text);
// One CSV field, quoted when RFC 4180 requires it.
std::string CsvField(std::string_view text);

}  // namespace sheet
