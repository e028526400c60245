// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's answer to one edit, beside a repaint of the same tables with nothing
// changed, for a building with 100 wall heights (or as many as --heights says, spread evenly up
// to its 100 m). The window is shown (offscreen unless
// QT_QPA_PLATFORM says otherwise) with the table under test in its tab:
//   edit     w0's text set, events processed until the table's model was reset and the table
//            painted again (the recalculation, the results, the layout and the paint);
//   repaint  the same table, its header and frame marked for repainting, events processed until
//            it was painted.
// Rounds of each are interleaved and alternate which goes first; the median of the rounds is
// shown with the spread, in wall time and in this thread's CPU time, and the ratio beside the goal
// (edit at most 2 × repaint). Not a test: nothing depends on the times. Exit status 2 when what
// is measured is not what it should be (not the heights asked for, an edit that changes nothing,
// a table never painted).
//   design_edit_bench [--rounds N] [--per-round N] [--heights N] [Qt options]
#include <time.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/input/project_file.h"
#include "ui/design/design_window.h"
#include "ui/design/input_form.h"
#include "ui/design/language.h"
#include "ui/design/results/results_view.h"

namespace {

constexpr int kDefaultHeights = 100;
constexpr int kMaxHeights = 100000;
constexpr double kBuildingHeight = 100.0;  // m
constexpr double kGoal = 2.0;
// Two basic wind pressures the edits alternate between, so that every edit changes every load.
const char* const kW0Texts[] = {"0.45", "0.50"};
// The longest a table may take to be painted before the bench gives up on it.
constexpr qint64 kPaintTimeoutMs = 10000;

// The i-th of `count` heights spread evenly up to the building's height, as a decimal text:
// 1 … 100 for 100 heights, 0.1 … 100 for 1,000.
std::string HeightText(int i, int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", kBuildingHeight * i / count);
  std::string z = text;
  while (z.back() == '0') z.pop_back();
  if (z.back() == '.') z.pop_back();
  return z;
}

// A building of the code in force, 100 m high, with `count` wall heights up to its top.
sheet::ProjectInputs BuildingWithHeights(int count) {
  sheet::ProjectInputs inputs;
  inputs.Set("category", "C");
  inputs.Set("w0", kW0Texts[0]);
  inputs.Set("building-height", "100");
  inputs.Set("width", "40");
  inputs.Set("depth", "30");
  std::string heights;
  for (int i = 1; i <= count; ++i) heights += (i > 1 ? ";" : "") + HeightText(i, count);
  inputs.heights.push_back(heights);
  return inputs;
}

double ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Counts the paints of a table's cells after its model was last reset.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QTableView* table) : table_(table) {
    table->viewport()->installEventFilter(this);
    connect(table->model(), &QAbstractItemModel::modelReset, this, [this] {
      reset_ = true;
      paints_ = 0;
    });
  }

  void Clear() {
    reset_ = false;
    paints_ = 0;
  }
  bool WasReset() const { return reset_; }
  int Paints() const { return paints_; }
  QTableView* Table() const { return table_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == table_->viewport()) ++paints_;
    return false;
  }

 private:
  QTableView* table_;
  bool reset_ = false;
  int paints_ = 0;
};

// Processes events until `done`; false after kPaintTimeoutMs.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > kPaintTimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

struct Sample {
  double wallNs = 0;
  double cpuNs = 0;
};

struct Series {
  std::vector<Sample> rounds;  // the mean of one round's repetitions each
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> WallMicroseconds(const Series& series) {
  std::vector<double> values;
  for (const Sample& s : series.rounds) values.push_back(s.wallNs / 1e3);
  return values;
}

std::vector<double> CpuMicroseconds(const Series& series) {
  std::vector<double> values;
  for (const Sample& s : series.rounds) values.push_back(s.cpuNs / 1e3);
  return values;
}

class Bench {
 public:
  Bench(design::DesignWindow& window, PaintWatch& watch) : watch_(watch) {
    w0_ = qobject_cast<QLineEdit*>(window.Form()->Editor(QStringLiteral("w0")));
  }

  bool Ready() const { return w0_ != nullptr; }

  // One edit of w0, until its results are painted.
  bool Edit() {
    // The other text than the field holds: the same text again would change nothing.
    const QString other =
        QString::fromLatin1(w0_->text() == QLatin1String(kW0Texts[0]) ? kW0Texts[1] : kW0Texts[0]);
    watch_.Clear();
    w0_->setText(other);
    return ProcessEventsUntil([this] { return watch_.WasReset() && watch_.Paints() > 0; });
  }

  // The same table painted again, nothing changed.
  bool Repaint() {
    watch_.Clear();
    QTableView* table = watch_.Table();
    table->update();
    table->viewport()->update();
    table->horizontalHeader()->viewport()->update();
    return ProcessEventsUntil([this] { return watch_.Paints() > 0; });
  }

  // `count` repetitions of `step`, their mean time; false if one failed.
  bool Time(bool (Bench::*step)(), int count, Sample& mean) {
    QElapsedTimer wall;
    const double cpu = ThreadCpuNs();
    wall.start();
    for (int i = 0; i < count; ++i) {
      if (!(this->*step)()) return false;
    }
    mean.wallNs = static_cast<double>(wall.nsecsElapsed()) / count;
    mean.cpuNs = (ThreadCpuNs() - cpu) / count;
    return true;
  }

 private:
  PaintWatch& watch_;
  QLineEdit* w0_ = nullptr;
};

// Every cell a table shows, for telling whether an edit changed it.
QStringList Cells(const QTableView& table) {
  const QAbstractItemModel& model = *table.model();
  QStringList cells;
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column = 0; column < model.columnCount(); ++column) {
      cells << model.data(model.index(row, column)).toString();
    }
  }
  return cells;
}

