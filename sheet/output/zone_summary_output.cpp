// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_summary_output.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "calc/clauses.h"
#include "calc/code_constants.h"
#include "calc/number_text.h"
#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/format.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

// The values a table of the summary shows; CSV and JSON carry every column of the code.
const std::vector<const Column*>& SummaryColumns() {
  using namespace columns;
  static const std::vector<const Column*> shown = {&kMuSl, &kMuSlArea, &kMuSi, &kMuNet, &kWk, &kWd};
  return shown;
}

// Rounded as the report shows it, one precision a column: coefficients to 4 decimals (those
// given as data too, so "1" and "1.0000" never stand in one table), loads to 3.
std::string ValueText(const Column& column, const Row& row, bool rounded) {
  if (!rounded) return column.Of(row).text;
  if (column.display == DisplayRule::kAtMost4) {
    return Displayed(column.Of(row).text, DisplayRule::kFixed4);
  }
  return column.Shown(row);
}

void WriteAligned(std::ostream& out, const SummaryTable& table) {
  const std::size_t columns = table.headings.size();
  std::vector<std::size_t> widths(columns);
  std::vector<std::uint32_t> headingWidths(columns);
  for (std::size_t c = 0; c < columns; ++c) {
    headingWidths[c] = static_cast<std::uint32_t>(DisplayWidth(table.headings[c]));
    widths[c] = headingWidths[c];
  }
  // Each cell measured once, in the order the lines are written: its width is kept for its line.
  std::vector<std::uint32_t> cellWidths;
  cellWidths.reserve(table.lines.size() * columns);
  for (const SummaryTable::Line& line : table.lines) {
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const std::size_t width = DisplayWidth(line.cells[c]);
      cellWidths.push_back(static_cast<std::uint32_t>(width));
      if (c < columns) widths[c] = std::max(widths[c], width);
    }
  }
  BufferedOut buffered(out);
  std::string& text = buffered.text();
  auto line = [&](const std::vector<std::string>& cells, const std::uint32_t* cellWidth,
                  const std::string& error) {
    const std::size_t start = text.size();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) text += "  ";
      const std::size_t pad = widths[c] > cellWidth[c] ? widths[c] - cellWidth[c] : 0;
      if (table.numeric[c]) text.append(pad, ' ');
      text += cells[c];
      if (!table.numeric[c]) text.append(pad, ' ');
    }
    if (!error.empty()) {
      text += "  ";
      text += error;
    }
    while (text.size() > start && text.back() == ' ') text.pop_back();
    text += '\n';
    buffered.LineDone();
  };
  line(table.headings, headingWidths.data(), {});
  std::size_t next = 0;
  for (const SummaryTable::Line& l : table.lines) {
    line(l.cells, cellWidths.data() + next, l.error);
    next += l.cells.size();
  }
}

void WriteMarkdownTable(std::ostream& out, const SummaryTable& table) {
  BufferedOut buffered(out);
  std::string& text = buffered.text();
  auto line = [&](const std::vector<std::string>& cells, std::size_t count,
                  const std::string* error) {
    text += '|';
    for (std::size_t c = 0; c < count; ++c) {
      text += ' ';
      // A failed line: its message after its cells, then empty cells to the table's width.
      if (c < cells.size()) {
        AppendMarkdownCell(text, cells[c]);
      } else if (c == cells.size() && error) {
        AppendMarkdownCell(text, *error);
      }
      text += " |";
    }
    text += '\n';
    buffered.LineDone();
  };
  line(table.headings, table.headings.size(), nullptr);
  text += '|';
  for (bool numeric : table.numeric) text += numeric ? " ---: |" : " :--- |";
  text += '\n';
  for (const SummaryTable::Line& l : table.lines) {
    if (l.error.empty()) {
      line(l.cells, l.cells.size(), nullptr);
    } else {
      line(l.cells, std::max(l.cells.size() + 1, table.headings.size()), &l.error);
    }
  }
}

}  // namespace

