// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/xlsx_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/program.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/format.h"
#include "sheet/output/xlsx_library.h"
#include "sheet/output/zone_summary_output.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

// The number format of a column's display rule; an as-typed value keeps the decimals it was
// written with.
std::string NumberFormat(DisplayRule rule, const std::string& text) {
  switch (rule) {
    case DisplayRule::kAtMost4:
    case DisplayRule::kFixed4:
      return "0.0000";
    case DisplayRule::kFixed3:
      return "0.000";
    case DisplayRule::kAsTyped:
      break;
  }
  if (text.find_first_of("eE") != std::string::npos) return "General";
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string::npos) return "0";
  std::size_t decimals = 0;
  for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    ++decimals;
  }
  return decimals == 0 ? "0" : "0." + std::string(decimals, '0');
}

// One worksheet being filled: cells by row and column, the widths their texts need.
class Page {
 public:
  Page(const XlsxLibrary& lxw, lxw_workbook* book, lxw_worksheet* sheet, lxw_format* heading,
       std::map<std::string, lxw_format*>& formats)
      : lxw_(lxw), book_(book), sheet_(sheet), heading_(heading), formats_(formats) {}

  void Headings(const std::vector<std::string>& headings) {
    for (std::size_t c = 0; c < headings.size(); ++c) Text(0, c, headings[c], heading_);
    lxw_.worksheet_freeze_panes(sheet_, 1, 0);
  }
  void Text(std::size_t row, std::size_t col, const std::string& text,
            lxw_format* format = nullptr) {
    if (text.empty()) return;
    Check(lxw_.worksheet_write_string(sheet_, Row(row), Col(col), text.c_str(), format));
    Widen(col, DisplayWidth(text));
  }
  void Number(std::size_t row, std::size_t col, double number, const std::string& format,
              const std::string& shown) {
    Check(lxw_.worksheet_write_number(sheet_, Row(row), Col(col), number, FormatOf(format)));
    Widen(col, shown.size());
  }
  // A value of a column: its number in the column's format, or its text (a label, "closed").
  void Value(std::size_t row, std::size_t col, const Column& column, const Quantity& q) {
    if (column.numeric && std::isfinite(q.number)) {
      Number(row, col, q.number, NumberFormat(column.display, q.text),
             Displayed(q.text, column.display == DisplayRule::kAtMost4 ? DisplayRule::kFixed4
                                                                       : column.display));
    } else {
      Text(row, col, q.text);
    }
  }
  // A length in metres, as many decimals as it has.
  void Length(std::size_t row, std::size_t col, double metres) {
    const std::string text = LengthText(metres);
    Number(row, col, metres, NumberFormat(DisplayRule::kAsTyped, text), text);
  }
  // The columns as wide as their longest cell, within reason.
  void Finish() {
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      const double width = static_cast<double>(std::min<std::size_t>(widths_[c] + 2, 80));
      Check(lxw_.worksheet_set_column(sheet_, Col(c), Col(c), std::max(width, 6.0), nullptr));
    }
  }
  lxw_error error() const { return error_; }

 private:
  static lxw_row_t Row(std::size_t r) { return static_cast<lxw_row_t>(r); }
  static lxw_col_t Col(std::size_t c) { return static_cast<lxw_col_t>(c); }
  void Widen(std::size_t col, std::size_t width) {
    if (widths_.size() <= col) widths_.resize(col + 1);
    widths_[col] = std::max(widths_[col], width);
  }
  void Check(lxw_error error) {
    if (error != LXW_NO_ERROR && error_ == LXW_NO_ERROR) error_ = error;
  }
  lxw_format* FormatOf(const std::string& numberFormat) {
    auto it = formats_.find(numberFormat);
    if (it != formats_.end()) return it->second;
    lxw_format* format = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(format, numberFormat.c_str());
    return formats_[numberFormat] = format;
  }

  const XlsxLibrary& lxw_;
  lxw_workbook* book_;
  lxw_worksheet* sheet_;
  lxw_format* heading_;
  std::map<std::string, lxw_format*>& formats_;
  std::vector<std::size_t> widths_;
  lxw_error error_ = LXW_NO_ERROR;
};

// The workbook's worksheets, each filled by one function below.
class Book {
 public:
  Book(const XlsxLibrary& lxw, lxw_workbook* book) : lxw_(lxw), book_(book) {
    heading_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_bold(heading_);
  }
  Page& Add(const std::string& name) {
    lxw_worksheet* sheet = lxw_.workbook_add_worksheet(book_, name.c_str());
    if (sheet == nullptr) sheet = lxw_.workbook_add_worksheet(book_, nullptr);
    sheets_.emplace_back(lxw_, book_, sheet, heading_, formats_);
    return sheets_.back();
  }
  lxw_error Finish() {
    for (Page& sheet : sheets_) {
      sheet.Finish();
      if (sheet.error() != LXW_NO_ERROR) return sheet.error();
    }
    return LXW_NO_ERROR;
  }

