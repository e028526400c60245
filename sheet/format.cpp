// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/format.h"

#include <algorithm>

#include "sheet/i18n.h"
#include "sheet/placeholders.h"

namespace sheet {

namespace {

std::string Caption(const Sheet& sheet) {
  return Fill(_("Ground roughness category {category}"),
              {{"category", std::string(1, CategoryLetter(sheet.inputs.category))}});
}

std::vector<std::string> Headings(const Sheet& sheet) {
  std::vector<std::string> headings;
  for (const Column& column : sheet.columns) headings.push_back(column.heading);
  return headings;
}

// The cells of a row as laid out: the values, or z, the message and empty cells.
std::vector<std::string> CellsOf(const Sheet& sheet, const Row& row) {
  std::vector<std::string> cells(sheet.columns.size());
  for (std::size_t c = 0; c < cells.size() && c < row.cells.size(); ++c) {
    cells[c] = row.cells[c].text;
  }
  if (row.Failed() && cells.size() > 1) cells[1] = row.error;
  return cells;
}

std::string MarkdownCell(std::string_view text) {
  std::string cell;
  for (char ch : text) {
    if (ch == '|') cell += '\\';
    cell += ch;
  }
  return cell;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace

std::vector<std::string> NoteLines(const Sheet& sheet) {
  std::vector<std::string> lines = sheet.notes;
  for (const Row& row : sheet.rows) {
    const std::string z = row.cells.empty() ? std::string() : row.cells[0].text;
    for (const std::string& note : row.notes) {
      lines.push_back(Fill(_("z = {z} m: {note}"), {{"z", z}, {"note", note}}));
    }
  }
  return lines;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (char ch : text) {
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++width;
  }
  return width;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char ch : text) {
    if (ch == '"') field += '"';
    field += ch;
  }
  field += '"';
  return field;
}

void WriteText(std::ostream& out, const Sheet& sheet) {
  const std::vector<std::string> headings = Headings(sheet);
  const std::size_t columns = headings.size();
  std::vector<std::size_t> widths(columns);
  for (std::size_t c = 0; c < columns; ++c) widths[c] = DisplayWidth(headings[c]);
  for (const Row& row : sheet.rows) {
    const std::size_t used = row.Failed() ? 1 : std::min(columns, row.cells.size());
    for (std::size_t c = 0; c < used; ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(row.cells[c].text));
    }
  }
  auto cell = [&](std::size_t c, const std::string& text) {
    const std::size_t width = DisplayWidth(text);
    const std::string pad(widths[c] > width ? widths[c] - width : 0, ' ');
    return sheet.columns[c].numeric ? pad + text : text + pad;
  };

  out << CodeTitle(sheet.inputs.code) << '\n' << Caption(sheet) << "\n\n";
  for (std::size_t c = 0; c < columns; ++c) out << (c ? "  " : "") << cell(c, headings[c]);
  out << '\n';
  for (const Row& row : sheet.rows) {
    const std::vector<std::string> cells = CellsOf(sheet, row);
    out << cell(0, cells[0]);
    if (row.Failed()) {
      out << "  " << row.error;
    } else {
      for (std::size_t c = 1; c < columns; ++c) out << "  " << cell(c, cells[c]);
    }
    out << '\n';
  }
  const std::vector<std::string> notes = NoteLines(sheet);
  if (!notes.empty()) {
    out << '\n' << _("Notes:") << '\n';
    for (const std::string& note : notes) out << "  " << note << '\n';
  }
}

void WriteCsv(std::ostream& out, const Sheet& sheet) {
  auto record = [&out](const std::vector<std::string>& fields) {
    for (std::size_t c = 0; c < fields.size(); ++c) out << (c ? "," : "") << CsvField(fields[c]);
    out << "\r\n";
  };
  std::vector<std::string> headings = Headings(sheet);
  headings.push_back("notes");
  record(headings);
  for (const Row& row : sheet.rows) {
    std::vector<std::string> fields = CellsOf(sheet, row);
    std::vector<std::string> notes = sheet.notes;
    notes.insert(notes.end(), row.notes.begin(), row.notes.end());
    fields.push_back(Joined(notes, "; "));
    record(fields);
  }
}

void WriteMarkdown(std::ostream& out, const Sheet& sheet) {
  auto line = [&out](const std::vector<std::string>& cells) {
    out << '|';
    for (const std::string& text : cells) out << ' ' << MarkdownCell(text) << " |";
    out << '\n';
  };
  out << CodeTitle(sheet.inputs.code) << "\n\n" << Caption(sheet) << "\n\n";
  line(Headings(sheet));
  out << '|';
  for (const Column& column : sheet.columns) out << (column.numeric ? " ---: |" : " :--- |");
  out << '\n';
  for (const Row& row : sheet.rows) line(CellsOf(sheet, row));
  const std::vector<std::string> notes = NoteLines(sheet);
  if (!notes.empty()) {
    out << '\n' << _("Notes:") << "\n\n";
    for (const std::string& note : notes) out << "- " << MarkdownCell(note) << '\n';
  }
}

void Write(std::ostream& out, const Sheet& sheet, Format format) {
  switch (format) {
    case Format::kCsv:
      WriteCsv(out, sheet);
      break;
    case Format::kMarkdown:
      WriteMarkdown(out, sheet);
      break;
    case Format::kText:
    case Format::kJson:
      WriteText(out, sheet);
      break;
  }
}

}  // namespace sheet
