// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/format.h"

#include <vector>

namespace sheet {

namespace {

std::string Caption(const Sheet& sheet) {
  return std::string("Ground roughness category ") + CategoryLetter(sheet.category);
}

// The cells of a row as laid out: the values, or z, the message and empty cells.
std::array<std::string, kColumns> CellsOf(const Row& row) {
  if (!row.Failed()) return row.cells;
  std::array<std::string, kColumns> cells;
  cells[0] = row.cells[0];
  cells[1] = row.error;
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

}  // namespace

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
  const std::array<std::string, kColumns>& headings = ColumnHeadings();
  std::array<std::size_t, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) widths[c] = DisplayWidth(headings[c]);
  for (const Row& row : sheet.rows) {
    const std::size_t used = row.Failed() ? 1 : kColumns;
    for (std::size_t c = 0; c < used; ++c) {
      if (DisplayWidth(row.cells[c]) > widths[c]) widths[c] = DisplayWidth(row.cells[c]);
    }
  }
  auto cell = [&](std::size_t c, const std::string& text) {
    return std::string(widths[c] - DisplayWidth(text), ' ') + text;
  };

  out << Caption(sheet) << "\n\n";
  for (std::size_t c = 0; c < kColumns; ++c) out << (c ? "  " : "") << cell(c, headings[c]);
  out << '\n';
  for (const Row& row : sheet.rows) {
    out << cell(0, row.cells[0]);
    if (row.Failed()) {
      out << "  " << row.error;
    } else {
      for (std::size_t c = 1; c < kColumns; ++c) out << "  " << cell(c, row.cells[c]);
    }
    out << '\n';
  }
}

void WriteCsv(std::ostream& out, const Sheet& sheet) {
  auto record = [&out](const std::array<std::string, kColumns>& fields) {
    for (std::size_t c = 0; c < kColumns; ++c) out << (c ? "," : "") << CsvField(fields[c]);
    out << "\r\n";
  };
  record(ColumnHeadings());
  for (const Row& row : sheet.rows) record(CellsOf(row));
}

void WriteMarkdown(std::ostream& out, const Sheet& sheet) {
  auto line = [&out](const std::array<std::string, kColumns>& cells) {
    out << '|';
    for (const std::string& text : cells) out << ' ' << MarkdownCell(text) << " |";
    out << '\n';
  };
  out << Caption(sheet) << "\n\n";
  line(ColumnHeadings());
  out << '|';
  for (std::size_t c = 0; c < kColumns; ++c) out << " ---: |";
  out << '\n';
  for (const Row& row : sheet.rows) line(CellsOf(row));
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
      WriteText(out, sheet);
      break;
  }
}

}  // namespace sheet
