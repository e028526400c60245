// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_summary_output.h"

#include <algorithm>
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

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

void WriteAligned(std::ostream& out, const SummaryTable& table) {
  const std::size_t columns = table.headings.size();
  std::vector<std::size_t> widths(columns);
  for (std::size_t c = 0; c < columns; ++c) widths[c] = DisplayWidth(table.headings[c]);
  for (const SummaryTable::Line& line : table.lines) {
    const std::size_t used = line.error.empty() ? columns : line.cells.size();
    for (std::size_t c = 0; c < used && c < line.cells.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(line.cells[c]));
    }
  }
  auto cell = [&](std::size_t c, const std::string& text) {
    const std::size_t width = DisplayWidth(text);
    const std::string pad(widths[c] > width ? widths[c] - width : 0, ' ');
    return table.numeric[c] ? pad + text : text + pad;
  };
  auto line = [&](const std::vector<std::string>& cells, const std::string& error) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "  " : "") + cell(c, cells[c]);
    if (!error.empty()) text += "  " + error;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  };
  line(table.headings, {});
  for (const SummaryTable::Line& l : table.lines) line(l.cells, l.error);
}

void WriteMarkdownTable(std::ostream& out, const SummaryTable& table) {
  auto line = [&out](const std::vector<std::string>& cells) {
    out << '|';
    for (const std::string& text : cells) out << ' ' << MarkdownCell(text) << " |";
    out << '\n';
  };
  line(table.headings);
  out << '|';
  for (bool numeric : table.numeric) out << (numeric ? " ---: |" : " :--- |");
  out << '\n';
  for (const SummaryTable::Line& l : table.lines) {
    std::vector<std::string> cells = l.cells;
    if (!l.error.empty()) {
      cells.push_back(l.error);
      cells.resize(std::max(cells.size(), table.headings.size()));
    }
    line(cells);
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
  for (const SummaryEntry& e : summary.entries) {
    if (e.direction != direction) continue;
    SummaryTable::Line line;
    line.cells = {PartLabel(summary, e.part, e.facade),
                  ZoneName(e.zone),
                  SizeText(e.rectangles),
                  e.roofWind ? RoofWindLabel(*e.roofWind) : std::string(),
                  LoadCaseLabel(e.loadCase),
                  ElementLabel(summary, e.element, e.member),
                  e.row.values.z.text + (e.addedHeight ? " *" : "")};
    if (e.row.Failed()) {
      line.error = e.row.error;
    } else {
      for (const Column* column : SummaryColumns()) {
        line.cells.push_back(ValueText(*column, e.row, rounded));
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
        const SummaryEntry& e = summary.entries[*index];
        line.cells.insert(line.cells.end(), {ValueText(columns::kWk, e.row, rounded),
                                             ValueText(columns::kWd, e.row, rounded),
                                             DirectionLabel(summary, e.direction), ZoneName(e.zone),
                                             e.roofWind ? RoofWindLabel(*e.roofWind) : "",
                                             LoadCaseLabel(e.loadCase), e.row.values.z.text});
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
    std::vector<const Quantity*> heights;
  };
  std::vector<Shared> shared;
  Shared gust;
  auto add = [](Shared& to, const SummaryEntry& e) {
    const std::string zone = ZoneName(e.zone);
    if (std::find(to.zones.begin(), to.zones.end(), zone) == to.zones.end()) {
      to.zones.push_back(zone);
    }
    const Quantity& z = e.row.values.z;
    if (std::none_of(to.heights.begin(), to.heights.end(),
                     [&](const Quantity* h) { return h->text == z.text; })) {
      to.heights.push_back(&z);
    }
  };
  // βgz depends on the height alone: its note is written once a height.
  std::map<std::string, std::string> gustNotes;
  for (const SummaryEntry& e : s.entries) {
    const RowValues& v = e.row.values;
    std::string gustNote;
    if (!e.row.Failed() && !e.row.notes.empty()) {
      auto [at, added] = gustNotes.try_emplace(v.z.text);
      if (added) at->second = GustMinimumNote(v.betagzMinimum.number, v.betagzFactor.number);
      gustNote = at->second;
    }
    for (const std::string& note : e.row.notes) {
      if (note == gustNote) {
        add(gust, e);
        continue;
      }
      auto it = std::find_if(shared.begin(), shared.end(),
                             [&](const Shared& x) { return x.note == note; });
      if (it == shared.end()) it = shared.insert(shared.end(), {note, {}, {}});
      add(*it, e);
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
                     [](const Quantity* a, const Quantity* b) { return a->number < b->number; });
    std::string heights;
    for (const Quantity* h : x.heights) heights += (heights.empty() ? "" : ", ") + h->text;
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
  auto record = [&out](const std::vector<std::string>& fields) { WriteCsvRecord(out, fields); };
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
  for (const Column* column : columns) {
    headings.push_back(person ? column->Heading() : column->csvHeading);
  }
  if (person) {
    headings.insert(headings.end(), {_("category"), _("code")});
  } else {
    headings.insert(headings.end(), {"category", "code", "notes"});
  }
  record(headings);
  const std::string category(1, CategoryLetter(sheet.inputs.category));
  auto fields = [&](const SummaryEntry& e, const char* kind, const std::string& part,
                    const std::string& governs) {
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
        e.addedHeight ? "yes" : "",
        e.openingZone ? c12::ZoneLabel(*e.openingZone) : "",
        governs};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c == 0) {
        f.push_back(e.row.values.z.text);
      } else if (e.row.Failed()) {
        f.push_back(c == 1 ? e.row.error : "");
      } else {
        f.push_back(columns[c]->Of(e.row).text);
      }
    }
    f.insert(f.end(), {category, CodeId(sheet.inputs.code)});
    if (!person) {
      std::vector<std::string> notes = sheet.notes;
      notes.insert(notes.end(), s.notes.begin(), s.notes.end());
      notes.insert(notes.end(), e.row.notes.begin(), e.row.notes.end());
      f.push_back(Joined(notes, "; "));
    }
    return f;
  };
  for (const SummaryEntry& e : s.entries) record(fields(e, "zone", PartKey(e.part), ""));
  for (const GoverningLine& g : s.governing) {
    if (g.pressure)
      record(fields(s.entries[*g.pressure], "governing", GoverningKey(g), "pressure"));
    if (g.suction) record(fields(s.entries[*g.suction], "governing", GoverningKey(g), "suction"));
  }
  if (person) WriteCsvNotes(out, SummaryNoteLines(sheet));
}

}  // namespace sheet
