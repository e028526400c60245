// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/results/results_view.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sheet/cli/options.h"
#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"
#include "sheet/output/report_figures.h"
#include "sheet/output/zone_summary_output.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "ui/design/results/heights_model.h"
#include "ui/design/results/sized_delegate.h"
#include "ui/design/results/text_table_model.h"

namespace design {

namespace {

namespace c12 = calc::code2012;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

Sign SignOf(double value) {
  if (value < 0) return Sign::kSuction;
  if (value > 0) return Sign::kPressure;
  return Sign::kNone;
}

// Whether two cases of the summary are the same zone in the same case, for the same element:
// their entries are that zone's rows at each height.
bool SameZoneCase(const sheet::SummaryCase& a, const sheet::SummaryCase& b) {
  return a.direction == b.direction && a.part == b.part && a.facade == b.facade &&
         a.zone == b.zone && a.roofWind == b.roofWind && a.loadCase == b.loadCase &&
         a.element == b.element && a.member == b.member;
}

// What a table of the view holds, for the caption above the heights.
QString ZoneCaseTitle(const sheet::ZoneSummary& s, const sheet::SummaryCase& e) {
  std::string zone = sheet::ZoneName(e.zone);
  if (e.roofWind) zone += " (" + sheet::RoofWindLabel(*e.roofWind) + ")";
  return Q(sheet::Fill(sheet::_("{zone}, {direction}, {case}, {element}"),
                       {{"zone", zone},
                        {"direction", sheet::DirectionLabel(s, e.direction)},
                        {"case", sheet::LoadCaseLabel(e.loadCase)},
                        {"element", sheet::ElementLabel(s, e.element, e.member)}}));
}

QTableView* NewTable(QWidget* parent, QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setItemDelegate(new SizedDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One stop of the Tab key: the arrows move inside, Tab and Shift+Tab leave.
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  view->verticalHeader()->setVisible(false);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Sized by the rows in view: a column's numbers are alike, and measuring every row of a tall
  // building at each keystroke costs more than drawing the table.
  view->horizontalHeader()->setResizeContentsPrecision(0);
  view->horizontalHeader()->setStretchLastSection(false);
  return view;
}

// The columns of a table shown sized to its new contents now, before it is painted: sized in its
// paint, a column that grows or shrinks has the table painted a second time.
void SizeColumnsNow(QTableView* view) {
  if (!view->isVisible()) return;
  // The table's own layout after the reset places the columns as sized here; told of each
  // column's new width, it would paint them all again once this paint is done.
  const QSignalBlocker quiet(view->horizontalHeader());
  view->horizontalHeader()->length();
}

// A failed row's message across the columns after its height.
template <typename Model>
void SpanErrors(QTableView* view, const Model& model) {
  view->clearSpans();
  const int columns = model.columnCount();
  for (int row = 0; row < model.rowCount(); ++row) {
    const int from = model.ErrorColumn(row);
    if (from >= 0 && columns - from > 1) view->setSpan(row, from, 1, columns - from);
  }
}

// Where a governing line goes in the Zones table: the whole building first, then each façade as
// a whole, then the roof zones and the projections, each group in the summary's order.
int GoverningRank(const sheet::GoverningLine& line) {
  if (!line.part) return 0;
  if (!line.zone && *line.part != sheet::Part::kRoof && *line.part != sheet::Part::kProjections) {
    return 1;
  }
  return 2;
}

// A column of the Zones table: the sheet's governing table (sheet::GoverningTable) column by
// column, in the order the view shows them: the values and where they act first; then which
// sign governs, which the sign of wk and its colour say already; last where the wind comes from
// and the roof's case, which each line's tooltip and the Heights tab's caption say as well.
enum class ZonesColumn { kPart, kElement, kWk, kWd, kZone, kCase, kZ, kGoverns, kDirection, kRoof };
constexpr ZonesColumn kZonesColumns[] = {
    ZonesColumn::kPart,      ZonesColumn::kElement, ZonesColumn::kWk, ZonesColumn::kWd,
    ZonesColumn::kZone,      ZonesColumn::kCase,    ZonesColumn::kZ,  ZonesColumn::kGoverns,
    ZonesColumn::kDirection, ZonesColumn::kRoof};

std::string HeadingOf(ZonesColumn column) {
  switch (column) {
    case ZonesColumn::kPart:
      return sheet::_("part");
    case ZonesColumn::kElement:
      return sheet::_("element");
    case ZonesColumn::kGoverns:
      return sheet::_("governs");
    case ZonesColumn::kWk:
      return sheet::columns::kWk.Heading();
    case ZonesColumn::kWd:
      return sheet::columns::kWd.Heading();
    case ZonesColumn::kDirection:
      return sheet::_("direction");
    case ZonesColumn::kZone:
      return sheet::_("zone");
    case ZonesColumn::kRoof:
      return sheet::_("roof");
    case ZonesColumn::kCase:
      return sheet::_("case");
    case ZonesColumn::kZ:
      return sheet::_("z (m)");
  }
  return {};
}

bool IsNumeric(ZonesColumn column) {
  return column == ZonesColumn::kWk || column == ZonesColumn::kWd || column == ZonesColumn::kZ;
}

// A load of the governing table, as the sheet writes it in full or as the report rounds it.
std::string LoadText(const sheet::Column& column, const sheet::Row& row, bool rounded) {
  if (!rounded) return column.Of(row).text;
  if (column.display == sheet::DisplayRule::kAtMost4) {
    return sheet::Displayed(column.Of(row).text, sheet::DisplayRule::kFixed4);
  }
  return column.Shown(row);
}

// The cell of `column` on the line of `sense` of the governing line `g`; `entry` is the entry
// that governs and `row` its row, absent when no entry has that sign.
std::string CellOf(ZonesColumn column, const sheet::ZoneSummary& s, const sheet::GoverningLine& g,
                   c12::LoadCase sense, const sheet::SummaryEntry* entry, const sheet::Row* row,
                   bool rounded) {
  switch (column) {
    case ZonesColumn::kPart:
      return sheet::GoverningLabel(s, g);
    case ZonesColumn::kElement:
      return sheet::ElementLabel(s, g.element, g.member);
    case ZonesColumn::kGoverns:
      return sheet::LoadCaseLabel(sense);
    default:
      break;
  }
  if (entry == nullptr || row == nullptr) {
    return column == ZonesColumn::kWk || column == ZonesColumn::kWd ? "—" : "";
  }
  const sheet::SummaryCase& e = s.CaseOf(*entry);
  switch (column) {
    case ZonesColumn::kWk:
      return LoadText(sheet::columns::kWk, *row, rounded);
    case ZonesColumn::kWd:
      return LoadText(sheet::columns::kWd, *row, rounded);
    case ZonesColumn::kDirection:
      return sheet::DirectionLabel(s, e.direction);
    case ZonesColumn::kZone:
      return sheet::ZoneName(e.zone);
    case ZonesColumn::kRoof:
      return e.roofWind ? sheet::RoofWindLabel(*e.roofWind) : "";
    case ZonesColumn::kCase:
      return sheet::LoadCaseLabel(e.loadCase);
    case ZonesColumn::kZ:
      return row->values.z.text;
    default:
      break;
  }
  return {};
}

// What names a line of the Zones table across results: its part, façade or roof zone, element
// and the sign that governs.
struct LineKey {
  std::optional<sheet::Part> part;
  std::optional<c12::Facade> facade;
  std::optional<c12::Zone> zone;
  sheet::Element element = sheet::Element::kPanel;
  std::size_t member = 0;
  c12::LoadCase sense = c12::LoadCase::kPressure;
  bool operator==(const LineKey& o) const {
    return part == o.part && facade == o.facade && zone == o.zone && element == o.element &&
           member == o.member && sense == o.sense;
  }
};

QString Cleaned(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

struct ResultsView::Members {
  QLabel* banner = nullptr;
  QTabWidget* tabs = nullptr;
  TextTableModel* zonesModel = nullptr;
  QTableView* zonesView = nullptr;
  QLabel* zonesNote = nullptr;
  QLabel* heightsCaption = nullptr;
  HeightsModel* heightsModel = nullptr;
  QTableView* heightsView = nullptr;
  QScrollArea* pictures = nullptr;
  int zonesTab = 0, heightsTab = 0, picturesTab = 0;
  // The pictures are drawn when their tab is shown: parsing every drawing at each keystroke
  // would cost more than the calculation itself.
  bool picturesStale = false;
  // Likewise the Heights table of a zone chosen while its tab is hidden: made when it is shown
  // (`heightsLine`, the Zones line whose heights it shows).
  bool heightsStale = false;
  int heightsLine = -1;
  // The Zones line whose heights are shown, by its part, element and sign: kept across edits, so
  // the Heights tab stays on the zone the user chose.
  std::optional<LineKey> chosenLine;

  sheet::Sheet sheet;
  bool sheetShown = false;  // the sheet is the one of the results shown
  // The summary's entry each line of the Zones table stands for, and what names the line.
  std::vector<std::optional<std::size_t>> lineEntries;
  std::vector<LineKey> lineKeys;
  // The Zones columns' widths on NeededWidth's sample building, and the fonts and metrics they
  // were measured in: the window asks for the whole table and for the part up to wd, and each
  // text is measured once.
  std::vector<int> sampleWidths;
  QString sampleMeasuredIn;

  void ShowBanner(const QString& text) {
    banner->setText(text);
    banner->setVisible(!text.isEmpty());
  }
  void ShowZones();
  // Chooses the Zones line whose heights the Heights tab shows, shown at once or when the tab is.
  void ShowHeightsOfLine(int line);
  void ShowHeights();
  void ShowPictures();
  void ShowNoZones(const QString& note);
  // Empties every table and picture: no number of earlier inputs stays in sight.
  void Clear();
  QTableView* CurrentTable() const;
};

void ResultsView::Members::Clear() {
  {
    const QSignalBlocker quiet(zonesView->selectionModel());
    zonesModel->SetTable({});
    zonesView->clearSpans();
  }
  lineEntries.clear();
  lineKeys.clear();
  heightsModel->Clear();
  heightsView->clearSpans();
  heightsCaption->clear();
  heightsStale = false;
  pictures->setWidget(new QWidget);
  picturesStale = false;
}

QTableView* ResultsView::Members::CurrentTable() const {
  if (tabs->currentIndex() == zonesTab && zonesView->isVisibleTo(tabs)) return zonesView;
  if (tabs->currentIndex() == heightsTab) return heightsView;
  return nullptr;
}

void ResultsView::Members::ShowZones() {
  const sheet::ZoneSummary& s = *sheet.summary;
  std::set<std::size_t> building;  // entries that govern the whole building
  // The table's lines as the sheet writes them (each governing line's pressure, then its
  // suction), each with its entry and where it goes in the view.
  struct Source {
    const sheet::GoverningLine* line;
    c12::LoadCase sense;
    std::optional<std::size_t> entry;
    int rank;
  };
  std::vector<Source> sources;
  for (const sheet::GoverningLine& g : s.governing) {
    for (const c12::LoadCase sense : {c12::LoadCase::kPressure, c12::LoadCase::kSuction}) {
      const std::optional<std::size_t>& index =
          sense == c12::LoadCase::kPressure ? g.pressure : g.suction;
      sources.push_back({&g, sense, index, GoverningRank(g)});
      if (!g.part && index) building.insert(*index);
    }
  }
  std::stable_sort(sources.begin(), sources.end(),
                   [](const Source& a, const Source& b) { return a.rank < b.rank; });
  TextTable table;
  std::vector<std::size_t> loadColumns;  // wk and wd, coloured by their sign
  for (const ZonesColumn column : kZonesColumns) {
    if (column == ZonesColumn::kWk || column == ZonesColumn::kWd) {
      loadColumns.push_back(static_cast<std::size_t>(table.headings.size()));
    }
    table.headings << Q(HeadingOf(column));
    table.numeric.push_back(IsNumeric(column));
  }
  table.markText = Q(sheet::_("governs the whole building"));
  lineEntries.clear();
  lineKeys.clear();
  table.lines.reserve(sources.size());
  // The rows of the entries that govern, each written once: an entry may govern a façade and
  // the whole building. Each direction's title once.
  std::map<std::size_t, sheet::Row> rows;
  std::map<c12::WindDirection, QString> titles;
  for (const c12::DirectionZones& d : s.zones.directions) {
    titles.emplace(d.direction, Q(sheet::DirectionTitle(s, d)));
  }
  for (const Source& source : sources) {
    const sheet::GoverningLine& g = *source.line;
    lineEntries.push_back(source.entry);
    lineKeys.push_back({g.part, g.facade, g.zone, g.element, g.member, source.sense});
    const sheet::SummaryEntry* entry = source.entry ? &s.entries[*source.entry] : nullptr;
    const sheet::Row* row = nullptr;
    if (entry != nullptr) {
      auto [at, added] = rows.try_emplace(*source.entry);
      if (added) at->second = s.RowOf(*entry);
      row = &at->second;
    }
    TextTable::Line line;
    line.shown.reserve(std::size(kZonesColumns));
    line.full.reserve(std::size(kZonesColumns));
    for (const ZonesColumn column : kZonesColumns) {
      line.shown.push_back(Q(CellOf(column, s, g, source.sense, entry, row, true)));
      line.full.push_back(Q(CellOf(column, s, g, source.sense, entry, row, false)));
    }
    if (entry != nullptr) {
      const Sign sign = SignOf(row->values.wk.number);
      line.signs.assign(line.shown.size(), Sign::kNone);
      for (std::size_t c : loadColumns) line.signs[c] = sign;
      line.marked = building.count(*source.entry) > 0;
      const auto title = titles.find(s.CaseOf(*entry).direction);
      if (title != titles.end()) line.toolTip = title->second;
    }
    table.lines.push_back(std::move(line));
  }
  zonesModel->SetTable(std::move(table));
  SpanErrors(zonesView, *zonesModel);
  SizeColumnsNow(zonesView);
  zonesNote->hide();
  zonesView->show();

  // The heights of the first line that governs the building, else of the first with a value.
  int first = -1;
  for (std::size_t i = 0; i < lineEntries.size() && first < 0; ++i) {
    if (lineEntries[i] && building.count(*lineEntries[i])) first = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < lineEntries.size() && first < 0; ++i) {
    if (lineEntries[i]) first = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < lineEntries.size() && chosenLine; ++i) {
    if (lineEntries[i] && lineKeys[i] == *chosenLine) {
      first = static_cast<int>(i);
      break;
    }
  }
  {
    // The line whose heights are shown is current, not selected: Copy gives the whole table
    // until the user selects cells.
    QItemSelectionModel* selection = zonesView->selectionModel();
    const QSignalBlocker quiet(selection);
    selection->clearSelection();
    selection->setCurrentIndex(first >= 0 ? zonesModel->index(first, 0) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
  }
  ShowHeightsOfLine(first);
}

void ResultsView::Members::ShowHeightsOfLine(int line) {
  if (!sheet.summary) return;
  heightsLine = line;
  if (line >= 0 && static_cast<std::size_t>(line) < lineEntries.size() &&
      lineEntries[static_cast<std::size_t>(line)]) {
    chosenLine = lineKeys[static_cast<std::size_t>(line)];
  }
  heightsStale = true;
  if (tabs->currentIndex() == heightsTab) ShowHeights();
}

void ResultsView::Members::ShowHeights() {
  heightsStale = false;
  if (!sheet.summary) return;
  const sheet::ZoneSummary& s = *sheet.summary;
  const int line = heightsLine;
  std::vector<std::size_t> rows;
  if (line >= 0 && static_cast<std::size_t>(line) < lineEntries.size() &&
      lineEntries[static_cast<std::size_t>(line)]) {
    const sheet::SummaryCase& chosen =
        s.CaseOf(s.entries[*lineEntries[static_cast<std::size_t>(line)]]);
    // The cases of the same zone are the entries' runs: each case is compared once.
    std::vector<bool> same(s.cases.size());
    for (std::size_t c = 0; c < s.cases.size(); ++c) same[c] = SameZoneCase(s.cases[c], chosen);
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
      if (same[s.entries[i].ofCase]) rows.push_back(i);
    }
    heightsCaption->setText(ZoneCaseTitle(*sheet.summary, chosen));
  } else {
    heightsCaption->setText(Q(sheet::_("Choose a zone with a value in the Zones tab.")));
  }
  heightsModel->SetEntries(sheet::ColumnsOf(sheet::Code::k2012), s, rows);
  SpanErrors(heightsView, *heightsModel);
  SizeColumnsNow(heightsView);
}

void ResultsView::Members::ShowNoZones(const QString& note) {
  lineEntries.clear();
  lineKeys.clear();
  zonesModel->SetTable({});
  zonesView->hide();
  zonesNote->setText(note);
  zonesNote->show();
}

void ResultsView::Members::ShowPictures() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  // A picture without a caption is named by its section, for screen readers.
  auto addSvg = [&](const std::string& svg, const std::string& caption, const char* section) {
    auto* picture = new QSvgWidget(content);
    picture->load(QByteArray::fromStdString(svg));
    picture->setFixedSize(picture->renderer()->defaultSize());
    picture->setAccessibleName(Q(caption.empty() ? std::string(sheet::_(section)) : caption));
    layout->addWidget(picture);
    if (!caption.empty()) {
      auto* label = new QLabel(Q(caption), content);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
  };
  auto addTitle = [&](const std::string& title) {
    auto* label = new QLabel(Q(title), content);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
  };
  if (sheet.summary) {
    const sheet::ZoneFigures figures = sheet::ZoneSummaryFigures(*sheet.summary);
    // As the report has them: the key plan, then each direction's drawings with their legend.
    addSvg(figures.keyPlan.svg, figures.keyPlan.caption, N_("Zones of the building"));
    for (const sheet::ZoneFigures::Direction& direction : figures.directions) {
      addTitle(direction.title);
      for (const sheet::Figure& face : direction.faces)
        addSvg(face.svg, face.caption, N_("Zones of the building"));
      addSvg(figures.legend.svg, figures.legend.caption, N_("Zones of the building"));
    }
    addTitle(sheet::_("Plots"));
    for (const sheet::Figure& plot : figures.plots) addSvg(plot.svg, plot.caption, N_("Plots"));
  } else {
    for (const sheet::Figure& plot : sheet::HeightPlots(sheet))
      addSvg(plot.svg, plot.caption, N_("Plots"));
  }
  layout->addStretch(1);
  pictures->setWidget(content);  // the previous pictures go with their widget
  picturesStale = false;
}

ResultsView::ResultsView(QWidget* parent) : QWidget(parent), members_(new Members) {
  Members& p = *members_;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  p.banner = new QLabel(this);
  p.banner->setObjectName(QStringLiteral("resultsBanner"));
  p.banner->setTextFormat(Qt::PlainText);
  p.banner->setWordWrap(true);
  p.banner->hide();
  layout->addWidget(p.banner);
  p.tabs = new QTabWidget(this);
  layout->addWidget(p.tabs, 1);

  auto* zones = new QWidget(p.tabs);
  auto* zonesLayout = new QVBoxLayout(zones);
  // The table to the page's edges: on a narrow screen every pixel goes to its columns.
  zonesLayout->setContentsMargins(0, 0, 0, 0);
  p.zonesModel = new TextTableModel(this);
  p.zonesView = NewTable(zones, p.zonesModel);
  p.zonesView->setObjectName(QStringLiteral("zonesTable"));
  p.zonesView->setAccessibleName(Q(sheet::_("Governing values over the four wind directions")));
  p.zonesNote = new QLabel(zones);
  p.zonesNote->setTextFormat(Qt::PlainText);
  p.zonesNote->setWordWrap(true);
  p.zonesNote->hide();
  zonesLayout->addWidget(p.zonesView, 1);
  zonesLayout->addWidget(p.zonesNote);
  p.zonesTab = p.tabs->addTab(zones, Q(sheet::_("Zones")));

  auto* heights = new QWidget(p.tabs);
  auto* heightsLayout = new QVBoxLayout(heights);
  heightsLayout->setContentsMargins(0, 0, 0, 0);
  p.heightsCaption = new QLabel(heights);
  p.heightsCaption->setTextFormat(Qt::PlainText);
  p.heightsCaption->setWordWrap(true);
  p.heightsModel = new HeightsModel(this);
  p.heightsView = NewTable(heights, p.heightsModel);
  p.heightsView->setObjectName(QStringLiteral("heightsTable"));
  p.heightsView->setAccessibleName(Q(sheet::_("Values over height")));
  heightsLayout->addWidget(p.heightsCaption);
  heightsLayout->addWidget(p.heightsView, 1);
  p.heightsTab = p.tabs->addTab(heights, Q(sheet::_("Heights")));

  p.pictures = new QScrollArea(p.tabs);
  p.pictures->setObjectName(QStringLiteral("picturesArea"));
  p.pictures->setWidgetResizable(false);
  p.pictures->setWidget(new QWidget);
  p.picturesTab = p.tabs->addTab(p.pictures, Q(sheet::_("Pictures")));

  connect(p.tabs, &QTabWidget::currentChanged, this, [this](int index) {
    Members& m = *members_;
    if (index == m.picturesTab && m.picturesStale) m.ShowPictures();
    if (index == m.heightsTab && m.heightsStale) m.ShowHeights();
  });
  connect(p.zonesView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { members_->ShowHeightsOfLine(current.row()); });
}

ResultsView::~ResultsView() {
  delete members_;
}

void ResultsView::ShowResults(const sheet::Options& request) {
  Members& p = *members_;
  p.sheetShown = false;
  try {
    // The summary shown so far is written over: a tall building's rows take no new memory.
    std::shared_ptr<const sheet::ZoneSummary> previous = std::move(p.sheet.summary);
    p.sheet.summary = nullptr;
    p.sheet = sheet::CalculateSheet(request, std::move(previous));
  } catch (const std::exception& e) {
    // The inputs passed their checks but the building could not be laid out: no number shown
    // may look current.
    p.tabs->setEnabled(false);
    p.Clear();
    p.ShowBanner(Q(sheet::Fill(sheet::_("the results cannot be calculated: {reason}"),
                               {{"reason", e.what()}})));
    return;
  }
  p.sheetShown = true;
  const bool code2001 = p.sheet.inputs.code == sheet::Code::k2001;
  QString banner;
  if (code2001) {
    banner = Q(sheet::Fill(
        sheet::_("{label}: {value}"),
        {{"label", sheet::CodeTitle(p.sheet.inputs.code)}, {"value", sheet::SupersededText()}}));
    banner +=
        QLatin1Char('\n') + Q(sheet::_("Zones and pictures are given by the 2012 code only."));
  }
  p.ShowBanner(banner);

  if (p.sheet.summary) {
    p.ShowZones();
  } else {
    p.ShowNoZones(code2001
                      ? Q(sheet::_("Zones and pictures are given by the 2012 code only."))
                      : Q(sheet::_("The zones are calculated for a building of given height, width "
                                   "and depth.")));
    p.heightsStale = false;
    p.heightsCaption->setText(Q(sheet::CodeTitle(p.sheet.inputs.code)));
    p.heightsModel->SetRows(p.sheet.columns, p.sheet.rows);
    SpanErrors(p.heightsView, *p.heightsModel);
    SizeColumnsNow(p.heightsView);
  }
  if (code2001) {
    p.pictures->setWidget(new QWidget);
    p.picturesStale = false;
  } else if (p.tabs->currentIndex() == p.picturesTab) {
    p.ShowPictures();
  } else {
    p.picturesStale = true;
  }

  const QString onlyIn2012 =
      code2001 ? Q(sheet::_("Zones and pictures are given by the 2012 code only.")) : QString();
  p.tabs->setTabEnabled(p.zonesTab, p.sheet.summary != nullptr);
  p.tabs->setTabToolTip(p.zonesTab, onlyIn2012);
  p.tabs->setTabEnabled(p.picturesTab, !code2001);
  p.tabs->setTabToolTip(p.picturesTab, onlyIn2012);
  if (!p.tabs->isTabEnabled(p.tabs->currentIndex())) p.tabs->setCurrentIndex(p.heightsTab);
  p.tabs->setEnabled(true);
}

void ResultsView::ShowIncomplete(const QString& reason) {
  members_->sheetShown = false;
  members_->tabs->setEnabled(false);
  members_->Clear();
  members_->ShowBanner(
      Q(sheet::Fill(sheet::_("inputs incomplete: {reason}"), {{"reason", reason.toStdString()}})));
}

const sheet::Sheet* ResultsView::CurrentSheet() const {
  return members_->sheetShown ? &members_->sheet : nullptr;
}

int ResultsView::NeededWidth(bool upToWd) const {
  Members& p = *members_;
  // Measured on a building with every kind of line (roof zones, members), as the report rounds
  // it: the first size of the window is set before any inputs are given.
  // Whole numbers only: they read the same under either decimal separator.
  static const sheet::Sheet sample = []() -> sheet::Sheet {
    try {
      return sheet::CalculateSheet(sheet::ParseArguments(
          {"--category", "B", "--w0", "1", "--zones", "--building-height", "60", "--width", "40",
           "--depth", "30", "--member-area", "6", "--roof", "gable", "--slope", "20"}));
    } catch (const std::exception&) {
      // Not expected; the window then opens at the size its other parts need.
    }
    return {};
  }();
  QFont boldFont = p.zonesView->font();
  boldFont.setBold(true);
  const QFont headerFont = p.zonesView->horizontalHeader()->font();
  const int margin = 2 * (p.zonesView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  const int mark = p.zonesView->iconSize().width();
  const QString measuredIn = boldFont.key() + QLatin1Char('|') + headerFont.key() +
                             QLatin1Char('|') + QString::number(margin) + QLatin1Char('|') +
                             QString::number(mark);
  if (p.sampleMeasuredIn != measuredIn) {
    p.sampleWidths.clear();
    const QFontMetrics bold(boldFont);
    const QFontMetrics header(headerFont);
    // Many cells repeat (a case, a direction, a zone's name): each text is shaped once.
    QHash<QString, int> boldWidths;
    const auto boldWidth = [&](const QString& text) {
      auto known = boldWidths.constFind(text);
      if (known == boldWidths.cend()) known = boldWidths.insert(text, bold.horizontalAdvance(text));
      return *known;
    };
    // Each governing entry's row written once, read by every column.
    struct Cell {
      const sheet::GoverningLine* line;
      c12::LoadCase sense;
      const sheet::SummaryEntry* entry;
      std::optional<sheet::Row> row;
    };
    std::vector<Cell> cells;
    if (sample.summary) {
      const sheet::ZoneSummary& s = *sample.summary;
      for (const sheet::GoverningLine& g : s.governing) {
        for (const c12::LoadCase sense : {c12::LoadCase::kPressure, c12::LoadCase::kSuction}) {
          const std::optional<std::size_t>& index =
              sense == c12::LoadCase::kPressure ? g.pressure : g.suction;
          const sheet::SummaryEntry* entry = index ? &s.entries[*index] : nullptr;
          cells.push_back(
              {&g, sense, entry,
               entry != nullptr ? std::optional<sheet::Row>(s.RowOf(*entry)) : std::nullopt});
        }
      }
    }
    for (const ZonesColumn c : kZonesColumns) {
      if (!sample.summary) break;
      const sheet::ZoneSummary& s = *sample.summary;
      int column = 0;
      for (const QString& part : Q(HeadingOf(c)).split(QLatin1String(" ("))) {
        column = std::max(column, header.horizontalAdvance(part + QLatin1Char(')')) + 4 * margin);
      }
      for (const Cell& cell : cells) {
        const sheet::Row* row = cell.row ? &*cell.row : nullptr;
        column = std::max(
            column,
            boldWidth(Q(CellOf(c, s, *cell.line, cell.sense, cell.entry, row, true))) + 2 * margin);
      }
      // The mark of the lines that govern the whole building.
      if (p.sampleWidths.empty()) column += mark + 2 * margin;
      p.sampleWidths.push_back(column);
    }
    p.sampleMeasuredIn = measuredIn;
  }
  int width = 0;
  for (std::size_t i = 0; i < p.sampleWidths.size(); ++i) {
    width += p.sampleWidths[i];
    if (upToWd && kZonesColumns[i] == ZonesColumn::kWd) break;
  }
  const QMargins page = p.zonesView->parentWidget()->layout()->contentsMargins();
  const int frames = 2 * p.zonesView->frameWidth() +
                     2 * p.tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return width + page.left() + page.right() + frames +
         p.zonesView->verticalScrollBar()->sizeHint().width();
}

bool ResultsView::FocusResults() {
  Members& p = *members_;
  if (!p.tabs->isEnabled()) return false;
  QWidget* target = p.CurrentTable();
  if (target == nullptr) target = p.tabs->currentWidget();
  if (target == nullptr || !target->isEnabled()) return false;
  target->setFocus(Qt::ShortcutFocusReason);
  return target->hasFocus() || target->isAncestorOf(QApplication::focusWidget());
}

void ResultsView::StepTab(int step) {
  QTabWidget& tabs = *members_->tabs;
  if (!tabs.isEnabled() || tabs.count() == 0) return;
  int index = tabs.currentIndex();
  for (int i = 0; i < tabs.count(); ++i) {
    index = (index + step + tabs.count()) % tabs.count();
    if (tabs.isTabEnabled(index)) break;
  }
  const bool focusInside = isAncestorOf(QApplication::focusWidget());
  tabs.setCurrentIndex(index);
  // Focus follows into the tab shown, so that the arrows move in its table at once.
  if (focusInside) FocusResults();
}

QString ResultsView::CopyText() const {
  const Members& p = *members_;
  const QTableView* view = p.CurrentTable();
  if (view == nullptr) return {};
  const QAbstractItemModel& model = *view->model();
  int top = 0, left = 0, bottom = model.rowCount() - 1, right = model.columnCount() - 1;
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  if (!selected.isEmpty()) {
    top = left = std::numeric_limits<int>::max();
    bottom = right = -1;
    for (const QModelIndex& index : selected) {
      top = std::min(top, index.row());
      bottom = std::max(bottom, index.row());
      left = std::min(left, index.column());
      right = std::max(right, index.column());
    }
  }
  QString text;
  auto addLine = [&text](const QStringList& fields) {
    text += fields.join(QLatin1Char('\t'));
    text += QLatin1Char('\n');
  };
  QStringList fields;
  for (int column = left; column <= right; ++column) {
    fields << Cleaned(model.headerData(column, Qt::Horizontal).toString());
  }
  addLine(fields);
  for (int row = top; row <= bottom; ++row) {
    fields.clear();
    for (int column = left; column <= right; ++column) {
      const QModelIndex index = model.index(row, column);
      const bool wanted = selected.isEmpty() || view->selectionModel()->isSelected(index);
      fields << (wanted ? Cleaned(index.data(Qt::UserRole).toString()) : QString());
    }
    addLine(fields);
  }
  return text;
}

}  // namespace design