 private:
  const XlsxLibrary& lxw_;
  lxw_workbook* book_;
  lxw_format* heading_ = nullptr;
  std::map<std::string, lxw_format*> formats_;
  std::deque<Page> sheets_;  // a deque: a page stays where it is as more are added
};

void InputsSheet(Book& book, const Sheet& sheet) {
  Page& s = book.Add(_("Inputs"));
  s.Headings({_("input"), _("value")});
  std::vector<InputLine> lines = InputLines(sheet.inputs);
  lines.push_back({_("Program"), std::string(kProgramName) + " " + ProgramVersion()});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s.Text(i + 1, 0, lines[i].label);
    s.Text(i + 1, 1, lines[i].value);
  }
}

void NotesSheet(Book& book, const std::vector<std::string>& notes) {
  Page& s = book.Add(_("Notes"));
  s.Headings({_("note")});
  for (std::size_t i = 0; i < notes.size(); ++i) s.Text(i + 1, 0, notes[i]);
}

// The rows of a plain sheet: every column; a failed row is its height and the message.
void RowsSheet(Book& book, const Sheet& sheet, const std::string& name) {
  Page& s = book.Add(name);
  std::vector<std::string> headings;
  for (const Column* column : sheet.columns) headings.push_back(column->Heading());
  s.Headings(headings);
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const Row& row = sheet.rows[r];
    const std::vector<Quantity> cells = CellsOf(row, sheet.columns);
    for (std::size_t c = 0; c < cells.size(); ++c) s.Value(r + 1, c, *sheet.columns[c], cells[c]);
    if (row.Failed()) s.Text(r + 1, 1, row.error);
  }
}

// The governing table as the text layout has it, wk, wd and z as numbers.
void GoverningSheet(Book& book, const ZoneSummary& summary) {
  const SummaryTable table = GoverningTable(summary);
  Page& s = book.Add(_("Governing"));
  s.Headings(table.headings);
  std::size_t r = 0;
  for (const GoverningLine& g : summary.governing) {
    for (c12::LoadCase sense : {c12::LoadCase::kPressure, c12::LoadCase::kSuction}) {
      const std::optional<std::size_t>& index =
          sense == c12::LoadCase::kPressure ? g.pressure : g.suction;
      const SummaryTable::Line& line = table.lines[r++];
      for (std::size_t c = 0; c < line.cells.size(); ++c) {
        if (index && (c == 3 || c == 4 || c == 9)) {
          const Row row = summary.RowOf(summary.entries[*index]);
          const Column& column = c == 3 ? columns::kWk : c == 4 ? columns::kWd : columns::kZ;
          s.Value(r, c, column, column.Of(row));
        } else {
          s.Text(r, c, line.cells[c]);
        }
      }
    }
  }
}

// Every entry of the summary: where it is, its size, its case and element, then every value of
// the code's columns; a failed entry is its height and the message.
void ZonesSheet(Book& book, const ZoneSummary& summary) {
  Page& s = book.Add(_("Zones"));
  const std::vector<const Column*>& columns = ColumnsOf(Code::k2012);
  std::vector<std::string> headings = {_("direction"), _("part"),       _("zone"),
                                       _("width (m)"), _("height (m)"), _("roof"),
                                       _("case"),      _("element"),    _("member area (m²)")};
  const std::size_t first = headings.size();
  for (const Column* column : columns) headings.push_back(column->Heading());
  s.Headings(headings);
  SummaryRows rows(summary);
  for (std::size_t i = 0; i < summary.entries.size(); ++i) {
    const SummaryCase& e = summary.CaseOf(summary.entries[i]);
    const Row& row = rows.Of(summary.entries[i]);
    const std::size_t r = i + 1;
    s.Text(r, 0, DirectionLabel(summary, e.direction));
    s.Text(r, 1, PartLabel(summary, e.part, e.facade));
    s.Text(r, 2, ZoneName(e.zone));
    if (!e.rectangles.empty()) {
      const c12::Rectangle& rect = e.rectangles.front();
      s.Length(r, 3, rect.x1 - rect.x0);
      s.Length(r, 4, rect.y1 - rect.y0);
    }
    if (e.roofWind) s.Text(r, 5, RoofWindLabel(*e.roofWind));
    s.Text(r, 6, LoadCaseLabel(e.loadCase));
    s.Text(r, 7, ElementLabel(summary, e.element, e.member));
    if (e.element == Element::kMember && e.member < summary.memberAreas.size()) {
      s.Number(r, 8, summary.memberAreas[e.member],
               NumberFormat(DisplayRule::kAsTyped, summary.memberAreaTexts[e.member]),
               summary.memberAreaTexts[e.member]);
    }
    const std::vector<Quantity> cells = CellsOf(row, columns);
    for (std::size_t c = 0; c < cells.size(); ++c) s.Value(r, first + c, *columns[c], cells[c]);
    if (row.Failed()) s.Text(r, first + 1, row.error);
  }
}

