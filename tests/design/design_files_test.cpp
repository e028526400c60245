// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's files: every input saved and opened again, files it cannot read refused
// with their message and nothing changed, the unsaved-changes question, whole-or-nothing saves,
// recent files, and exports equal to morvane-sheet's.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "design_test_support.h"
#include "sheet/input/project_file.h"
#include "sheet/model/sheet.h"
#include "sheet/output/write.h"
#include "tests/shell/modal_helper.h"

using design::DesignWindow;
using design_test::SetFields;
using design_test::Settle;

namespace {

// Every input of the code in force, each away from its default.
const QStringList kEveryInput = {"category=D",
                                 "w0=0.55",
                                 "terrain-kind=peak",
                                 "hill-height=45.5",
                                 "hill-slope=0.25",
                                 "building-height=80",
                                 "width=42.5",
                                 "depth=18",
                                 "roof=gable",
                                 "slope=22.5",
                                 "internal-kind=opening",
                                 "opening=0.35",
                                 "opening-at=B2",
                                 "opening-from=12.5",
                                 "facade-names=Ⓐ轴,①轴,Ⓕ轴,⑧轴",
                                 "member-area=4.5;12",
                                 "curtain-wall=true",
                                 "gamma=1.4",
                                 "height=10;20.5;40:80:20",
                                 "project=Tower 1",
                                 "location=Pudong, Shanghai",
                                 "designer=李工",
                                 "checker=Wang",
                                 "approver=Zhao",
                                 "report-date=2024-03-01"};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The text of every field, to see that nothing changed.
QStringList FieldTexts(const DesignWindow& window) {
  QStringList texts;
  for (QWidget* editor : window.Form()->Editors()) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) texts << edit->text();
    if (auto* box = qobject_cast<QComboBox*>(editor)) texts << box->currentText();
    if (auto* check = qobject_cast<QAbstractButton*>(editor)) {
      texts << (check->isChecked() ? "on" : "off");
    }
  }
  return texts;
}

// Answers the next message box with `button`, keeping its text.
void Answer(QMessageBox::StandardButton button, QString* text = nullptr,
            QMessageBox::StandardButtons* offered = nullptr) {
  shell_test::OnModal([=](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      modal->close();
      return;
    }
    if (text != nullptr) *text = box->text();
    if (offered != nullptr) *offered = box->standardButtons();
    box->button(button)->click();
  });
}

// Answers the next message box with `button`, keeping its text and its informative text.
void AnswerWithDetails(QMessageBox::StandardButton button, QString* text, QString* details) {
  shell_test::OnModal([=](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      modal->close();
      return;
    }
    *text = box->text();
    *details = box->informativeText();
    box->button(button)->click();
  });
}

}  // namespace

class DesignFilesTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { design_test::IsolateSettings(); }

 private slots:
  void initTestCase() {
    calc::fpu::InitEnvironment();
    QCoreApplication::setOrganizationName("Morvane");
    QCoreApplication::setApplicationName("morvane-design-test");
    QVERIFY(folder_.isValid());
  }

  void init() {
    calc::SetDecimalSeparator('.');
    QSettings().clear();
  }

  void everyInputComesBackFromItsFile_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<char>("separator");
    QTest::newRow("code in force") << kEveryInput << '.';
    QTest::newRow("constant eta, internal pressure given") << QStringList{"category=A",
                                                                          "w0=0.3",
                                                                          "terrain-kind=eta",
                                                                          "terrain=1.15",
                                                                          "building-height=20",
                                                                          "width=10",
                                                                          "depth=10",
                                                                          "roof=mono",
                                                                          "slope=5",
                                                                          "internal-kind=number",
                                                                          "internal=-0.15"}
                                                           << '.';
    QTest::newRow("no internal pressure")
        << QStringList{"category=B", "w0=0.35",  "building-height=24",
                       "width=12",   "depth=60", "internal-kind=none"}
        << '.';
    QTest::newRow("2001 code") << QStringList{"code=2001",        "category=C",
                                              "w0=0.4",           "shape=projecting",
                                              "height=10:100:10", "project=Old tower"}
                               << '.';
    QTest::newRow("comma as decimal separator")
        << QStringList{"category=C",     "w0=0,45",  "building-height=60,5", "width=40", "depth=30",
                       "height=10;20,5", "gamma=1,4"}
        << ',';
  }

  void everyInputComesBackFromItsFile() {
    QFETCH(QStringList, fields);
    QFETCH(char, separator);
    calc::SetDecimalSeparator(separator);
    const QString path = folder_.filePath("round trip.morvane");
    QStringList texts;
    sheet::ProjectInputs inputs;
    {
      DesignWindow window;
      SetFields(window, fields);
      QVERIFY(window.isWindowModified());
      QVERIFY(window.SaveFile(path));
      QVERIFY(!window.isWindowModified());
      QCOMPARE(window.windowTitle(), QString("round trip.morvane[*] — Morvane Design"));
      texts = FieldTexts(window);
      inputs = window.Form()->Inputs();
    }
    // The file holds canonical texts whatever the separator.
    const sheet::ProjectInputs file = sheet::ReadProjectFile(ReadAll(path).toStdString());
    QVERIFY(file == inputs);
    for (const auto& [key, value] : file.values) {
      // Texts keep their commas: the location, the façades' names.
      QVERIFY2(value.find(',') == std::string::npos || key == "location" || key == "facade-names",
               (key + " = " + value).c_str());
    }
    // morvane-sheet computes the same sheet from the file.
    {
      DesignWindow window;
      QVERIFY(window.OpenFile(path));
      QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
      std::ostringstream shown;
      sheet::WriteSheet(shown, sheet::CalculateSheet(*window.Request()), sheet::Format::kText);
      int status = -1;
      const std::string sheetOutput =
          design_test::SheetOutput({"--input=" + path.toStdString()}, &status);
      QCOMPARE(status, 0);
      QCOMPARE(QString::fromStdString(sheetOutput), QString::fromStdString(shown.str()));
    }
    DesignWindow again;
    QVERIFY(again.OpenFile(path));
    QCOMPARE(FieldTexts(again), texts);
    QVERIFY(again.Form()->Inputs() == inputs);
    QVERIFY(!again.isWindowModified());
    QCOMPARE(again.FilePath(), QFileInfo(path).absoluteFilePath());
  }

  void unreadableFilesAreRefusedAndNothingChanges_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("garbled") << QByteArray("{\"format\": \"morvane-project\", \"inputs\": {");
    QTest::newRow("not JSON") << QByteArray("category=C\nw0=0.4\n");
    QTest::newRow("foreign") << QByteArray(
        "{\"format\": \"morvane-sheet\", \"schema_version\": 1, \"inputs\": {}}\n");
    QTest::newRow("newer") << QByteArray(
        "{\"format\": \"morvane-project\", \"schema_version\": 99, \"inputs\": {\"w0\": "
        "\"0.4\"}, \"heights\": []}\n");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("a number beyond the doubles") << QByteArray("[1e400]");
    QTest::newRow("nested under format")
        << "{\"format\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    QTest::newRow("a name longer than its field")
        << "{\"format\": \"morvane-project\", \"schema_version\": 1, \"inputs\": {\"project\": \"" +
               QByteArray(40000, 'p') + "\"}}";
  }

  void aPipeWithoutAWriterIsRefusedAtOnce() {
    const QString fifo = folder_.filePath("pipe.morvane");
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    DesignWindow window;
    QString shown;
    Answer(QMessageBox::Ok, &shown);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!window.OpenFile(fifo));
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY2(shown.contains("nothing came to read"), qPrintable(shown));
    QVERIFY(window.FilePath().isEmpty());
    QFile::remove(fifo);
  }

  void unreadableFilesAreRefusedAndNothingChanges() {
    QFETCH(QByteArray, content);
    const QString saved = folder_.filePath("kept.morvane");
    const QString bad = folder_.filePath("bad.morvane");
    QFile::remove(bad);
    if (!content.isEmpty()) WriteAll(bad, content);
    DesignWindow window;
    SetFields(window, {"category=B", "w0=0.5", "building-height=30", "width=20", "depth=10"});
    QVERIFY(window.SaveFile(saved));
    SetFields(window, {"w0=0.6"});  // an unsaved change, kept too
    const QStringList texts = FieldTexts(window);
    const QString title = window.windowTitle();

    QString expected;
    try {
      sheet::LoadProjectFile(bad.toStdString());
      QFAIL("the file was read");
    } catch (const sheet::ProjectFileError& e) {
      expected = QString::fromStdString(e.what());
    }
    QString shown;
    Answer(QMessageBox::Ok, &shown);
    QVERIFY(!window.OpenFile(bad));
    QCOMPARE(shown, expected);
    QCOMPARE(FieldTexts(window), texts);
    QCOMPARE(window.FilePath(), QFileInfo(saved).absoluteFilePath());
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.RecentFiles(), QStringList{QFileInfo(saved).absoluteFilePath()});
  }

  void unsavedChangesAreAskedAbout() {
    DesignWindow window;
    window.show();
    SetFields(window, {"category=C", "w0=0.4"});
    const QStringList texts = FieldTexts(window);
    QAction* newAction = window.findChild<QAction*>("newAction");

    // Cancel: nothing happens.
    QMessageBox::StandardButtons offered;
    Answer(QMessageBox::Cancel, nullptr, &offered);
    newAction->trigger();
    QCOMPARE(offered, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(FieldTexts(window), texts);

    // Closing asks too; Cancel keeps the window.
    Answer(QMessageBox::Cancel);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());

    // Discard: a new, empty project.
    Answer(QMessageBox::Discard);
    newAction->trigger();
    QVERIFY(FieldTexts(window) != texts);
    QVERIFY(!window.isWindowModified());
    QVERIFY(window.Form()->Inputs() == DesignWindow().Form()->Inputs());

    // Save, to the file already named: written, then the new project.
    const QString path = folder_.filePath("asked.morvane");
    SetFields(window, {"category=A", "w0=0.3"});
    QVERIFY(window.SaveFile(path));
    SetFields(window, {"w0=0.35"});
    const sheet::ProjectInputs changed = window.Form()->Inputs();
    Answer(QMessageBox::Save);
    newAction->trigger();
    QVERIFY(sheet::LoadProjectFile(path.toStdString()) == changed);
    QVERIFY(window.FilePath().isEmpty());
    QVERIFY(!window.isWindowModified());
  }

  void aFailedSaveLeavesTheFileAndTheWindowAsTheyWere() {
    const QString path = folder_.filePath("whole.morvane");
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.4"});
    QVERIFY(window.SaveFile(path));
    const QByteArray before = ReadAll(path);
    SetFields(window, {"w0=0.45"});

    const QString nowhere = folder_.filePath("no such folder/x.morvane");
    QString shown;
    Answer(QMessageBox::Ok, &shown);
    QVERIFY(!window.SaveFile(nowhere));
    QVERIFY2(shown.contains("x.morvane"), qPrintable(shown));
    QVERIFY(!QFile::exists(nowhere));
    QCOMPARE(window.FilePath(), QFileInfo(path).absoluteFilePath());
    QVERIFY(window.isWindowModified());
    QCOMPARE(ReadAll(path), before);
    // No temporary file is left beside the one kept.
    QCOMPARE(QDir(folder_.path()).entryList({"whole.morvane*"}, QDir::Files),
             QStringList{"whole.morvane"});
  }

  void recentFilesKeepTheLastEight() {
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.4"});
    QStringList paths;
    for (int i = 1; i <= 10; ++i) {
      paths.prepend(QFileInfo(folder_.filePath(QString("p%1.morvane").arg(i))).absoluteFilePath());
      QVERIFY(window.SaveFile(paths.first()));
    }
    QVERIFY(window.OpenFile(paths.at(5)));  // opened again: first once more
    QStringList expected = paths.mid(0, 8);
    expected.removeAll(paths.at(5));
    expected.prepend(paths.at(5));
    QCOMPARE(window.RecentFiles(), expected);
    QStringList listed;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
      for (QAction* a : menu->actions()) {
        if (a->data().toString().endsWith(".morvane")) listed << a->data().toString();
      }
    }
    QCOMPARE(listed, expected);
    // Another window starts with the same list and the last folder.
    DesignWindow other;
    QCOMPARE(other.RecentFiles(), expected);
    QCOMPARE(QSettings().value("lastFolder").toString(), QFileInfo(paths.at(5)).absolutePath());
  }

  void aLongRecentFilesListIsReadToItsFirstEight() {
    QStringList many;
    for (int i = 0; i < 20000; ++i) many << folder_.filePath(QString("r%1.morvane").arg(i));
    QSettings().setValue("recentFiles", many);
    DesignWindow window;
    QCOMPARE(window.RecentFiles(), many.mid(0, 8));
    int listed = 0;
    for (QAction* a : window.findChildren<QMenu*>().first()->actions()) {
      if (a->data().toString().endsWith(".morvane")) ++listed;
    }
    QCOMPARE(listed, 8);
  }

  void aFileChangedOnDiskIsNotOverwrittenUnasked() {
    const QString path = folder_.filePath("shared.morvane");
    DesignWindow first;
    SetFields(first, {"category=C", "w0=0.4"});
    QVERIFY(first.SaveFile(path));
    const QString ourTime =
        QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    DesignWindow second;
    QVERIFY(second.OpenFile(path));
    // The second window saves first; the file's time moves on by a second at least.
    QTest::qWait(1100);
    SetFields(second, {"w0=0.45", "building-height=70"});
    QVERIFY(second.SaveFile(path));
    const QByteArray theirs = ReadAll(path);
    const QString theirTime =
        QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    SetFields(first, {"w0=0.55"});

    // Cancel: their version stays, ours stays unsaved.
    QString text, details;
    AnswerWithDetails(QMessageBox::Cancel, &text, &details);
    QVERIFY(!first.SaveFile(path));
    QVERIFY2(text.contains("shared.morvane") && text.contains("changed on disk"), qPrintable(text));
    QVERIFY2(details.contains(theirTime) && details.contains(ourTime) && theirTime != ourTime,
             qPrintable(details));
    QCOMPARE(ReadAll(path), theirs);
    QVERIFY(first.isWindowModified());

    // Save: ours replaces theirs, and later saves of ours ask no more.
    AnswerWithDetails(QMessageBox::Save, &text, &details);
    QVERIFY(first.SaveFile(path));
    QCOMPARE(sheet::LoadProjectFile(path.toStdString()).Get("w0"), "0.55");
    SetFields(first, {"w0=0.6"});
    QVERIFY(first.SaveFile(path));
    QCOMPARE(sheet::LoadProjectFile(path.toStdString()).Get("w0"), "0.6");
    // A file touched with its content unchanged, or removed, is no other version.
    QFile touched(path);
    QVERIFY(touched.open(QIODevice::ReadOnly));
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addDays(1),
                                QFileDevice::FileModificationTime));
    touched.close();
    SetFields(first, {"w0=0.65"});
    QVERIFY(first.SaveFile(path));
    QVERIFY(QFile::remove(path));
    SetFields(first, {"w0=0.7"});
    QVERIFY(first.SaveFile(path));
    QCOMPARE(sheet::LoadProjectFile(path.toStdString()).Get("w0"), "0.7");
  }

  void textsLongerThanAFieldHoldsAreRefusedNotCut() {
    const QString saved = folder_.filePath("short.morvane");
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.4", "project=Tower"});
    QVERIFY(window.SaveFile(saved));
    const QStringList texts = FieldTexts(window);
    const auto project = [](const std::string& name) {
      return QByteArray::fromStdString(
          "{\"format\": \"morvane-project\", \"schema_version\": 1, \"inputs\": "
          "{\"category\": \"C\", \"w0\": \"0.4\", \"project\": \"" +
          name + "\"}, \"heights\": []}\n");
    };
    const QString longer = folder_.filePath("longer.morvane");
    WriteAll(longer, project(std::string(40000, 'p')));
    QString shown;
    Answer(QMessageBox::Ok, &shown);
    QVERIFY(!window.OpenFile(longer));
    QVERIFY2(shown.contains("longer.morvane") && shown.contains("'project'") &&
                 shown.contains("40000") && shown.contains("1000"),
             qPrintable(shown));
    QCOMPARE(FieldTexts(window), texts);

    // A name of 1,000 characters outside the BMP (2,000 UTF-16 units) is opened whole.
    std::string astral;
    for (int i = 0; i < 1000; ++i) astral += "\U0001D538";
    const QString whole = folder_.filePath("whole-name.morvane");
    WriteAll(whole, project(astral));
    QVERIFY(window.OpenFile(whole));
    QCOMPARE(window.Form()->Inputs().Get("project"), astral);
    QVERIFY(!window.isWindowModified());

    // One typed beyond what a file holds is not saved, so that no file is made that cannot be
    // opened again.
    SetFields(window, {"project=" + QString(1001, QLatin1Char('x'))});
    QCOMPARE(window.Form()->Inputs().Get("project")->size(), 1001u);
    Answer(QMessageBox::Ok, &shown);
    QVERIFY(!window.SaveFile(whole));
    QVERIFY2(shown.contains("'project'") && shown.contains("1001"), qPrintable(shown));
    QCOMPARE(sheet::LoadProjectFile(whole.toStdString()).Get("project"), astral);
  }

  void anExportNeverReplacesTheProjectFileThatIsOpen() {
    const QString path = folder_.filePath("open.morvane");
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.45", "building-height=60", "width=40", "depth=30"});
    QVERIFY(window.SaveFile(path));
    const QByteArray project = ReadAll(path);
    const QString link = folder_.filePath("open-link.csv");
    QFile::remove(link);
    QVERIFY(QFile::link(path, link));
    for (const QString& target : {path, link}) {
      QString shown;
      Answer(QMessageBox::Ok, &shown);
      QVERIFY(!window.ExportFile(design::ExportKind::kCsv, target));
      QVERIFY2(shown.contains("project file this window has open"), qPrintable(shown));
      QCOMPARE(ReadAll(path), project);
    }
  }

  void exportsAreTheSheetsOwn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("option");
    QTest::newRow("CSV") << int(design::ExportKind::kCsv) << "--csv";
    QTest::newRow("CSV for Excel") << int(design::ExportKind::kExcelCsv) << "--excel";
    QTest::newRow("JSON") << int(design::ExportKind::kJson) << "--json";
  }

  void exportsAreTheSheetsOwn() {
    QFETCH(int, kind);
    QFETCH(QString, option);
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.45", "building-height=60", "width=40", "depth=30",
                       "member-area=6"});
    QVERIFY(window.Request().has_value());
    const QString path = folder_.filePath("export");
    QVERIFY(window.ExportFile(static_cast<design::ExportKind>(kind), path));
    const std::string expected = design_test::SheetOutput(
        {"--category", "C", "--w0", "0.45", "--zones", "--building-height", "60", "--width", "40",
         "--depth", "30", "--member-area", "6", option.toStdString()});
    QCOMPARE(ReadAll(path), QByteArray::fromStdString(expected));
  }

  // A height list keeps the separator typed through a file, and the window's exports are then
  // byte for byte the sheet's for the same text, whose inputs block prints the list as given.
  void aHeightListKeepsItsSeparator_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("heights");
    QTest::newRow("commas under a decimal point") << '.' << "12,24,36";
    QTest::newRow("semicolons under a decimal point") << '.' << "12;24;36";
    QTest::newRow("a range and a list") << '.' << "5,10:60:25";
    QTest::newRow("semicolons under a decimal comma") << ',' << "12;24,5;36";
  }

  void aHeightListKeepsItsSeparator() {
    QFETCH(char, separator);
    QFETCH(QString, heights);
    calc::SetDecimalSeparator(separator);
    const QString path = folder_.filePath("heights.morvane");
    const QStringList building = {"category=C", "w0=0,45",  "building-height=60",
                                  "width=40",   "depth=30", "height=" + heights};
    QStringList fields = building;
    if (separator == '.') fields.replaceInStrings("0,45", "0.45");
    {
      DesignWindow window;
      SetFields(window, fields);
      QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
      QVERIFY(window.SaveFile(path));
    }
    DesignWindow window;
    QVERIFY(window.OpenFile(path));
    QCOMPARE(qobject_cast<QLineEdit*>(window.Form()->Editor("height"))->text(), heights);
    QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
    std::vector<std::string> args = {"--category",
                                     "C",
                                     "--w0",
                                     separator == '.' ? "0.45" : "0,45",
                                     "--zones",
                                     "--building-height",
                                     "60",
                                     "--width",
                                     "40",
                                     "--depth",
                                     "30",
                                     "--height",
                                     heights.toStdString()};
    for (const auto& [kind, option] : {std::pair{design::ExportKind::kCsv, "--csv"},
                                       std::pair{design::ExportKind::kJson, "--json"}}) {
      const QString exported = folder_.filePath("export");
      QVERIFY(window.ExportFile(kind, exported));
      std::vector<std::string> withFormat = args;
      withFormat.push_back(option);
      int status = -1;
      const std::string expected = design_test::SheetOutput(withFormat, &status);
      QCOMPARE(status, 0);
      QCOMPARE(ReadAll(exported), QByteArray::fromStdString(expected));
    }
  }

  void windowSizeAndSplitterAreRemembered() {
    QList<int> sizes;
    {
      DesignWindow window;
      window.resize(1000, 700);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      auto* splitter = window.findChild<QSplitter*>();
      splitter->setSizes({320, 680});
      sizes = splitter->sizes();
      QVERIFY(window.close());
    }
    DesignWindow again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.size(), QSize(1000, 700));
    QCOMPARE(again.findChild<QSplitter*>()->sizes(), sizes);
  }

 private:
  QTemporaryDir folder_;
};

QTEST_MAIN(DesignFilesTest)
#include "design_files_test.moc"