std::string DirectionTitle(const ZoneSummary& s, const c12::DirectionZones& d) {
  return Fill(_("{direction}: {geometry}"),
              {{"direction", DirectionLabel(s, d.direction)}, {"geometry", DirectionGeometry(d)}});
}

std::string DirectionGeometry(const c12::DirectionZones& d) {
  return Fill(_("W = {w} m, L = {l} m, E = {e} m, H/L = {hl}"),
              {{"w", LengthText(d.windwardWidth)},
               {"l", LengthText(d.alongWindDepth)},
               {"e", LengthText(d.edgeDistance)},
               {"hl", Displayed(calc::NumberToText(d.heightToDepth), DisplayRule::kAtMost4)}});
}

SummaryTable DirectionTable(const ZoneSummary& summary, c12::WindDirection direction,
                            bool rounded) {
  SummaryTable table;
  table.headings = {_("part"), _("zone"),    _("size (m)"), _("roof"),
                    _("case"), _("element"), _("z (m)")};
  table.numeric = {false, false, false, false, false, false, true};
  for (const Column* column : SummaryColumns()) {
    table.headings.push_back(column->Heading());
    table.numeric.push_back(column->numeric);
  }
  SummaryRows rows(summary);
  for (const SummaryEntry& entry : summary.entries) {
    const SummaryCase& e = summary.CaseOf(entry);
    if (e.direction != direction) continue;
    const Row& row = rows.Of(entry);
    SummaryTable::Line line;
    line.cells = {PartLabel(summary, e.part, e.facade),
                  ZoneName(e.zone),
                  SizeText(e.rectangles),
                  e.roofWind ? RoofWindLabel(*e.roofWind) : std::string(),
                  LoadCaseLabel(e.loadCase),
                  ElementLabel(summary, e.element, e.member),
                  row.values.z.text + (entry.addedHeight ? " *" : "")};
    if (row.Failed()) {
      line.error = row.error;
    } else {
      for (const Column* column : SummaryColumns()) {
        line.cells.push_back(ValueText(*column, row, rounded));
      }
    }
    table.lines.push_back(std::move(line));
  }
  return table;
}

SummaryTable GoverningTable(const ZoneSummary& summary, bool rounded) {
  SummaryTable table;
  table.headings = {_("part"),
                    _("element"),
                    _("governs"),
                    columns::kWk.Heading(),
                    columns::kWd.Heading(),
                    _("direction"),
                    _("zone"),
                    _("roof"),
                    _("case"),
                    _("z (m)")};
  table.numeric = {false, false, false, true, true, false, false, false, false, true};
  for (const GoverningLine& g : summary.governing) {
    for (c12::LoadCase sense : {c12::LoadCase::kPressure, c12::LoadCase::kSuction}) {
      const std::optional<std::size_t>& index =
          sense == c12::LoadCase::kPressure ? g.pressure : g.suction;
      SummaryTable::Line line;
      line.cells = {GoverningLabel(summary, g), ElementLabel(summary, g.element, g.member),
                    LoadCaseLabel(sense)};
      if (!index) {
        line.cells.insert(line.cells.end(), {"—", "—", "", "", "", "", ""});
      } else {
        const SummaryEntry& entry = summary.entries[*index];
        const SummaryCase& e = summary.CaseOf(entry);
        const Row row = summary.RowOf(entry);
        line.cells.insert(line.cells.end(), {ValueText(columns::kWk, row, rounded),
                                             ValueText(columns::kWd, row, rounded),
                                             DirectionLabel(summary, e.direction), ZoneName(e.zone),
                                             e.roofWind ? RoofWindLabel(*e.roofWind) : "",
                                             LoadCaseLabel(e.loadCase), row.values.z.text});
      }
      table.lines.push_back(std::move(line));
    }
  }
  return table;
}

