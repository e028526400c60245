// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/zone_report.h"

#include <string>
#include <vector>

#include "sheet/model/zone_summary.h"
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
plot::Chart WallChart(const ZoneSummary& s, c12::WindDirection direction) {
  static const char* const colours[] = {"#c0392b", "#1f4e9c", "#2e8b57", "#8e44ad", "#d68910"};
  plot::Chart chart;
  chart.title = Fill(_("wk of the wall panels over height, {direction}"),
                     {{"direction", DirectionLabel(direction)}});
  chart.valueAxis = _("wk (kN/m²)");
  chart.heightAxis = _("z (m)");
  chart.emptyText = _("No calculated row to plot");
  for (const SummaryEntry& e : s.entries) {
    if (e.direction != direction || e.element != Element::kPanel || e.row.Failed() ||
        e.part == Part::kRoof || e.part == Part::kProjections) {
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

void WriteZoneSummaryReport(std::ostream& out, const Sheet& sheet) {
  const ZoneSummary& s = *sheet.summary;
  const double scale = drawing::ScaleOf(s);
  out << "<section class=\"zones\" id=\"zones\">\n<h2>" << EscapeXml(_("Zones of the building"))
      << "</h2>\n<figure>\n"
      << drawing::RenderLegend(scale) << "</figure>\n";
  for (const c12::DirectionZones& d : s.zones.directions) {
    // The drawings of a direction are read together: printed on one page with their heading.
    out << "<div class=\"drawings\">\n<h3>" << EscapeXml(DirectionLabel(d.direction)) << ": "
        << EscapeXml(DirectionGeometry(d)) << "</h3>\n";
    const std::vector<drawing::Face> faces = drawing::FacesOf(s, d);
    for (const drawing::Face& face : faces) {
      out << "<figure>\n"
          << drawing::RenderFace(face, drawing::MetreOf({face}), scale) << "<figcaption>"
          << EscapeXml(face.title) << "</figcaption>\n</figure>\n";
    }
    out << "</div>\n";
    WriteTable(out, DirectionTable(s, d.direction, true));
  }
  out << "</section>\n<section class=\"governing\" id=\"governing\">\n<h2>"
      << EscapeXml(_("Governing values over both directions")) << "</h2>\n";
  WriteTable(out, GoverningTable(s, true));
  out << "<ol class=\"notes\">\n";
  for (const std::string& note : SummaryNoteLines(sheet)) {
    out << "<li>" << EscapeXml(note) << "</li>\n";
  }
  out << "</ol>\n</section>\n<section class=\"plots\" id=\"plots\">\n<h2>" << EscapeXml(_("Plots"))
      << "</h2>\n";
  for (const c12::DirectionZones& d : s.zones.directions) {
    out << "<figure>\n" << plot::RenderChart(WallChart(s, d.direction)) << "</figure>\n";
  }
  out << "</section>\n";
}

}  // namespace sheet