int Fail(const char* what) {
  std::fprintf(stderr, "design_edit_bench: %s\n", what);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  calc::fpu::InitEnvironment();
  // Settings and recent files in a folder of their own, gone at the end.
  QTemporaryDir home;
  if (!home.isValid()) return Fail("no temporary folder");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Morvane"));
  QApplication::setApplicationName(QStringLiteral("design_edit_bench"));
  design::UseLocaleNumbers();      // as the program does
  calc::SetDecimalSeparator('.');  // the texts typed below

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption roundsOption("rounds", "Rounds of each kind (default 15).", "N", "15");
  const QCommandLineOption perRoundOption("per-round", "Repetitions per round (default 10).", "N",
                                          "10");
  const QCommandLineOption heightsOption(
      "heights", "Wall heights of the building, spread evenly up to 100 m (default 100).", "N",
      QString::number(kDefaultHeights));
  parser.addOption(roundsOption);
  parser.addOption(perRoundOption);
  parser.addOption(heightsOption);
  parser.process(app);
  const int rounds = std::max(1, parser.value(roundsOption).toInt());
  const int perRound = std::max(1, parser.value(perRoundOption).toInt());
  bool heightsRead = false;
  const int heightCount = parser.value(heightsOption).toInt(&heightsRead);
  if (!heightsRead || heightCount < 1 || heightCount > kMaxHeights) {
    return Fail("--heights takes a whole number from 1 to 100000");
  }

  const QString project = QDir(home.path()).filePath(QStringLiteral("heights.morvane"));
  {
    const std::string text = sheet::WriteProjectFile(BuildingWithHeights(heightCount));
    QFile file(project);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
      return Fail("cannot write the project");
    }
  }

  design::DesignWindow window;
  if (!window.OpenFile(project)) return Fail("the project was refused");
  window.show();
  auto* tabs = window.Results()->findChild<QTabWidget*>();
  if (tabs == nullptr) return Fail("no tabs of results");

  struct Case {
    const char* name;
    const char* table;  // its object name
  };
  const Case cases[] = {{"Zones", "zonesTable"}, {"Heights", "heightsTable"}};
  struct Result {
    const char* name;
    int rows;
    Series edit, repaint;
  };
  std::vector<Result> results;
  for (const Case& c : cases) {
    auto* table = window.Results()->findChild<QTableView*>(QLatin1String(c.table));
    if (table == nullptr) return Fail("a table of results is missing");
    tabs->setCurrentWidget(table->parentWidget());
    PaintWatch watch(table);
    Bench bench(window, watch);
    if (!bench.Ready()) return Fail("no w0 field");
    // Warm-up, and the checks: the table repaints, and an edit changes what it shows.
    if (!bench.Repaint()) return Fail("the table was not painted");
    const QStringList before = Cells(*table);
    if (!bench.Edit()) return Fail("the table was not painted after an edit");
    if (!window.IncompleteReason().isEmpty()) {
      return Fail(("the inputs were refused: " + window.IncompleteReason().toStdString()).c_str());
    }
    if (Cells(*table) == before) return Fail("the edit changed nothing");
    Sample warm;
    if (!bench.Time(&Bench::Edit, perRound, warm) || !bench.Time(&Bench::Repaint, perRound, warm))
      return Fail("the table was not painted");

    Result result{c.name, table->model()->rowCount(), {}, {}};
    if (c.name == std::string("Heights") && result.rows != heightCount)
      return Fail("the Heights table does not show the heights asked for");
    for (int r = 0; r < rounds; ++r) {
      Sample edit, repaint;
      const bool editFirst = r % 2 == 0;
      const bool ok = editFirst ? bench.Time(&Bench::Edit, perRound, edit) &&
                                      bench.Time(&Bench::Repaint, perRound, repaint)
                                : bench.Time(&Bench::Repaint, perRound, repaint) &&
                                      bench.Time(&Bench::Edit, perRound, edit);
      if (!ok) return Fail("the table was not painted");
      result.edit.rounds.push_back(edit);
      result.repaint.rounds.push_back(repaint);
    }
    results.push_back(std::move(result));
  }
  std::printf("%d rounds of %d repetitions each, interleaved; building with %d wall heights\n",
              rounds, perRound, heightCount);
  std::printf("%-8s %5s %-8s %10s %17s %10s\n", "table", "rows", "step", "wall us", "min..max",
              "CPU us");
  for (const Result& r : results) {
    for (const Series* series : {&r.edit, &r.repaint}) {
      const std::vector<double> wall = WallMicroseconds(*series);
      const auto [least, most] = std::minmax_element(wall.begin(), wall.end());
      const std::string spread =
          std::to_string(std::lround(*least)) + ".." + std::to_string(std::lround(*most));
      std::printf("%-8s %5d %-8s %10.0f %17s %10.0f\n", r.name, r.rows,
                  series == &r.edit ? "edit" : "repaint", Median(wall), spread.c_str(),
                  Median(CpuMicroseconds(*series)));
    }
  }
  for (const Result& r : results) {
    const double wallRatio = Median(WallMicroseconds(r.edit)) / Median(WallMicroseconds(r.repaint));
    const double cpuRatio = Median(CpuMicroseconds(r.edit)) / Median(CpuMicroseconds(r.repaint));
    std::printf("ratio    %-8s edit / repaint %.2f wall, %.2f CPU (goal <= %.1f): %s\n", r.name,
                wallRatio, cpuRatio, kGoal, wallRatio <= kGoal ? "met" : "MISSED");
  }
  return 0;
}