std::vector<std::string> SummaryNoteLines(const Sheet& sheet) {
  std::vector<std::string> lines = sheet.notes;
  if (!sheet.summary) return lines;
  const ZoneSummary& s = *sheet.summary;
  lines.insert(lines.end(), s.notes.begin(), s.notes.end());
  // Each note of the entries once, with the zones and every height it applies to, lowest first.
  // The minimum of βgz, whose note differs at each height only by its numbers (the values over
  // height give them), is one note with its heights.
  struct Shared {
    std::string note;
    std::vector<std::string> zones;
    std::vector<Quantity> heights;
  };
  std::vector<Shared> shared;
  Shared gust;
  auto add = [](Shared& to, const SummaryCase& e, const Row& row) {
    const std::string zone = ZoneName(e.zone);
    if (std::find(to.zones.begin(), to.zones.end(), zone) == to.zones.end()) {
      to.zones.push_back(zone);
    }
    const Quantity& z = row.values.z;
    if (std::none_of(to.heights.begin(), to.heights.end(),
                     [&](const Quantity& h) { return h.text == z.text; })) {
      to.heights.push_back(z);
    }
  };
  // βgz depends on the height alone: its note is written once a height.
  std::map<std::string, std::string> gustNotes;
  SummaryRows rows(s);
  for (const SummaryEntry& entry : s.entries) {
    const SummaryCase& e = s.CaseOf(entry);
    const Row& row = rows.Of(entry);
    const RowValues& v = row.values;
    std::string gustNote;
    if (!row.Failed() && !row.notes.empty()) {
      auto [at, added] = gustNotes.try_emplace(v.z.text);
      if (added) at->second = GustMinimumNote(v.betagzMinimum.number, v.betagzFactor.number);
      gustNote = at->second;
    }
    for (const std::string& note : row.notes) {
      if (note == gustNote) {
        add(gust, e, row);
        continue;
      }
      auto it = std::find_if(shared.begin(), shared.end(),
                             [&](const Shared& x) { return x.note == note; });
      if (it == shared.end()) it = shared.insert(shared.end(), {note, {}, {}});
      add(*it, e, row);
    }
  }
  if (!gust.heights.empty()) {
    gust.note = Fill(_("βgz is the minimum 1 + {numerator}/√μz of {minimum_clause}, larger than "
                       "the gust factor by {gust_clause}; the values over height give both"),
                     {{"numerator", LocalNumber(calc::code2012::kGustMinimumNumerator.text)},
                      {"minimum_clause", ReferenceText(calc::Clause::kGeneralGustMinimum)},
                      {"gust_clause", ReferenceText(calc::Clause::kGustFactor)}});
    gust.zones.clear();  // every zone at those heights
    shared.insert(shared.begin(), gust);
  }
  for (Shared& x : shared) {
    std::stable_sort(x.heights.begin(), x.heights.end(),
                     [](const Quantity& a, const Quantity& b) { return a.number < b.number; });
    std::string heights;
    for (const Quantity& h : x.heights) heights += (heights.empty() ? "" : ", ") + h.text;
    std::string zones;
    for (const std::string& zone : x.zones) zones += (zones.empty() ? "" : ", ") + zone;
    lines.push_back(zones.empty() ? NoteLine({x.note, heights})
                                  : Fill(_("{zones}, z = {z} m: {note}"),
                                         {{"zones", zones}, {"z", heights}, {"note", x.note}}));
  }
  return lines;
}

void WriteZoneSummaryText(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  for (const c12::DirectionZones& d : s.zones.directions) {
    out << DirectionTitle(s, d) << "\n\n";
    WriteAligned(out, DirectionTable(s, d.direction));
    out << '\n';
  }
  out << _("Governing values over the four wind directions:") << "\n\n";
  WriteAligned(out, GoverningTable(s));
  out << '\n' << _("Notes:") << '\n';
  for (const std::string& note : SummaryNoteLines(sheet)) out << "  " << note << '\n';
}

