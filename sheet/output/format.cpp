// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/format.h"

#include <algorithm>
#include <cstdint>

#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/program.h"
#include "sheet/output/zone_summary_output.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

// The inputs block that opens the text and Markdown layouts, with the program's version last.
std::vector<InputLine> HeaderLines(const Sheet& sheet) {
  std::vector<InputLine> lines = InputLines(sheet.inputs);
  lines.push_back({_("Program"), std::string(kProgramName) + " " + ProgramVersion()});
  return lines;
}

// Labels with their colon, padded to one display width, so that the values start in one column.
std::vector<std::string> AlignedLabels(const std::vector<InputLine>& lines) {
  // Two passes, since the padding depends on the widest label. With display widths 5 and 8 the
  // labels get 4 and 1 spaces: the widest still has one, and the subtraction cannot go below zero.
  std::vector<std::string> labels;
  std::size_t width = 0;
  for (const InputLine& line : lines) {
    labels.push_back(Fill(_("{label}:"), {{"label", line.label}}));
    width = std::max(width, DisplayWidth(labels.back()));
  }
  for (std::string& label : labels) label += std::string(width + 1 - DisplayWidth(label), ' ');
  return labels;
}

// In the order of sheet.columns, so that index c means the same column here, in CellsOf and in the
// width tables of WriteText.
std::vector<std::string> Headings(const Sheet& sheet) {
  std::vector<std::string> headings;
  for (const Column* column : sheet.columns) headings.push_back(column->Heading());
  return headings;
}

// The cells of a row as laid out: the values, or z, the message and empty cells.
std::vector<std::string> CellsOf(const Sheet& sheet, const Row& row) {
  // Sized by the columns and not by the values, so a row with fewer values still fills the table's
  // width with empty cells. The message takes the second cell, and is dropped if there is only one
  // column.
  std::vector<std::string> cells(sheet.columns.size());
  const std::vector<Quantity> values = CellsOf(row, sheet.columns);
  for (std::size_t c = 0; c < values.size(); ++c) cells[c] = values[c].text;
  if (row.Failed() && cells.size() > 1) cells[1] = row.error;
  return cells;
}

// The separator depends on the text so far, not on the part's index, so empty parts at the front
// leave no separator behind. CsvNotes::AppendField keeps to the same rule.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace

// Copies the stretches between bars whole: for "a|b" it appends "a", then the escaped bar, then
// "b" from position 2. The text is added to what `line` already holds.
void AppendMarkdownCell(std::string& line, std::string_view text) {
  for (std::size_t from = 0;;) {
    const std::size_t bar = text.find('|', from);
    if (bar == std::string_view::npos) {
      line.append(text, from);
      return;
    }
    line.append(text, from, bar - from);
    line += "\\|";
    from = bar + 1;
  }
}

std::string MarkdownCell(std::string_view text) {
  std::string cell;
  AppendMarkdownCell(cell, text);
  return cell;
}

std::vector<RowNote> RowNotes(const Sheet& sheet) {
  // Each distinct note once, in the order of its first row, with the heights it applies to: runs
  // of neighbouring rows as "30–90", others listed ("10, 30–90").
  struct Shared {
    std::string note;
    std::vector<std::size_t> rows;
  };
  std::vector<Shared> shared;
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    for (const std::string& note : sheet.rows[r].notes) {
      // Notes are matched by their exact text. Rows are visited in rising order, so each list of
      // rows is sorted, and comparing with its last entry is enough to keep a note repeated within
      // one row from listing that row twice.
      auto it = std::find_if(shared.begin(), shared.end(),
                             [&](const Shared& s) { return s.note == note; });
      if (it == shared.end()) {
        shared.push_back({note, {r}});
      } else if (it->rows.back() != r) {
        it->rows.push_back(r);
      }
    }
  }
  std::vector<RowNote> notes;
  for (const Shared& s : shared) {
    std::string heights;
    // Each turn takes the longest run of consecutive row indexes from i to j. Rows 0, 2, 3, 4 with
    // heights 10, 30, 60, 90 give first the run 0 alone, "10", then 2 to 4, "30–90", joined as
    // "10, 30–90". Neighbours are judged by row index, not by height.
    for (std::size_t i = 0; i < s.rows.size();) {
      std::size_t j = i;
      while (j + 1 < s.rows.size() && s.rows[j + 1] == s.rows[j] + 1) ++j;
      const std::string& first = sheet.rows[s.rows[i]].values.z.text;
      const std::string& last = sheet.rows[s.rows[j]].values.z.text;
      heights += (heights.empty() ? "" : ", ") + (j > i ? first + "–" + last : first);
      i = j + 1;
    }
    notes.push_back({s.note, heights});
  }
  return notes;
}

std::string NoteLine(const RowNote& note) {
  return Fill(_("z = {z} m: {note}"), {{"z", note.heights}, {"note", note.note}});
}