// The values that depend on the height alone, once per height of the summary, lowest first.
void SummaryHeightsSheet(Book& book, const ZoneSummary& summary) {
  using namespace columns;
  const std::vector<const Column*> shown = {&kZ,      &kZc,         &kEta,   &kMuZ,
                                            &kBetaGz, &kBetaGzRule, &kW0Used};
  std::vector<Row> rows;
  SummaryRows written(summary);
  for (const SummaryEntry& e : summary.entries) {
    if (summary.CaseOf(e).part != Part::kFacade) continue;
    const Row& row = written.Of(e);
    auto same = std::find_if(rows.begin(), rows.end(),
                             [&](const Row& r) { return r.values.z.text == row.values.z.text; });
    if (same == rows.end()) {
      rows.push_back(row);
    } else if (same->Failed() && !row.Failed()) {
      *same = row;
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.values.z.number < b.values.z.number;
  });
  Page& s = book.Add(_("Heights"));
  std::vector<std::string> headings;
  for (const Column* column : shown) headings.push_back(column->Heading());
  s.Headings(headings);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Quantity> cells = CellsOf(rows[r], shown);
    for (std::size_t c = 0; c < cells.size(); ++c) s.Value(r + 1, c, *shown[c], cells[c]);
    if (rows[r].Failed()) s.Text(r + 1, 1, rows[r].error);
  }
}

// 00:00 UTC of a date YYYY-MM-DD; the epoch for anything else.
std::time_t TimeOf(const std::string& date) {
  std::tm tm{};
  if (date.size() != 10 ||
      std::sscanf(date.c_str(), "%4d-%2d-%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) != 3) {
    return 0;
  }
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  const std::time_t time = timegm(&tm);
  return time < 0 ? 0 : time;
}

lxw_error Fill(const XlsxLibrary& lxw, lxw_workbook* workbook, const Sheet& sheet) {
  Book book(lxw, workbook);
  InputsSheet(book, sheet);
  if (sheet.summary) {
    GoverningSheet(book, *sheet.summary);
    ZonesSheet(book, *sheet.summary);
    SummaryHeightsSheet(book, *sheet.summary);
    NotesSheet(book, SummaryNoteLines(sheet));
  } else {
    RowsSheet(book, sheet, _("Heights"));
    NotesSheet(book, NoteLines(sheet));
  }
  return book.Finish();
}

}  // namespace

bool XlsxWorkbook(const Sheet& sheet, const std::string& date, std::string& bytes,
                  std::string& reason) {
  const XlsxLibrary* lxw = LoadXlsxLibrary(reason);
  if (lxw == nullptr) return false;
  // libxlsxwriter writes to a file by name: a private temporary file, read back and removed.
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::string path = folder + "/morvane-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    reason = Fill(_("no temporary file can be made in {folder}: {reason}"),
                  {{"folder", Quoted(folder)}, {"reason", std::strerror(errno)}});
    return false;
  }
  ::close(fd);
  struct Removed {
    const std::string& path;
    ~Removed() { ::unlink(path.c_str()); }
  } removed{path};

  lxw_workbook* workbook = lxw->workbook_new(path.c_str());
  if (workbook == nullptr) {
    reason = _("the workbook cannot be made");
    return false;
  }
  lxw_doc_properties properties{};
  std::string title = std::string(kProgramName) + " " + ProgramVersion();
  properties.title = title.data();
  properties.created = TimeOf(date);
  lxw->workbook_set_properties(workbook, &properties);
  // A cell refused (a text too long for a cell) is the reason; the workbook is closed either way.
  const lxw_error filled = Fill(*lxw, workbook, sheet);
  const lxw_error closed = lxw->workbook_close(workbook);
  const lxw_error error = filled != LXW_NO_ERROR ? filled : closed;
  if (error != LXW_NO_ERROR) {
    reason = lxw->lxw_strerror(error);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace sheet
