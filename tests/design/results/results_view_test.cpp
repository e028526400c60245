// SPDX-License-Identifier: GPL-2.0-or-later
// The results view against the sheet's own outputs for the same arguments: the Zones table
// against the governing table of the Markdown output (full texts) and of the HTML report (as
// shown), the Heights table against the CSV records, the 2001 sheet, the incomplete state, Copy
// and the pictures.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/cli/run.h"
#include "tests/design/results/sheet_tables.h"
#include "ui/design/results/results_view.h"

namespace {

using Args = std::vector<std::string>;
using results_test::AsShown;
using results_test::GoverningFirstOrder;
using results_test::Grid;
using results_test::MarkdownTable;
using results_test::Tsv;

struct Building {
  const char* name;
  Args args;
};

// Buildings of different shapes: a tall block, the worked building with members, a low gable
// roof.
const std::vector<Building>& Buildings() {
  static const std::vector<Building> buildings = {
      {"tall block",
       {"--category", "B", "--w0", "0.55", "--zones", "--building-height", "60", "--width", "40",
        "--depth", "20", "--height", "10;20;60"}},
      {"worked building with members",
       {"-c", "C", "-w", "0.45", "--zones", "--building-height", "60", "--width", "40", "--depth",
        "30", "--member-area", "6", "-z", "10;60"}},
      {"gable roof",
       {"-c", "A", "-w", "0.35", "--zones", "--building-height", "12", "--width", "30", "--depth",
        "12", "--roof", "gable", "--slope", "20", "-z", "4;8;12"}},
  };
  return buildings;
}

std::string RunSheet(Args args) {
  std::ostringstream out, err;
  const int status = sheet::Run(args, out, err);
  // 1 is a failed row, which some cases hold on purpose.
  if (status > 1) qWarning("morvane-sheet ended with %d: %s", status, err.str().c_str());
  return out.str();
}

Args With(Args args, std::initializer_list<const char*> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

QString Unescaped(QString text) {
  text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
  return text.replace("&amp;", "&");
}

// The first table after `marker` in the HTML report: headings, then the lines.
Grid HtmlTable(const std::string& html, const std::string& marker) {
  const std::size_t from = html.find(marker);
  const std::size_t start = html.find("<table", from);
  const std::size_t end = html.find("</table>", start);
  Grid grid;
  if (from == std::string::npos || start == std::string::npos) return grid;
  const QString table = QString::fromStdString(html.substr(start, end - start));
  for (const QString& row : table.split("<tr").mid(1)) {
    // The caption row repeated above the headings on every page is no row of the table.
    if (row.startsWith(" class=\"caption\"")) continue;
    QStringList cells;
    for (const QString& piece : row.split("</t")) {
      const qsizetype open = std::max(piece.lastIndexOf("<th"), piece.lastIndexOf("<td"));
      if (open < 0) continue;
      cells << Unescaped(piece.mid(piece.indexOf('>', open) + 1));
    }
    if (!cells.isEmpty()) grid.push_back(cells);
  }
  return grid;
}

// The CSV records of the sheet: quoted fields, CRLF line ends.
std::vector<QStringList> CsvRecords(const std::string& csv) {
  std::vector<QStringList> records;
  QStringList record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char ch = csv[i];
    if (quoted) {
      if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += csv[++i];
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',' || ch == '\n') {
      record << QString::fromStdString(field);
      field.clear();
      if (ch == '\n') {
        records.push_back(record);
        record.clear();
      }
    } else if (ch != '\r') {
      field += ch;
    }
  }
  return records;
}

// What a table of the view shows (DisplayRole) or holds (UserRole), headings first.
Grid ViewGrid(const QAbstractItemModel& model, int role) {
  Grid grid;
  QStringList headings;
  for (int c = 0; c < model.columnCount(); ++c) {
    // Shown with its unit on a second line.
    headings << model.headerData(c, Qt::Horizontal).toString().replace('\n', ' ');
  }
  grid.push_back(headings);
  for (int r = 0; r < model.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data(role).toString();
    while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
    grid.push_back(cells);
  }
  return grid;
}

// The column of the view under `heading` ("wk (kN/m²)").
int ColumnOf(const QAbstractItemModel& model, const QString& heading) {
  for (int c = 0; c < model.columnCount(); ++c) {
    if (model.headerData(c, Qt::Horizontal).toString().replace('\n', ' ') == heading) return c;
  }
  return -1;
}

Grid Trimmed(Grid grid) {
  for (QStringList& cells : grid) {
    while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
  }
  return grid;
}

QString Describe(const Grid& grid) {
  return Tsv(grid).left(4000);
}

// Whether `image` shows an arrow pointing right (light on a darker button): column by column,
// the lightest pixels make a shaft of even height on the left, then the head, tallest where it
// starts and narrowing to its point on the right.
bool PointsRight(const QImage& image) {
  int lightest = 0, darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 128) {
        lightest = std::max(lightest, qGray(p));
        darkest = std::min(darkest, qGray(p));
      }
    }
  }
  const int threshold = lightest - (lightest - darkest) / 4;
  std::vector<int> columns;  // the arrow's height in each column, from its first to its last
  for (int x = 0; x < image.width(); ++x) {
    int height = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 128 && qGray(p) >= threshold) ++height;
    }
    if (height > 0 || !columns.empty()) columns.push_back(height);
  }
  while (!columns.empty() && columns.back() == 0) columns.pop_back();
  if (columns.size() < 4) return false;
  const auto tallest = std::max_element(columns.begin(), columns.end());
  const int shaft = columns.front();
  if (2 * shaft > *tallest || tallest - columns.begin() < 2) return false;
  for (auto c = columns.begin(); c != tallest; ++c) {
    if (std::abs(*c - shaft) > 1) return false;
  }
  for (auto c = tallest; c + 1 != columns.end(); ++c) {
    if (c[1] > c[0]) return false;
  }
  return columns.back() < *tallest;
}