// Starts from a copy of the sheet's own notes, which therefore come first and carry no heights.
std::vector<std::string> NoteLines(const Sheet& sheet) {
  std::vector<std::string> lines = sheet.notes;
  for (const RowNote& note : RowNotes(sheet)) lines.push_back(NoteLine(note));
  return lines;
}

namespace {

bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// The text with each double quote doubled.
void AppendQuotesDoubled(std::string& to, std::string_view text) {
  for (std::size_t from = 0;;) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      to.append(text, from);
      return;
    }
    // The length takes in the quote itself and the next line adds its twin, so a"b becomes a""b.
    to.append(text, from, quote + 1 - from);
    to += '"';
    from = quote + 1;
  }
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view text) {
  if (!NeedsQuotes(text)) {
    line += text;
    return;
  }
  line += '"';
  AppendQuotesDoubled(line, text);
  line += '"';
}

// The line end is left to the caller, because WriteCsvFor still adds the notes field to a
// program's record.
void AppendCsvFields(std::string& line, const std::vector<std::string>& fields) {
  for (std::size_t c = 0; c < fields.size(); ++c) {
    if (c) line += ',';
    AppendCsvField(line, fields[c]);
  }
}

void AppendCsvColumnHeadings(std::vector<std::string>& headings,
                             const std::vector<const Column*>& columns, CsvReader reader) {
  // A person's file has no notes heading, as its notes follow the table. The order here must match
  // the fields WriteCsvFor writes: columns, category, code, notes.
  const bool person = reader == CsvReader::kPerson;
  for (const Column* column : columns) {
    headings.push_back(person ? column->Heading() : column->csvHeading);
  }
  if (person) {
    headings.insert(headings.end(), {_("category"), _("code")});
  } else {
    headings.insert(headings.end(), {"category", "code", "notes"});
  }
}

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

// Clearing after the write makes a second Flush write no bytes, so the destructor adds nothing
// after an explicit one. The string object stays the same, so a reference taken from text()
// remains usable.
void BufferedOut::Flush() {
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

CsvNotes::CsvNotes(const std::vector<std::string>& shared) {
  const std::string joined = Joined(shared, "; ");
  anyText_ = !joined.empty();
  quoted_ = NeedsQuotes(joined);
  AppendQuotesDoubled(escaped_, joined);
}

void CsvNotes::AppendField(std::string& line, const std::vector<std::string>& own) const {
  // Joined on from the shared notes: a separator before a note once anything was written.
  std::string rest;
  // Shared "A" and own "B" make `rest` "; B" and the field "A; B"; with no shared text `rest` is
  // just "B".
  for (const std::string& note : own) {
    if (anyText_ || !rest.empty()) rest += "; ";
    rest += note;
  }
  // One pair of quotes encloses both parts, so either part can call for it. An own note with a
  // comma puts quotes around shared notes that need none themselves.
  const bool quoted = quoted_ || NeedsQuotes(rest);
  if (quoted) line += '"';
  line += escaped_;  // a field that needs no quotes has no double quote to double
  if (quoted) {
    AppendQuotesDoubled(line, rest);
    line += '"';
  } else {
    line += rest;
  }
}

void WriteText(std::ostream& out, const Sheet& sheet) {
  const std::vector<InputLine> header = HeaderLines(sheet);
  const std::vector<std::string> labels = AlignedLabels(header);
  for (std::size_t i = 0; i < header.size(); ++i) out << labels[i] << header[i].value << '\n';
  out << '\n';
  if (sheet.summary) {
    WriteZoneSummaryText(out, sheet);
    return;
  }
  const std::vector<std::string> headings = Headings(sheet);
  const std::size_t columns = headings.size();
  std::vector<std::size_t> widths(columns);
  std::vector<std::size_t> headingWidths(columns);
  for (std::size_t c = 0; c < columns; ++c) {
    widths[c] = headingWidths[c] = DisplayWidth(headings[c]);
  }
  // Each cell measured once: its width is kept for its line.
  std::vector<std::uint32_t> cellWidths;
  // An upper bound: a failed row stores one width instead of one per column.
  cellWidths.reserve(sheet.rows.size() * columns);
  for (const Row& row : sheet.rows) {
    // Only z of a failed row is measured, so a long message does not widen the columns of the
    // other rows.
    const std::size_t used = row.Failed() ? 1 : columns;
    for (std::size_t c = 0; c < used; ++c) {
      const std::size_t width = DisplayWidth(sheet.columns[c]->Of(row).text);
      cellWidths.push_back(static_cast<std::uint32_t>(width));
      widths[c] = std::max(widths[c], width);
    }
  }
  BufferedOut buffered(out);
  std::string& text = buffered.text();
  auto cell = [&](std::size_t c, const std::string& cellText, std::size_t width) {
    const std::size_t pad = widths[c] > width ? widths[c] - width : 0;
    if (sheet.columns[c]->numeric) text.append(pad, ' ');
    text += cellText;
    if (!sheet.columns[c]->numeric) text.append(pad, ' ');
  };
  for (std::size_t c = 0; c < columns; ++c) {
    if (c) text += "  ";
    cell(c, headings[c], headingWidths[c]);
  }
  text += '\n';
  // Walks cellWidths in the order it was filled. Both loops must take the same cells, one for a
  // failed row and one per column otherwise, or every later cell would be padded by another cell's
  // width.
  std::size_t next = 0;
  for (const Row& row : sheet.rows) {
    cell(0, sheet.columns[0]->Of(row).text, cellWidths[next++]);
    if (row.Failed()) {
      text += "  ";
      text += row.error;
    } else {
      for (std::size_t c = 1; c < columns; ++c) {
        text += "  ";
        cell(c, sheet.columns[c]->Of(row).text, cellWidths[next++]);
      }
    }
    text += '\n';
    buffered.LineDone();
  }
  // The rows still held must reach the stream before the notes are written straight to it; the
  // destructor would flush them only after the notes.
  buffered.Flush();
  const std::vector<std::string> notes = NoteLines(sheet);
  if (!notes.empty()) {
    out << '\n' << _("Notes:") << '\n';
    for (const std::string& note : notes) out << "  " << note << '\n';
  }
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t c = 0; c < fields.size(); ++c) out << (c ? "," : "") << CsvField(fields[c]);
  out << "\r\n";
}

