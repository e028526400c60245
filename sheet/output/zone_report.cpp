// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_report.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/clauses.h"
#include "calc/extended.h"
#include "calc/number_text.h"
#include "sheet/model/columns.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/report_figures.h"
#include "sheet/output/report_html.h"
#include "sheet/output/svg_plot.h"
#include "sheet/output/svg_writer.h"
#include "sheet/output/zone_drawing.h"
#include "sheet/output/zone_summary_output.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/xml.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

// A table whose heading, with `title` above it, is repeated on every page it runs onto.
void WriteTable(std::ostream& out, const SummaryTable& table, const std::string& title) {
  out << "<table class=\"rows\">\n<thead>";
  if (!title.empty()) {
    out << "<tr class=\"caption\"><th colspan=\"" << table.headings.size() << "\">"
        << EscapeXml(title) << "</th></tr>";
  }
  out << "<tr>";
  for (const std::string& heading : table.headings) out << "<th>" << EscapeXml(heading) << "</th>";
  out << "</tr></thead>\n<tbody>\n";
  for (const SummaryTable::Line& line : table.lines) {
    out << (line.error.empty() ? "<tr>" : "<tr class=\"failed\">");
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      out << "<td class=\"" << (table.numeric[c] ? "n" : "t") << "\">" << EscapeXml(line.cells[c])
          << "</td>";
    }
    if (!line.error.empty()) {
      const std::size_t rest = table.headings.size() - line.cells.size();
      out << "<td colspan=\"" << (rest > 0 ? rest : 1) << "\">" << EscapeXml(line.error) << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

// The width and height an <svg> element gives itself, in pixels.
std::pair<double, double> SvgSize(const std::string& svg) {
  auto attribute = [&svg](const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const std::size_t at = svg.find(key);
    return at == std::string::npos ? 0.0 : std::atof(svg.c_str() + at + key.size());
  };
  return {attribute("width"), attribute("height")};
}

std::string Fixed4(const Quantity& q) {
  return Displayed(q.text, DisplayRule::kFixed4);
}

// "min(2 × 24, 36) = 36"
std::string EdgeDistanceText(const ZoneSummary& s, const c12::DirectionZones& d) {
  return Fill(_("min(2 × {h}, {w}) = {e}"), {{"h", LengthText(s.zones.building.height)},
                                             {"w", LengthText(d.windwardWidth)},
                                             {"e", LengthText(d.edgeDistance)}});
}

// What a reviewer needs before the tables: the façades on a key plan, each direction's W, L, E
// and H/D, the sign convention, panels and members, the internal pressure and its derivation.
void WriteDefinitions(std::ostream& out, const Sheet& sheet, const ZoneFigures& figures) {
  const ZoneSummary& s = *sheet.summary;
  out << "<section class=\"definitions\" id=\"definitions\">\n<h2>" << EscapeXml(_("Definitions"))
      << "</h2>\n<figure class=\"key-plan\">\n"
      << figures.keyPlan.svg << "<figcaption>" << EscapeXml(figures.keyPlan.caption)
      << "</figcaption>\n</figure>\n<ul class=\"definitions\">\n";
  auto li = [&out](const std::string& text) { out << "<li>" << EscapeXml(text) << "</li>\n"; };
  li(Fill(_("Façades, clockwise in plan: {b1} and {b2} of length B = {b} m, {d1} and {d2} of "
            "length D = {d} m. A façade's left end, seen from outside, is its corner with the "
            "next façade clockwise."),
          {{"b1", FacadeName(s, c12::Facade::kB1)},
           {"b2", FacadeName(s, c12::Facade::kB2)},
           {"d1", FacadeName(s, c12::Facade::kD1)},
           {"d2", FacadeName(s, c12::Facade::kD2)},
           {"b", LengthText(s.zones.building.width)},
           {"d", LengthText(s.zones.building.depth)}}));
  li(
      _("W: the width of the windward façade; L: the building's depth along the wind (the D of "
        "H/D in the code's table); E = min(2H, W): the size of the edge zones (Sa E/5 wide, the "
        "roof's edge strip E/10 deep, its corners E/4 long)."));
  li(
      _("Sign convention: a positive value acts towards the surface (pressure), a negative one "
        "away from it (suction)."));
  li(Fill(_("Panel (面板): an element loaded by the wind directly (glass, cladding): μsl "
            "unreduced. Member (支承构件): an element not loaded directly (mullion, transom, "
            "purlin, bracket), μsl reduced by its tributary area A ({clause})."),
          {{"clause", ReferenceText(calc::Clause::kAreaReduction)}}));
  if (!s.memberAreaTexts.empty()) {
    std::string areas;
    for (const std::string& area : s.memberAreaTexts) {
      areas += (areas.empty() ? "" : ", ") + std::string("A = ") + area + " m²";
    }
    li(Fill(_("Members calculated: {areas}."), {{"areas", areas}}));
  }
  out << "</ul>\n";
  // Each direction's geometry.
  SummaryTable directions;
  directions.headings = {_("direction"), _("windward"), _("leeward"), _("side walls"),
                         _("W (m)"),     _("L (m)"),    _("E (m)"),   _("H/D")};
  directions.numeric = {false, false, false, false, true, true, true, true};
  for (const c12::DirectionZones& d : s.zones.directions) {
    directions.lines.push_back(
        {{DirectionLabel(s, d.direction), FacadeName(s, d.windward), FacadeName(s, d.leeward),
          FacadeName(s, d.sides[0]) + ", " + FacadeName(s, d.sides[1]), LengthText(d.windwardWidth),
          LengthText(d.alongWindDepth), EdgeDistanceText(s, d),
          Displayed(calc::NumberToText(d.heightToDepth), DisplayRule::kFixed4)},
         {}});
  }
  WriteTable(out, directions, _("The four wind directions"));
  // The internal pressure of each direction and case.
  if (s.opening && s.opening->band != c12::OpeningBand::kClosed) {
    SummaryTable opening;
    opening.headings = {_("direction"), _("the opening lies in"), _("suction cases: μsi"),
                        _("pressure cases: μsi")};
    opening.numeric = {false, false, false, false};
    auto rule = [](const c12::InternalPressureRule& r) {
      return Fill(
          _("{factor} × ({musl}) = {musi} ({zone})"),
          {{"factor", Displayed(calc::NumberToText(r.openingFactor), DisplayRule::kAtMost4)},
           {"musl", Displayed(calc::NumberToText(r.openingWallCoefficient), DisplayRule::kFixed4)},
           {"musi", Displayed(calc::NumberToText(r.openingInternal), DisplayRule::kFixed4)},
           {"zone", ZoneName(r.openingWall)}});
    };
    for (const c12::DirectionZones& d : s.zones.directions) {
      const DirectionOpening& o = s.openings[static_cast<std::size_t>(d.direction)];
      std::string places;
      for (c12::Zone zone : o.zones) places += (places.empty() ? "" : ", ") + ZoneName(zone);
      opening.lines.push_back(
          {{DirectionLabel(s, d.direction), places, rule(o.suction), rule(o.pressure)}, {}});
    }
    WriteTable(out, opening,
               Fill(_("Internal pressure of the dominant opening ({clause})"),
                    {{"clause", ReferenceText(calc::Clause::kDominantOpening)}}));
  } else if (!sheet.inputs.internalText) {
    out << "<p>"
        << EscapeXml(Fill(_("Internal pressure: a closed building, μsi = +{value} in suction "
                            "cases and −{value} in pressure cases, the worse with μsl ({clause})."),
                          {{"value", LocalNumber(c12::kClosedInternal.text)},
                           {"clause", ReferenceText(calc::Clause::kInternalPressure)}}))
        << "</p>\n";
  }
  out << "</section>\n";
}

// The values that depend on the height alone, at each wall height and H.
void WriteHeightTable(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  SummaryTable table;
  table.headings = {
      _("z (m)"),
      _("zc (m)"),
      _("η"),
      _("μz"),
      Fill(_("βgz by {clause}"), {{"clause", ReferenceText(calc::Clause::kGustFactor)}}),
      Fill(_("1 + 0.7/√μz ({clause})"),
           {{"clause", ReferenceText(calc::Clause::kGeneralGustMinimum)}}),
      _("βgz taken"),
      _("βgz·μz·w0 (kN/m²)")};
  table.numeric = std::vector<bool>(table.headings.size(), true);
  for (double z : s.wallHeights) {
    for (const SummaryEntry& e : s.entries) {
      if (s.CaseOf(e).part != Part::kFacade || e.failed || s.HeightOf(e) != z) continue;
      const Row row = s.RowOf(e);
      const RowValues& v = row.values;
      double product = 0.0;
      calc::StoreNumber(
          product, (static_cast<calc::Extended>(v.betagz.number) * v.muz.number) * v.w0Used.number);
      table.lines.push_back(
          {{v.z.text + (e.addedHeight ? " *" : ""), v.zc.text, Fixed4(v.eta), Fixed4(v.muz),
            Fixed4(v.betagzFactor), Fixed4(v.betagzMinimum), Fixed4(v.betagz),
            Displayed(calc::NumberToText(product), DisplayRule::kFixed4)},
           {}});
      break;
    }
  }
  out << "<section class=\"heights\" id=\"heights\">\n<h2>" << EscapeXml(_("Values over height"))
      << "</h2>\n";
  WriteTable(out, table, _("Values over height"));
  out << "</section>\n";
}

// Each governing value of the whole building worked through, as the single-height report works
// its row.
void WriteWorkedGoverning(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  out << "<section class=\"worked\" id=\"worked\">\n<h2>"
      << EscapeXml(_("The governing values worked through")) << "</h2>\n";
  for (const GoverningLine& g : s.governing) {
    if (g.part) continue;
    for (const std::optional<std::size_t>& index : {g.pressure, g.suction}) {
      if (!index) continue;
      const SummaryEntry& entry = s.entries[*index];
      const SummaryCase& e = s.CaseOf(entry);
      const Row row = s.RowOf(entry);
      const std::string where = e.part == Part::kFacade
                                    ? FacadeName(s, e.facade) + " " + ZoneName(e.zone)
                                    : ZoneName(e.zone);
      out << "<h3>"
          << EscapeXml(Fill(_("{element}, {case}: wk = {wk} kN/m² ({direction}, {where}, z = {z} "
                              "m)"),
                            {{"element", ElementLabel(s, g.element, g.member)},
                             {"case", LoadCaseLabel(e.loadCase)},
                             {"wk", columns::kWk.Shown(row)},
                             {"direction", DirectionLabel(s, e.direction)},
                             {"where", where},
                             {"z", row.values.z.text}}))
          << "</h3>\n";
      const std::optional<std::string> area =
          e.element == Element::kMember ? std::optional<std::string>(s.memberAreaTexts[e.member])
                                        : std::nullopt;
      out << "<div class=\"worked-value\">\n";
      WriteWorkedSteps2012(out, sheet, row, area);
      out << "</div>\n";
    }
  }
  out << "</section>\n";
}

// The panels' wk of the wall zones over height, one chart per direction.
plot::Chart WallChart(const ZoneSummary& s, const c12::DirectionZones& d) {
  static const char* const colours[] = {"#c0392b", "#1f4e9c", "#2e8b57", "#8e44ad", "#d68910"};
  plot::Chart chart;
  chart.title = Fill(_("wk of the wall panels over height, {direction}"),
                     {{"direction", DirectionLabel(s, d.direction)}});
  chart.valueAxis = _("wk (kN/m²)");
  chart.heightAxis = _("z (m)");
  chart.emptyText = _("No calculated row to plot");
  for (const SummaryEntry& entry : s.entries) {
    const SummaryCase& e = s.CaseOf(entry);
    // The second side wall has the first one's values.
    if (e.direction != d.direction || e.element != Element::kPanel || entry.failed ||
        e.part != Part::kFacade || e.facade == d.sides[1]) {
      continue;
    }
    const std::string name = ZoneName(e.zone);
    plot::Series* series = nullptr;
    for (plot::Series& existing : chart.series) {
      if (existing.name == name) series = &existing;
    }
    if (series == nullptr) {
      chart.series.push_back({name, colours[chart.series.size() % 5], {}});
      series = &chart.series.back();
    }
    series->points.push_back({entry.wk, s.HeightOf(entry)});
  }
  return chart;
}

}  // namespace

ZoneFigures ZoneSummaryFigures(const ZoneSummary& s) {
  ZoneFigures figures;
  const double scale = drawing::ScaleOf(s);
  figures.legend.svg = drawing::RenderLegend(scale);
  figures.keyPlan = {drawing::RenderKeyPlan(s),
                     _("The façades clockwise in plan; the wind is taken perpendicular to each")};
  for (const c12::DirectionZones& d : s.zones.directions) {
    ZoneFigures::Direction direction;
    direction.title = DirectionTitle(s, d);
    // One scale for the drawings of a direction, printed on one page.
    const std::vector<drawing::Face> faces = drawing::FacesOf(s, d);
    const double metre = drawing::MetreOf(faces);
    for (const drawing::Face& face : faces) {
      direction.faces.push_back({drawing::RenderFace(face, metre, scale), face.title});
    }
    figures.directions.push_back(std::move(direction));
    figures.plots.push_back({plot::RenderChart(WallChart(s, d)), {}});
  }
  return figures;
}

void WriteZoneSummaryReport(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  const ZoneFigures figures = ZoneSummaryFigures(s);
  WriteDefinitions(out, sheet, figures);
  WriteHeightTable(out, sheet);
  out << "<section class=\"zones\" id=\"zones\">\n<h2>" << EscapeXml(_("Zones of the building"))
      << "</h2>\n";
  for (std::size_t i = 0; i < s.zones.directions.size(); ++i) {
    const ZoneFigures::Direction& direction = figures.directions[i];
    // The drawings of a direction are read together: printed on one page with their heading and
    // the legend of their fills.
    out << "<div class=\"drawings\">\n<h3>" << EscapeXml(direction.title) << "</h3>\n";
    // One scale on the page: every drawing of the direction printed with the same millimetres to
    // the pixel, the largest that lets each fit its cell of the page.
    double millimetres = 1.0;
    for (const Figure& face : direction.faces) {
      const auto [w, h] = SvgSize(face.svg);
      if (w > 0 && h > 0) millimetres = std::min({millimetres, 84.0 / w, 105.0 / h});
    }
    for (const Figure& face : direction.faces) {
      const double w = SvgSize(face.svg).first;
      out << "<figure>\n<div class=\"to-scale\" style=\"width: " << svg::Number(w * millimetres)
          << "mm\">" << face.svg << "</div><figcaption>" << EscapeXml(face.caption)
          << "</figcaption>\n</figure>\n";
    }
    out << "<figure class=\"legend\">\n" << figures.legend.svg << "</figure>\n</div>\n";
    WriteTable(out, DirectionTable(s, s.zones.directions[i].direction, true), direction.title);
  }
  out << "</section>\n<section class=\"governing\" id=\"governing\">\n<h2>"
      << EscapeXml(_("Governing values over the four wind directions")) << "</h2>\n";
  WriteTable(out, GoverningTable(s, true), _("Governing values over the four wind directions"));
  out << "</section>\n";
  WriteWorkedGoverning(out, sheet);
  out << "<section class=\"notes\" id=\"notes\">\n<h2>" << EscapeXml(_("Notes")) << "</h2>\n"
      << "<ol class=\"notes\">\n";
  for (const std::string& note : SummaryNoteLines(sheet)) {
    out << "<li>" << EscapeXml(note) << "</li>\n";
  }
  out << "</ol>\n</section>\n<section class=\"plots\" id=\"plots\">\n<h2>" << EscapeXml(_("Plots"))
      << "</h2>\n";
  for (const Figure& plot : figures.plots) out << "<figure>\n" << plot.svg << "</figure>\n";
  out << "</section>\n";
}

}  // namespace sheet
