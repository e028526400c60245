// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/format.h"

#include <algorithm>
#include <cstdint>

#include "calc/number_text.h"
#include "sheet/i18n.h"
#include "sheet/json_output.h"
#include "sheet/placeholders.h"

#ifndef MORVANE_VERSION
#define MORVANE_VERSION "unknown"
#endif

namespace sheet {

namespace {

// The inputs block that opens the text and Markdown layouts, with the program's version last.
std::vector<InputLine> HeaderLines(const Sheet& sheet) {
  std::vector<InputLine> lines = InputLines(sheet.inputs);
  lines.push_back({_("Program"), std::string(kProgramName) + " " + ProgramVersion()});
  return lines;
}

// The CSV headings: the same in every language, so that scripts can read them.
std::string CsvHeading(const Column& column) {
  static const struct {
    const char* key;
    const char* heading;
  } kHeadings[] = {
      {"z", "z (m)"},
      {"z_c", "zc (m)"},
      {"mu_z", "μz"},
      {"mu_f", "μf"},
      {"beta_gz", "βgz"},
      {"beta_gz_rule", "βgz by"},
      {"mu_s", "μs"},
      {"mu_sl", "μsl"},
      {"mu_sl_area", "μsl(A)"},
      {"mu_si", "μsi"},
      {"mu_net", "μsl−μsi"},
      {"w0", "w0 (kN/m²)"},
      {"w0_used", "w0 used (kN/m²)"},
      {"wk_unrounded", "wk unrounded (kN/m²)"},
      {"wk", "wk (kN/m²)"},
  };
  for (const auto& h : kHeadings) {
    if (column.key == h.key) return h.heading;
  }
  return column.key;
}

const char* CodeId(Code code) {
  return code == Code::k2012 ? "2012" : "2001";
}

// Decodes one UTF-8 character at `at` and moves past it; an invalid byte counts as one
// character of its own.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  std::size_t length = first < 0x80           ? 1
                       : (first >> 5) == 0x6  ? 2
                       : (first >> 4) == 0xE  ? 3
                       : (first >> 3) == 0x1E ? 4
                                              : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return first;
  }
  char32_t code = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return first;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return code;
}

// East Asian Wide (W) and Fullwidth (F) ranges of Unicode, as terminals draw them.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x231A && c <= 0x231B) ||
         (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE10 && c <= 0xFE19) ||
         (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x2FFFD) ||
         (c >= 0x30000 && c <= 0x3FFFD);
}

// Combining marks and zero-width characters: drawn over the character before them.
bool IsZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Labels with their colon, padded to one display width, so that the values start in one column.
std::vector<std::string> AlignedLabels(const std::vector<InputLine>& lines) {
  std::vector<std::string> labels;
  std::size_t width = 0;
  for (const InputLine& line : lines) {
    labels.push_back(Fill(_("{label}:"), {{"label", line.label}}));
    width = std::max(width, DisplayWidth(labels.back()));
  }
  for (std::string& label : labels) label += std::string(width + 1 - DisplayWidth(label), ' ');
  return labels;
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
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCharacter(text, at);
    width += IsZeroWidth(c) ? 0 : IsWide(c) ? 2 : 1;
  }
  return width;
}

std::string CategoryMeaning(std::int32_t category) {
  switch (category) {
    case 1:
      return _("sea surface, islands, coasts, lake shores and deserts");
    case 2:
      return _("fields, villages, forests, hills, sparsely built small towns and suburbs");
    case 3:
      return _("cities with dense buildings");
    default:
      return _("cities with dense and tall buildings");
  }
}

std::string ProgramVersion() {
  return MORVANE_VERSION;
}

std::vector<InputLine> InputLines(const Inputs& in) {
  std::vector<InputLine> lines;
  lines.push_back({_("Code"), CodeTitle(in.code)});
  lines.push_back(
      {_("Ground roughness category"),
       Fill(_("{letter} ({meaning})"), {{"letter", std::string(1, CategoryLetter(in.category))},
                                        {"meaning", CategoryMeaning(in.category)}})});
  lines.push_back({_("Basic wind pressure w0"), in.w0Text + " kN/m²"});
  // A preset by its name and value; a number as typed.
  const std::string shape = in.shapeName.empty()
                                ? in.shapeText
                                : in.shapeName + " (" + calc::NumberToText(in.shape) + ")";
  lines.push_back(
      {in.code == Code::k2012 ? _("Local shape coefficient μsl") : _("Shape coefficient μs"),
       shape});
  if (in.code == Code::k2012) {
    if (in.hdText) lines.push_back({_("Height to depth of the building H/D"), *in.hdText});
    if (in.areaText) {
      std::string area = *in.areaText + " m²";
      if (in.surface) {
        const std::string& s = *in.surface;
        const char* surface = s == "roof"         ? _("roof")
                              : s == "projection" ? _("projection")
                                                  : _("wall");
        area = Fill(_("{area} m² ({surface})"), {{"area", *in.areaText}, {"surface", surface}});
      }
      lines.push_back({_("Tributary area A"), area});
    } else {
      lines.push_back({_("Tributary area A"), _("not given: no area reduction")});
    }
    const std::string internal = in.internalText.value_or("closed");
    lines.push_back({_("Internal pressure coefficient μsi"),
                     internal == "closed" ? _("closed building: ±0.2, whichever is worse with μsl")
                     : internal == "none" ? _("none: 0")
                                          : internal});
    lines.push_back({_("Terrain factor η"),
                     in.terrainText
                         ? *in.terrainText
                         : Fill(_("{value} (default)"), {{"value", calc::NumberToText(1.0)}})});
    lines.push_back(
        {_("Curtain wall minimum (JGJ 102-2003 5.3.2)"),
         in.curtainWall ? _("applied: |wk| not less than 1.0 kN/m²") : _("not applied")});
  }
  std::string heights;
  for (const std::string& h : in.heightTexts) heights += (heights.empty() ? "" : "  ") + h;
  lines.push_back({_("Heights z (m)"), heights});
  return lines;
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

  const std::vector<InputLine> header = HeaderLines(sheet);
  const std::vector<std::string> labels = AlignedLabels(header);
  for (std::size_t i = 0; i < header.size(); ++i) out << labels[i] << header[i].value << '\n';
  out << '\n';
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
  std::vector<std::string> headings;
  for (const Column& column : sheet.columns) headings.push_back(CsvHeading(column));
  headings.insert(headings.end(), {"category", "code", "notes"});
  record(headings);
  const std::string category(1, CategoryLetter(sheet.inputs.category));
  for (const Row& row : sheet.rows) {
    std::vector<std::string> fields = CellsOf(sheet, row);
    std::vector<std::string> notes = sheet.notes;
    notes.insert(notes.end(), row.notes.begin(), row.notes.end());
    fields.insert(fields.end(), {category, CodeId(sheet.inputs.code), Joined(notes, "; ")});
    record(fields);
  }
}

void WriteMarkdown(std::ostream& out, const Sheet& sheet) {
  auto line = [&out](const std::vector<std::string>& cells) {
    out << '|';
    for (const std::string& text : cells) out << ' ' << MarkdownCell(text) << " |";
    out << '\n';
  };
  for (const InputLine& input : HeaderLines(sheet)) {
    out << "- " << MarkdownCell(input.label) << ": " << MarkdownCell(input.value) << '\n';
  }
  out << '\n';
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
    case Format::kJson:
      WriteJson(out, sheet, ProgramVersion());
      break;
    case Format::kText:
      WriteText(out, sheet);
      break;
  }
}

}  // namespace sheet
