// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_report.h"

#include <string>
#include <vector>

#include "sheet/model/zone_summary.h"
#include "sheet/output/report_figures.h"
#include "sheet/output/svg_plot.h"
#include "sheet/output/zone_drawing.h"
#include "sheet/output/zone_summary_output.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/xml.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

void WriteTable(std::ostream& out, const SummaryTable& table) {
  out << "<table class=\"rows\">\n<thead><tr>";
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

// The panels' wk of the wall zones over height, one chart per direction.
plot::Chart WallChart(const ZoneSummary& s, const c12::DirectionZones& d) {
  static const char* const colours[] = {"#c0392b", "#1f4e9c", "#2e8b57", "#8e44ad", "#d68910"};
  plot::Chart chart;
  chart.title = Fill(_("wk of the wall panels over height, {direction}"),
                     {{"direction", DirectionLabel(s, d.direction)}});
  chart.valueAxis = _("wk (kN/m²)");
  chart.heightAxis = _("z (m)");
  chart.emptyText = _("No calculated row to plot");
  for (const SummaryEntry& e : s.entries) {
    // The second side wall has the first one's values.
    if (e.direction != d.direction || e.element != Element::kPanel || e.row.Failed() ||
        e.part != Part::kFacade || e.facade == d.sides[1]) {
      continue;
    }
    const std::string name = c12::ZoneLabel(e.zone);
    plot::Series* series = nullptr;
    for (plot::Series& existing : chart.series) {
      if (existing.name == name) series = &existing;
    }
    if (series == nullptr) {
      chart.series.push_back({name, colours[chart.series.size() % 5], {}});
      series = &chart.series.back();
    }
    series->points.push_back({e.row.values.wk.number, e.row.values.z.number});
  }
  return chart;
}

}  // namespace

ZoneFigures ZoneSummaryFigures(const ZoneSummary& s) {
  ZoneFigures figures;
  const double scale = drawing::ScaleOf(s);
  figures.legend.svg = drawing::RenderLegend(scale);
  for (const c12::DirectionZones& d : s.zones.directions) {
    ZoneFigures::Direction direction;
    direction.title = DirectionTitle(s, d);
    for (const drawing::Face& face : drawing::FacesOf(s, d)) {
      direction.faces.push_back(
          {drawing::RenderFace(face, drawing::MetreOf({face}), scale), face.title});
    }
    figures.directions.push_back(std::move(direction));
    figures.plots.push_back({plot::RenderChart(WallChart(s, d)), {}});
  }
  return figures;
}

void WriteZoneSummaryReport(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  const ZoneFigures figures = ZoneSummaryFigures(s);
  out << "<section class=\"zones\" id=\"zones\">\n<h2>" << EscapeXml(_("Zones of the building"))
      << "</h2>\n<figure>\n"
      << figures.legend.svg << "</figure>\n";
  for (std::size_t i = 0; i < s.zones.directions.size(); ++i) {
    const ZoneFigures::Direction& direction = figures.directions[i];
    // The drawings of a direction are read together: printed on one page with their heading.
    out << "<div class=\"drawings\">\n<h3>" << EscapeXml(direction.title) << "</h3>\n";
    for (const Figure& face : direction.faces) {
      out << "<figure>\n"
          << face.svg << "<figcaption>" << EscapeXml(face.caption) << "</figcaption>\n</figure>\n";
    }
    out << "</div>\n";
    WriteTable(out, DirectionTable(s, s.zones.directions[i].direction, true));
  }
  out << "</section>\n<section class=\"governing\" id=\"governing\">\n<h2>"
      << EscapeXml(_("Governing values over the four wind directions")) << "</h2>\n";
  WriteTable(out, GoverningTable(s, true));
  out << "<ol class=\"notes\">\n";
  for (const std::string& note : SummaryNoteLines(sheet)) {
    out << "<li>" << EscapeXml(note) << "</li>\n";
  }
  out << "</ol>\n</section>\n<section class=\"plots\" id=\"plots\">\n<h2>" << EscapeXml(_("Plots"))
      << "</h2>\n";
  for (const Figure& plot : figures.plots) out << "<figure>\n" << plot.svg << "</figure>\n";
  out << "</section>\n";
}

}  // namespace sheet