namespace {

void WriteCsvFor(std::ostream& out, const Sheet& sheet, CsvReader reader) {
  if (sheet.summary) {
    WriteZoneSummaryCsv(out, sheet, reader);
    return;
  }
  const bool person = reader == CsvReader::kPerson;
  std::vector<std::string> headings;
  AppendCsvColumnHeadings(headings, sheet.columns, reader);
  BufferedOut buffered(out);
  std::string& line = buffered.text();
  AppendCsvFields(line, headings);
  line += "\r\n";
  const std::string category(1, CategoryLetter(sheet.inputs.category));
  // Built once before the loop, so the shared notes are joined and escaped a single time however
  // many rows follow.
  const CsvNotes notes(sheet.notes);
  for (const Row& row : sheet.rows) {
    std::vector<std::string> fields = CellsOf(sheet, row);
    fields.insert(fields.end(), {category, CodeId(sheet.inputs.code)});
    AppendCsvFields(line, fields);
    // CellsOf and the two fields after it leave out the notes, so the comma before them is added
    // by hand.
    if (!person) {
      line += ',';
      notes.AppendField(line, row.notes);
    }
    line += "\r\n";
    buffered.LineDone();
  }
  // As in WriteText, the records held must go out before WriteCsvNotes writes directly to `out`.
  buffered.Flush();
  if (person) WriteCsvNotes(out, NoteLines(sheet));
}

}  // namespace

void WriteCsvNotes(std::ostream& out, const std::vector<std::string>& notes) {
  // Without notes not even the empty record is written, and the file ends with its last row.
  if (notes.empty()) return;
  out << "\r\n";
  WriteCsvRecord(out, {_("Notes:")});
  for (const std::string& note : notes) WriteCsvRecord(out, {note});
}

void WriteCsv(std::ostream& out, const Sheet& sheet) {
  WriteCsvFor(out, sheet, CsvReader::kProgram);
}

void WriteExcelCsv(std::ostream& out, const Sheet& sheet) {
  // The mark has to be the first bytes of the output, ahead of both the table and the zone summary
  // that WriteCsvFor may choose.
  out << kUtf8ByteOrderMark;
  WriteCsvFor(out, sheet, CsvReader::kPerson);
}

void WriteMarkdown(std::ostream& out, const Sheet& sheet) {
  // Cells "10" and "a|b" give "| 10 | a\|b |". The same lambda writes headings and rows, so bars
  // are escaped in both.
  auto line = [&out](const std::vector<std::string>& cells) {
    std::string text = "|";
    for (const std::string& cell : cells) {
      text += ' ';
      AppendMarkdownCell(text, cell);
      text += " |";
    }
    text += '\n';
    out << text;
  };
  for (const InputLine& input : HeaderLines(sheet)) {
    // Escaped after label and value are put together, so a bar in either is covered.
    out << "- "
        << MarkdownCell(
               Fill(_("{label}: {value}"), {{"label", input.label}, {"value", input.value}}))
        << '\n';
  }
  out << '\n';
  if (sheet.summary) {
    WriteZoneSummaryMarkdown(out, sheet);
    return;
  }
  line(Headings(sheet));
  // The delimiter row needs one entry per column to match the headings: a numeric column and then
  // a text one give "| ---: | :--- |".
  out << '|';
  for (const Column* column : sheet.columns) out << (column->numeric ? " ---: |" : " :--- |");
  out << '\n';
  for (const Row& row : sheet.rows) line(CellsOf(sheet, row));
  const std::vector<std::string> notes = NoteLines(sheet);
  if (!notes.empty()) {
    // The blank line ends the table; without it the notes heading would be read as another row.
    out << '\n' << _("Notes:") << "\n\n";
    for (const std::string& note : notes) out << "- " << MarkdownCell(note) << '\n';
  }
}

}  // namespace sheet
