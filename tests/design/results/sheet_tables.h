// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet's governing table as the design window's results show it, for the tests that compare
// the window with the sheet's own outputs: the Markdown table read back, laid out as the Zones
// table lays it out, and as Copy writes it.
#pragma once

#include <QString>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

namespace results_test {

using Grid = std::vector<QStringList>;  // headings first, then the lines

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The Markdown table under the heading `title`: headings, then the lines.
inline Grid MarkdownTable(const std::string& markdown, const std::string& title) {
  Grid grid;
  bool inside = false;
  for (const std::string& line : Lines(markdown)) {
    if (line == "## " + title) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.empty() && !grid.empty()) break;
    if (line.rfind("|", 0) != 0 || line.rfind("| ---", 0) == 0 || line.rfind("| :--", 0) == 0) {
      continue;
    }
    QStringList cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
        cell += line[++i];
      } else if (line[i] == '|') {
        cells << QString::fromStdString(cell.substr(1, cell.size() - 2));
        cell.clear();
      } else {
        cell += line[i];
      }
    }
    grid.push_back(cells);
  }
  return grid;
}

inline QString Tsv(const Grid& grid) {
  QString text;
  for (const QStringList& cells : grid) text += cells.join('\t') + '\n';
  return text;
}

// The order in which the view shows the sheet's governing table: the lines of the whole building,
// then those of each façade as a whole (B and D walls), then the rest, each group in the sheet's
// order; for each line shown, its index among the sheet's lines.
inline std::vector<int> GoverningFirstOrder(const Grid& sheetTable) {
  std::vector<int> order;
  for (const QStringList& parts :
       {QStringList{"whole building"}, QStringList{"B walls", "D walls"}, QStringList{}}) {
    for (int line = 1; line < static_cast<int>(sheetTable.size()); ++line) {
      const QString part = sheetTable[line].value(0);
      const bool first = part == "whole building";
      const bool facade = part == "B walls" || part == "D walls";
      const bool rest = !first && !facade;
      if (parts.isEmpty() ? rest : parts.contains(part)) order.push_back(line - 1);
    }
  }
  return order;
}

// The sheet's governing table as the view lays it out: its lines in GoverningFirstOrder; the
// columns of the values and where they act first, then the sign that governs, then direction and
// roof case.
inline Grid AsShown(const Grid& sheetTable) {
  if (sheetTable.empty()) return sheetTable;
  std::vector<int> columns;
  const QStringList& headings = sheetTable.front();
  const QStringList last = {"governs", "direction", "roof"};
  for (int c = 0; c < headings.size(); ++c) {
    if (!last.contains(headings[c])) columns.push_back(c);
  }
  for (const QString& heading : last) {
    if (headings.contains(heading)) columns.push_back(static_cast<int>(headings.indexOf(heading)));
  }
  auto reordered = [&columns](const QStringList& cells) {
    QStringList out;
    for (int c : columns) out << cells.value(c);
    return out;
  };
  Grid shown = {reordered(headings)};
  for (int line : GoverningFirstOrder(sheetTable)) shown.push_back(reordered(sheetTable[line + 1]));
  return shown;
}

}  // namespace results_test