void WriteZoneSummaryMarkdown(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  for (const c12::DirectionZones& d : s.zones.directions) {
    out << "## " << MarkdownCell(DirectionTitle(s, d)) << "\n\n";
    WriteMarkdownTable(out, DirectionTable(s, d.direction));
    out << '\n';
  }
  out << "## " << MarkdownCell(_("Governing values over the four wind directions")) << "\n\n";
  WriteMarkdownTable(out, GoverningTable(s));
  out << '\n' << _("Notes:") << "\n\n";
  for (const std::string& note : SummaryNoteLines(sheet)) out << "- " << MarkdownCell(note) << '\n';
}

void WriteZoneSummaryCsv(std::ostream& out, const Sheet& sheet, CsvReader reader) {
  const ZoneSummary& s = *sheet.summary;
  const bool person = reader == CsvReader::kPerson;
  const std::vector<const Column*>& columns = ColumnsOf(Code::k2012);
  std::vector<std::string> headings = {
      "record", "direction", "E (m)",   "part",      "facade",       "zone",         "size (m)",
      "roof",   "case",      "element", "area (m2)", "added height", "opening zone", "governs"};
  if (person) {
    headings = {_("record"),
                _("direction"),
                _("E (m)"),
                _("part"),
                _("façade"),
                _("zone"),
                _("size (m)"),
                _("roof"),
                _("case"),
                _("element"),
                _("member area (m²)"),
                _("added height"),
                _("opening zone"),
                _("governs")};
  }
  AppendCsvColumnHeadings(headings, columns, reader);
  BufferedOut buffered(out);
  std::string& line = buffered.text();
  AppendCsvFields(line, headings);
  line += "\r\n";
  const std::string category(1, CategoryLetter(sheet.inputs.category));
  std::vector<std::string> shared = sheet.notes;
  shared.insert(shared.end(), s.notes.begin(), s.notes.end());
  const CsvNotes notes(shared);
  // A record of an entry, its notes last for a program.
  SummaryRows rows(s);
  auto record = [&](const SummaryEntry& entry, const char* kind, const std::string& part,
                    const std::string& governs) {
    const SummaryCase& e = s.CaseOf(entry);
    const Row& row = rows.Of(entry);
    std::vector<std::string> f = {
        kind,
        DirectionKey(e.direction),
        calc::NumberToText(e.edgeDistance),
        part,
        e.part == Part::kFacade ? s.facadeNames[static_cast<std::size_t>(e.facade)] : "",
        c12::ZoneLabel(e.zone),
        SizeText(e.rectangles),
        e.roofWind ? RoofWindKey(*e.roofWind) : "",
        LoadCaseKey(e.loadCase),
        ElementKey(e.element),
        e.element == Element::kMember ? s.memberAreaTexts[e.member] : "",
        entry.addedHeight ? "yes" : "",
        e.openingZone ? c12::ZoneLabel(*e.openingZone) : "",
        governs};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c == 0) {
        f.push_back(row.values.z.text);
      } else if (row.Failed()) {
        f.push_back(c == 1 ? row.error : "");
      } else {
        f.push_back(columns[c]->Of(row).text);
      }
    }
    f.insert(f.end(), {category, CodeId(sheet.inputs.code)});
    AppendCsvFields(line, f);
    if (!person) {
      line += ',';
      notes.AppendField(line, row.notes);
    }
    line += "\r\n";
    buffered.LineDone();
  };
  for (const SummaryEntry& e : s.entries) record(e, "zone", PartKey(s.CaseOf(e).part), "");
  for (const GoverningLine& g : s.governing) {
    if (g.pressure) record(s.entries[*g.pressure], "governing", GoverningKey(g), "pressure");
    if (g.suction) record(s.entries[*g.suction], "governing", GoverningKey(g), "suction");
  }
  buffered.Flush();
  if (person) WriteCsvNotes(out, SummaryNoteLines(sheet));
}

}  // namespace sheet