struct Shown {
  QTabWidget* tabs;
  QTableView* zones;
  QTableView* heights;
  QLabel* banner;
  QScrollArea* pictures;
};

Shown WidgetsOf(design::ResultsView& view) {
  return {view.findChild<QTabWidget*>(), view.findChild<QTableView*>("zonesTable"),
          view.findChild<QTableView*>("heightsTable"), view.findChild<QLabel*>("resultsBanner"),
          view.findChild<QScrollArea*>("picturesArea")};
}

int TabNamed(QTabWidget* tabs, const QString& name) {
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) == name) return i;
  }
  return -1;
}

}  // namespace

class ResultsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    calc::fpu::InitEnvironment();
    calc::SetDecimalSeparator('.');
  }
  void cleanup() { calc::ResetCalculationState(); }

  // The Zones table in full is the governing table of the Markdown output; as shown, the
  // governing table of the report.
  void zonesTableIsTheSheetsGoverningTable() {
    for (const Building& b : Buildings()) {
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(b.args));
      const Shown s = WidgetsOf(view);
      const Grid full = ViewGrid(*s.zones->model(), Qt::UserRole);
      const Grid shown = ViewGrid(*s.zones->model(), Qt::DisplayRole);
      const Grid markdown =
          Trimmed(MarkdownTable(RunSheet(With(b.args, {"--markdown"})),
                                "Governing values over the four wind directions"));
      const Grid report =
          Trimmed(HtmlTable(RunSheet(With(b.args, {"--html", "-", "--report-date", "2026-01-02"})),
                            "<section class=\"governing\""));
      QVERIFY2(markdown.size() > 2, b.name);
      QVERIFY2(full == Trimmed(AsShown(markdown)),
               qPrintable(QString("%1: the view holds\n%2\nthe sheet writes\n%3")
                              .arg(b.name, Describe(full), Describe(markdown))));
      QVERIFY2(shown == Trimmed(AsShown(report)),
               qPrintable(QString("%1: the view shows\n%2\nthe report shows\n%3")
                              .arg(b.name, Describe(shown), Describe(report))));
      QVERIFY2(full != shown, b.name);  // the report rounds; the full texts do not
    }
  }

  // What governs comes first: the whole building's lines, then each façade's, the zone detail
  // below; wk and wd before where the wind comes from.
  void governingValuesComeFirst() {
    for (const Building& b : Buildings()) {
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(b.args));
      const Grid full = ViewGrid(*WidgetsOf(view).zones->model(), Qt::UserRole);
      QStringList parts;
      for (std::size_t line = 1; line < full.size(); ++line) parts << full[line].value(0);
      const qsizetype building = parts.count("whole building");
      QVERIFY2(building >= 2, b.name);
      QCOMPARE(parts.mid(0, building), QStringList(building, "whole building"));
      int facades = 0;
      while (building + facades < parts.size() &&
             QStringList{"B1", "D1", "B2", "D2"}.contains(parts[building + facades])) {
        ++facades;
      }
      QVERIFY2(facades >= 4, b.name);
      QVERIFY2(!parts.mid(building + facades).contains("B1") &&
                   !parts.mid(building + facades).contains("D2"),
               qPrintable(parts.join(", ")));
      const QStringList headings = full.front();
      QVERIFY(headings.indexOf("wk (kN/m²)") < headings.indexOf("direction"));
      QVERIFY(headings.indexOf("z (m)") < headings.indexOf("direction"));
      QCOMPARE(headings.mid(0, 4), (QStringList{"part", "element", "wk (kN/m²)", "wd (kN/m²)"}));
      QCOMPARE(headings.mid(headings.size() - 3), (QStringList{"governs", "direction", "roof"}));
    }
  }

  // The whole building's lines are marked, and so is each line of a part that gives the
  // building's value (the same wk at the same place); no other line is.
  void buildingsGoverningLinesAreMarked() {
    design::ResultsView view;
    view.ShowResults(sheet::ParseArguments(Buildings()[1].args));
    const QAbstractItemModel& model = *WidgetsOf(view).zones->model();
    auto place = [&model](int row) {
      QStringList key;
      for (int c = 1; c < model.columnCount(); ++c)
        key << model.index(row, c).data(Qt::UserRole).toString();
      return key;  // element, governs, wk, wd, direction, zone, roof, case, z
    };
    QList<QStringList> building;
    for (int r = 0; r < model.rowCount(); ++r) {
      if (model.index(r, 0).data().toString() == "whole building" &&
          model.index(r, ColumnOf(model, "wk (kN/m²)")).data().toString() != "—") {
        building << place(r);
      }
    }
    QCOMPARE(building.size(), 4);  // panels and members, pressure and suction
    int markedParts = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
      const QModelIndex first = model.index(r, 0);
      const bool expected = building.contains(place(r));
      const bool bold = first.data(Qt::FontRole).value<QFont>().bold();
      QVERIFY2(bold == expected, qPrintable(QString("row %1 bold: %2").arg(r).arg(bold)));
      QCOMPARE(!first.data(Qt::DecorationRole).isNull(), expected);
      QCOMPARE(first.data(Qt::AccessibleTextRole).toString().contains("governs the whole building"),
               expected);
      if (expected && first.data().toString() != "whole building") ++markedParts;
    }
    QVERIFY(markedParts >= 2);

    // The mark: a right-pointing arrow, the same icon in every table of the program.
    int markedRow = -1;
    for (int r = 0; r < model.rowCount() && markedRow < 0; ++r) {
      if (!model.index(r, 0).data(Qt::DecorationRole).isNull()) markedRow = r;
    }
    const auto mark = model.index(markedRow, 0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(PointsRight(mark.pixmap(16, 16).toImage()));
    design::ResultsView other;
    other.ShowResults(sheet::ParseArguments(Buildings()[0].args));
    const QAbstractItemModel& otherModel = *WidgetsOf(other).zones->model();
    QCOMPARE(otherModel.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             mark.cacheKey());
  }

  // wk and wd are washed blue for suction and red for pressure, light on a light desktop and
  // dark on a dark one, so that the palette's text stays readable; a line without a value, and
  // every other column, is not washed.
  void valuesAreColouredBySign() {
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    for (const QPalette& palette : {desktop, dark}) {
      QApplication::setPalette(palette);
      const bool darkBase = palette.color(QPalette::Base).lightnessF() < 0.5;
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(Buildings()[0].args));
      const QAbstractItemModel& model = *WidgetsOf(view).zones->model();
      int checked = 0;
      const int wkColumn = ColumnOf(model, "wk (kN/m²)");
      const int wdColumn = ColumnOf(model, "wd (kN/m²)");
      for (int r = 0; r < model.rowCount(); ++r) {
        const QString wk = model.index(r, wkColumn).data(Qt::UserRole).toString();
        for (int c = 0; c < model.columnCount(); ++c) {
          const QVariant background = model.index(r, c).data(Qt::BackgroundRole);
          const QString where = QString("row %1 column %2, wk %3").arg(r).arg(c).arg(wk);
          if (wk == "—" || (c != wkColumn && c != wdColumn)) {
            QVERIFY2(background.isNull(), qPrintable(where));
            continue;
          }
          const QColor colour = background.value<QBrush>().color();
          const bool suction = wk.startsWith('-');
          QVERIFY2(suction ? colour.blue() > colour.red() : colour.red() > colour.blue(),
                   qPrintable(where + " " + colour.name()));
          QVERIFY2((colour.lightnessF() < 0.5) == darkBase,
                   qPrintable(where + " " + colour.name()));
          ++checked;
        }
      }
      QVERIFY(checked > 0);
    }
    QApplication::setPalette(desktop);
  }

  // Choosing a line of Zones shows every column of the sheet for that zone and case, one row
  // per height, as the CSV output gives them.
  void heightsAreTheSheetsRowsOfTheChosenZone() {
    for (const Building& b : Buildings()) {
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(b.args));
      const Shown s = WidgetsOf(view);
      s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
      const std::vector<QStringList> csv = CsvRecords(RunSheet(With(b.args, {"--csv"})));
      const QStringList head = csv.front();
      const qsizetype first = head.indexOf("z (m)"), last = head.indexOf("wd (kN/m²)");
      const QStringList keys = {"direction", "facade",  "zone",     "roof",
                                "case",      "element", "area (m2)"};
      int compared = 0;
      std::vector<const QStringList*> governingRecords;
      for (const QStringList& record : csv) {
        if (record[0] == "governing") governingRecords.push_back(&record);
      }
      // The CSV's governing records are the lines with a value, in the sheet's order.
      const Grid markdown = MarkdownTable(RunSheet(With(b.args, {"--markdown"})),
                                          "Governing values over the four wind directions");
      const std::vector<int> order = GoverningFirstOrder(markdown);
      for (int r = 0; r < s.zones->model()->rowCount(); ++r) {
        const QAbstractItemModel& zones = *s.zones->model();
        const int wk = ColumnOf(zones, "wk (kN/m²)");
        if (zones.index(r, wk).data(Qt::UserRole).toString() == "—") continue;
        s.zones->setCurrentIndex(zones.index(r, 0));
        std::size_t governingRecord = 0;
        for (int line = 0; line < order[static_cast<std::size_t>(r)]; ++line) {
          if (markdown[static_cast<std::size_t>(line) + 1].value(3) != "—") ++governingRecord;
        }
        QVERIFY2(governingRecord < governingRecords.size(), b.name);
        const QStringList* governing = governingRecords[governingRecord];
        QCOMPARE((*governing)[head.indexOf("wk (kN/m²)")],
                 zones.index(r, wk).data(Qt::UserRole).toString());
        Grid expected = {head.mid(first, last - first + 1)};
        for (const QStringList& record : csv) {
          bool same = record[0] == "zone";
          for (const QString& key : keys) {
            same = same && record[head.indexOf(key)] == (*governing)[head.indexOf(key)];
          }
          if (same) expected.push_back(record.mid(first, last - first + 1));
        }
        const Grid heights = ViewGrid(*s.heights->model(), Qt::UserRole);
        QVERIFY2(heights == Trimmed(expected),
                 qPrintable(QString("%1 row %2: the view holds\n%3\nthe CSV has\n%4")
                                .arg(b.name)
                                .arg(r)
                                .arg(Describe(heights), Describe(expected))));
        ++compared;
      }
      QVERIFY2(compared >= 4, b.name);
    }
  }

  // A sheet without zones shows its rows over height, with a failed row's message across the
  // columns after its height. By the 2001 code the banner says the code is superseded and the
  // zone tabs cannot be chosen; a 2012 sheet of one coefficient has its plots.
  void sheetsWithoutZonesShowTheirRows() {
    struct Case {
      const char* name;
      Args args;
      const char* banner;  // what the banner says; nullptr for none
      bool pictures;
    };
    const std::vector<Case> cases = {
        {"2001",
         {"--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "10;50;0"},
         "superseded by GB 50009-2012 on 2012-10-01",
         false},
        {"2012, one coefficient",
         {"-c", "B", "-w", "0.5", "-s", "windward", "-z", "5;15;50;-2"},
         nullptr,
         true},
    };
    for (const Case& c : cases) {
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(Buildings()[0].args));
      const Shown s = WidgetsOf(view);
      s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
      view.ShowResults(sheet::ParseArguments(c.args));
      QVERIFY2(s.banner->isVisibleTo(&view) == (c.banner != nullptr), c.name);
      if (c.banner) QVERIFY2(s.banner->text().contains(c.banner), qPrintable(s.banner->text()));
      QVERIFY2(!s.tabs->isTabEnabled(TabNamed(s.tabs, "Zones")), c.name);
      QVERIFY2(s.tabs->isTabEnabled(TabNamed(s.tabs, "Pictures")) == c.pictures, c.name);
      QVERIFY2(s.tabs->isTabEnabled(TabNamed(s.tabs, "Heights")), c.name);
      QCOMPARE(s.tabs->currentIndex(), TabNamed(s.tabs, "Heights"));
      QVERIFY(s.tabs->isEnabled());

      // Every column of the sheet: the CSV's up to its category.
      const std::vector<QStringList> csv = CsvRecords(RunSheet(With(c.args, {"--csv"})));
      const int columns = static_cast<int>(csv.front().indexOf("category"));
      Grid expected;
      for (const QStringList& record : csv) expected.push_back(record.mid(0, columns));
      const Grid heights = ViewGrid(*s.heights->model(), Qt::UserRole);
      QVERIFY2(heights == Trimmed(expected),
               qPrintable(QString("%1: the view holds\n%2\nthe CSV has\n%3")
                              .arg(c.name, Describe(heights), Describe(expected))));
      const int failed = s.heights->model()->rowCount() - 1;
      QVERIFY2(expected.back().at(2).isEmpty(), c.name);  // the last row is the failed one
      QCOMPARE(s.heights->columnSpan(failed, 1), columns - 1);

      if (c.pictures) {
        s.tabs->setCurrentIndex(TabNamed(s.tabs, "Pictures"));
        const std::string html =
            RunSheet(With(c.args, {"--html", "-", "--report-date", "2026-01-02"}));
        const QList<QSvgWidget*> pictures = s.pictures->widget()->findChildren<QSvgWidget*>();
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(QString::fromStdString(html).count("<svg"), 2);
      }

      // Back to a building: everything can be chosen again, and the banner goes.
      view.ShowResults(sheet::ParseArguments(Buildings()[0].args));
      QVERIFY(s.tabs->isTabEnabled(TabNamed(s.tabs, "Zones")));
      QVERIFY(s.tabs->isTabEnabled(TabNamed(s.tabs, "Pictures")));
      QVERIFY(!s.banner->isVisibleTo(&view));
    }
  }

  // While the inputs are incomplete no number of the earlier ones is in sight: every table and
  // picture is empty, the tabs greyed.
  void incompleteEmptiesUntilTheNextResults() {
    design::ResultsView view;
    view.ShowResults(sheet::ParseArguments(Buildings()[0].args));
    const Shown s = WidgetsOf(view);
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Pictures"));
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
    QVERIFY(!s.pictures->widget()->findChildren<QSvgWidget*>().isEmpty());
    const QString before = s.zones->model()->index(0, 3).data().toString();
    view.ShowIncomplete("the width is missing");
    QVERIFY(!s.tabs->isEnabled());
    QCOMPARE(s.zones->model()->rowCount(), 0);
    QCOMPARE(s.heights->model()->rowCount(), 0);
    QVERIFY(s.pictures->widget()->findChildren<QSvgWidget*>().isEmpty());
    QVERIFY(s.banner->isVisibleTo(&view));
    QCOMPARE(s.banner->text(), QString("inputs incomplete: the width is missing"));
    view.ShowResults(sheet::ParseArguments(Buildings()[0].args));
    QVERIFY(s.tabs->isEnabled());
    QVERIFY(!s.banner->isVisibleTo(&view));
    QCOMPARE(s.zones->model()->index(0, 3).data().toString(), before);
  }

  // Copy: the whole table, or the selected range, with its headings, in full.
  void copyGivesTheSheetsFullTexts() {
    const Building& b = Buildings()[1];
    design::ResultsView view;
    view.ShowResults(sheet::ParseArguments(b.args));
    const Shown s = WidgetsOf(view);
    const Grid markdown = MarkdownTable(RunSheet(With(b.args, {"--markdown"})),
                                        "Governing values over the four wind directions");
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
    // The line whose heights are shown is current but not selected: the whole table.
    QVERIFY(s.zones->currentIndex().isValid());
    QVERIFY(!s.zones->selectionModel()->hasSelection());
    const Grid shown = AsShown(markdown);
    QCOMPARE(view.CopyText(), Tsv(shown));

    // Rows 2 to 4, columns wk to zone.
    QItemSelectionModel& selection = *s.zones->selectionModel();
    const QAbstractItemModel& model = *s.zones->model();
    selection.select(QItemSelection(model.index(2, 3), model.index(4, 5)),
                     QItemSelectionModel::ClearAndSelect);
    Grid range;
    for (std::size_t r : {0u, 3u, 4u, 5u}) range.push_back(shown[r].mid(3, 3));
    QCOMPARE(view.CopyText(), Tsv(range));
    // A new result makes no selection either.
    view.ShowResults(sheet::ParseArguments(b.args));
    QCOMPARE(view.CopyText(), Tsv(shown));

    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
    s.heights->clearSelection();
    QCOMPARE(view.CopyText(), Tsv(ViewGrid(*s.heights->model(), Qt::UserRole)));
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Pictures"));
    QCOMPARE(view.CopyText(), QString());
  }

  // The pictures are the report's own drawings: as many as the report embeds, each valid.
  void picturesAreTheReportsDrawings() {
    for (const Building& b : Buildings()) {
      design::ResultsView view;
      view.ShowResults(sheet::ParseArguments(b.args));
      WidgetsOf(view).tabs->setCurrentIndex(TabNamed(WidgetsOf(view).tabs, "Pictures"));
      const QList<QSvgWidget*> pictures =
          WidgetsOf(view).pictures->widget()->findChildren<QSvgWidget*>();
      const std::string html =
          RunSheet(With(b.args, {"--html", "-", "--report-date", "2026-01-02"}));
      int embedded = 0;
      for (std::size_t at = html.find("<svg"); at != std::string::npos;
           at = html.find("<svg", at + 1)) {
        ++embedded;
      }
      QCOMPARE(pictures.size(), embedded);
      for (QSvgWidget* picture : pictures) {
        QVERIFY(picture->renderer()->isValid());
        QVERIFY(!picture->renderer()->defaultSize().isEmpty());
      }
    }
  }

  // The pictures are drawn when their tab is shown; results that came while it was hidden are
  // the ones shown then, never the pictures of earlier inputs.
  void hiddenPicturesFollowTheLatestResults() {
    const auto names = [](design::ResultsView& v) {
      QStringList list;
      for (const QSvgWidget* picture :
           WidgetsOf(v).pictures->widget()->findChildren<QSvgWidget*>()) {
        list << picture->accessibleName()
             << QString::number(picture->width()) + "x" + QString::number(picture->height());
      }
      return list;
    };
    const auto& buildings = Buildings();
    QVERIFY(buildings.size() >= 2);
    design::ResultsView fresh;
    fresh.ShowResults(sheet::ParseArguments(buildings[1].args));
    WidgetsOf(fresh).tabs->setCurrentIndex(TabNamed(WidgetsOf(fresh).tabs, "Pictures"));

    design::ResultsView view;
    const Shown s = WidgetsOf(view);
    view.ShowResults(sheet::ParseArguments(buildings[0].args));
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Pictures"));
    const QStringList first = names(view);
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
    view.ShowResults(sheet::ParseArguments(buildings[1].args));
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Pictures"));
    QCOMPARE(names(view), names(fresh));
    QVERIFY(names(view) != first);
    // Shown while the tab is open, they follow at once.
    view.ShowResults(sheet::ParseArguments(buildings[0].args));
    QCOMPARE(names(view), first);
  }

  // The zone chosen in Zones stays chosen when the inputs change, and Heights shows its rows
  // for the new inputs, as a view that had the new inputs from the start shows them: when every
  // number changes, and when the façades are renamed, which changes every text naming the line.
  void theChosenZoneStaysAcrossEdits() {
    const Args before = Buildings()[0].args;
    Args w0Changed = before;
    for (std::size_t i = 0; i + 1 < w0Changed.size(); ++i) {
      if (w0Changed[i] == "--w0") w0Changed[i + 1] = "0.75";
    }
    QVERIFY(w0Changed != before);
    const struct {
      const char* name;
      Args after;
      const char* facadeShown;  // B1's name after the edit
    } cases[] = {
        {"w0 changed", w0Changed, "B1"},
        {"façades renamed", With(before, {"--facade-names", "North,East,South,West"}), "North"},
    };
    for (const auto& c : cases) {
      // A line of the façade B1 with a value: not the line shown at first (the whole building's).
      auto b1Line = [](const QAbstractItemModel& model, const QString& name) {
        const int wk = ColumnOf(model, "wk (kN/m²)");
        for (int r = 0; r < model.rowCount(); ++r) {
          if (model.index(r, 0).data().toString() == name &&
              model.index(r, wk).data().toString() != "—") {
            return r;
          }
        }
        return -1;
      };
      design::ResultsView fresh;
      const Shown f = WidgetsOf(fresh);
      f.tabs->setCurrentIndex(TabNamed(f.tabs, "Heights"));
      fresh.ShowResults(sheet::ParseArguments(c.after));
      const int chosen = b1Line(*f.zones->model(), c.facadeShown);
      QVERIFY2(chosen > 0, c.name);
      f.zones->setCurrentIndex(f.zones->model()->index(chosen, 0));
      const Grid expected = ViewGrid(*f.heights->model(), Qt::UserRole);

      design::ResultsView view;
      const Shown s = WidgetsOf(view);
      s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
      view.ShowResults(sheet::ParseArguments(before));
      QCOMPARE(b1Line(*s.zones->model(), "B1"), chosen);
      s.zones->setCurrentIndex(s.zones->model()->index(chosen, 0));
      const Grid chosenBefore = ViewGrid(*s.heights->model(), Qt::UserRole);
      view.ShowResults(sheet::ParseArguments(c.after));
      QVERIFY2(s.zones->currentIndex().row() == chosen, c.name);
      QVERIFY2(ViewGrid(*s.heights->model(), Qt::UserRole) == expected, c.name);
      // The caption names the zone with the façades' names of the new inputs.
      QVERIFY2(s.heights->parentWidget()->findChild<QLabel*>()->text() ==
                   f.heights->parentWidget()->findChild<QLabel*>()->text(),
               c.name);
      if (c.after == w0Changed) {
        QVERIFY(ViewGrid(*s.heights->model(), Qt::UserRole) != chosenBefore);
      }
    }
  }

  // The tables' columns are as wide as Qt's own delegate would make them for the cells shown,
  // after an edit too, when most of the sizes come from the texts measured before; and they
  // are sized by the time the table is painted, so that a paint never sizes them again.
  void columnsFitTheirCellsAsQtSizesThem() {
    const Args first = Buildings()[0].args;
    Args second = first;
    second[3] = "0.6";  // w0
    for (const char* tab : {"Zones", "Heights"}) {
      design::ResultsView view;
      const Shown s = WidgetsOf(view);
      view.resize(1200, 800);
      view.show();
      QVERIFY(QTest::qWaitForWindowExposed(&view));
      s.tabs->setCurrentIndex(TabNamed(s.tabs, tab));
      QTableView* table = QString(tab) == "Zones" ? s.zones : s.heights;
      for (const Args& args : {first, second, first}) {
        view.ShowResults(sheet::ParseArguments(args));
        QHeaderView* header = table->horizontalHeader();
        std::vector<int> widths;
        for (int c = 0; c < header->count(); ++c) widths.push_back(header->sectionSize(c));
        // Measured again from nothing, by Qt's delegate.
        QAbstractItemDelegate* own = table->itemDelegate();
        QStyledItemDelegate plain;
        table->setItemDelegate(&plain);
        header->resizeSections(QHeaderView::ResizeToContents);
        for (int c = 0; c < header->count(); ++c) {
          QVERIFY2(header->sectionSize(c) == widths[static_cast<std::size_t>(c)],
                   qPrintable(QString("%1, column %2: %3, Qt's delegate %4")
                                  .arg(tab)
                                  .arg(c)
                                  .arg(widths[static_cast<std::size_t>(c)])
                                  .arg(header->sectionSize(c))));
        }
        table->setItemDelegate(own);
      }
    }
  }

  // A hundred wall heights: one reset of each table shown per ShowResults, every height shown.
  // The Heights table is made when its tab is shown: behind the Zones tab an edit leaves it as
  // it is, and choosing its tab shows the rows of the line chosen in Zones.
  void manyHeightsResetEachTableOnce() {
    QStringList heights;
    for (int step = 1; step <= 100; ++step) heights << QString::number(step * 0.5);
    Args args = Buildings()[0].args;
    args.back() = heights.join(';').toStdString();
    design::ResultsView view;
    const Shown s = WidgetsOf(view);
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
    QSignalSpy zonesResets(s.zones->model(), &QAbstractItemModel::modelReset);
    QSignalSpy heightsResets(s.heights->model(), &QAbstractItemModel::modelReset);
    view.ShowResults(sheet::ParseArguments(args));
    QCOMPARE(zonesResets.count(), 1);
    QCOMPARE(heightsResets.count(), 1);
    // The tall block's walls are calculated at every height and at H = 60 m, which the heights
    // (0.5 to 50 m) leave out; its roof at H alone.
    QVERIFY(s.heights->model()->rowCount() == 101 || s.heights->model()->rowCount() == 1);
    int walls = -1;
    for (int r = 0; r < s.zones->model()->rowCount() && walls < 0; ++r) {
      if (s.zones->model()->index(r, 0).data().toString() == "B1") {
        s.zones->setCurrentIndex(s.zones->model()->index(r, 0));
        if (s.heights->model()->rowCount() == 101) walls = r;
      }
    }
    QVERIFY(walls >= 0);
    const Grid shown = ViewGrid(*s.heights->model(), Qt::UserRole);

    // Behind the Zones tab: the next results and a line chosen leave the Heights table as it is.
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
    zonesResets.clear();
    heightsResets.clear();
    args[3] = "0.6";  // w0
    view.ShowResults(sheet::ParseArguments(args));
    // What it holds stays whole, though the results it came from were calculated again.
    QVERIFY(ViewGrid(*s.heights->model(), Qt::UserRole) == shown);
    s.zones->setCurrentIndex(s.zones->model()->index(0, 0));
    s.zones->setCurrentIndex(s.zones->model()->index(walls, 0));
    QCOMPARE(zonesResets.count(), 1);
    QCOMPARE(heightsResets.count(), 0);
    // Shown, it holds the rows of the line chosen for the new inputs, once.
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
    QCOMPARE(heightsResets.count(), 1);
    const Grid now = ViewGrid(*s.heights->model(), Qt::UserRole);
    QCOMPARE(now.size(), shown.size());
    QVERIFY(now != shown);
    design::ResultsView fresh;
    const Shown f = WidgetsOf(fresh);
    f.tabs->setCurrentIndex(TabNamed(f.tabs, "Heights"));
    fresh.ShowResults(sheet::ParseArguments(args));
    f.zones->setCurrentIndex(f.zones->model()->index(walls, 0));
    QVERIFY(ViewGrid(*f.heights->model(), Qt::UserRole) == now);
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Zones"));
    s.tabs->setCurrentIndex(TabNamed(s.tabs, "Heights"));
    QCOMPARE(heightsResets.count(), 1);
  }
};

QTEST_MAIN(ResultsViewTest)
#include "results_view_test.moc"
