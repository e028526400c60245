// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's inputs: each set of fields computes what morvane-sheet computes for the
// same arguments; bad texts are marked where they are typed and grey the results until
// corrected; the 2001 code; Copy; what screen readers and the Tab key find.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "design_test_support.h"
#include "sheet/cli/options.h"
#include "sheet/cli/run.h"
#include "sheet/model/sheet.h"
#include "sheet/output/write.h"
#include "sheet/text/i18n.h"
#include "tests/design/results/sheet_tables.h"
#include "tests/shell/modal_helper.h"
#include "ui/design/language.h"
#include "ui/design/results/exports.h"
#include "ui/design/results/results_view.h"

using design::DesignWindow;
using design_test::Arguments;
using design_test::SetFields;
using design_test::Settle;

namespace {

// Runs the window's own request through the sheet's calculation and text writer, so two windows or
// a window and the command line can be compared as plain text. Request() is dereferenced without a
// check, so a test has to verify has_value() before it calls this.
std::string WindowSheetText(const DesignWindow& window) {
  std::ostringstream out;
  sheet::WriteSheet(out, sheet::CalculateSheet(*window.Request()), sheet::Format::kText);
  return out.str();
}

// The label of a field as shown, without a mnemonic marker.
QString LabelText(const DesignWindow& window, const QString& key) {
  // The markers are removed from the copy that text() returns, so the label on the window keeps
  // its Alt-letter. Every ampersand goes: "&Width" gives "Width".
  return window.Form()->LabelOf(key)->text().remove(QLatin1Char('&'));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name without the suffix. A test that needs a DesignWindow builds its own,
// so no field text carries over from one test to the next. The clipboard, the icon theme and the
// application's icon belong to the whole process, so a test that uses them clears or restores them
// itself.
class DesignInputsTest : public QObject {
  Q_OBJECT

 public:
  // The main function made by QTEST_MAIN calls this before it creates the QApplication, so the
  // settings are isolated before a window can read or write them. It is public because that call
  // comes from outside the class.
  static void initMain() { design_test::IsolateSettings(); }

 private slots:
  // Runs once, ahead of the first test. Both settings hold for the whole process: the rows type
  // numbers such as 0.45 and the expected reasons quote numbers such as 0.4, all with a point, so
  // the separator has to be fixed before a field is read.
  void initTestCase() {
    calc::fpu::InitEnvironment();
    calc::SetDecimalSeparator('.');
  }

  // Each row states one case twice, as key=text pairs for the fields and as arguments for the
  // sheet. Most rows add to a common building on both sides, so whatever is added to one list
  // needs its counterpart in the other or the outputs differ.
  void fieldsComputeWhatTheSheetComputes_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("sheetArguments");
    const QStringList building = {"category=C", "w0=0.45", "building-height=60", "width=40",
                                  "depth=30"};
    // No field corresponds to --zones, so a row can only match if the window asks for the zones by
    // itself once the building is given.
    const QStringList zones = {
        "--category", "C",       "--w0", "0.45",    "--zones", "--building-height",
        "60",         "--width", "40",   "--depth", "30"};
    QTest::newRow("building") << building << zones;
    // The curtain wall is a bare flag on the command line but a field with the text "true" in the
    // window.
    QTest::newRow("members, curtain wall, gamma")
        << building + QStringList{"member-area=6", "curtain-wall=true", "gamma=1.4"}
        << zones + QStringList{"--member-area", "6", "--curtain-wall", "--gamma", "1.4"};
    // The field terrain-kind has no option of its own name. Its values peak and slope become the
    // argument of --hill, while eta, further down, only makes the field terrain count, which goes
    // out as --terrain.
    QTest::newRow("top of a hill")
        << building + QStringList{"terrain-kind=peak", "hill-height=50", "hill-slope=0.25"}
        << zones + QStringList{"--hill", "peak", "--hill-height", "50", "--hill-slope", "0.25"};
    QTest::newRow("top of a slope")
        << building + QStringList{"terrain-kind=slope", "hill-height=30", "hill-slope=0.1"}
        << zones + QStringList{"--hill", "slope", "--hill-height", "30", "--hill-slope", "0.1"};
    QTest::newRow("constant eta") << building + QStringList{"terrain-kind=eta", "terrain=1.2"}
                                  << zones + QStringList{"--terrain", "1.2"};
    QTest::newRow("gable roof") << building + QStringList{"roof=gable", "slope=15"}
                                << zones + QStringList{"--roof", "gable", "--slope", "15"};
    QTest::newRow("mono roof") << building + QStringList{"roof=mono", "slope=30"}
                               << zones + QStringList{"--roof", "mono", "--slope", "30"};
    // Choosing internal-kind=opening has no argument of its own either: on the command line the
    // presence of --opening makes the choice, and the other two options describe the same opening.
    QTest::newRow("dominant opening")
        << building + QStringList{"internal-kind=opening", "opening=0.3", "opening-at=D1",
                                  "opening-from=2"}
        << zones + QStringList{"--opening", "0.3", "--opening-at", "D1", "--opening-from", "2"};
    // The one option --internal stands for two choices of the window: the word none here and a
    // typed number in the next row.
    QTest::newRow("no internal pressure") << building + QStringList{"internal-kind=none"}
                                          << zones + QStringList{"--internal", "none"};
    // The value begins with a dash, so this row also covers an argument that looks like an option
    // but has to be read as the number of the option before it.
    QTest::newRow("internal pressure given")
        << building + QStringList{"internal-kind=number", "internal=-0.1"}
        << zones + QStringList{"--internal", "-0.1"};
    // The list mixes single heights with a range START:STOP:STEP, here from 30 to 60 by 15. It
    // ends at the building's height of 60; a greater height would be refused and the row would
    // have no request.
    QTest::newRow("wall rows") << building + QStringList{"height=10;20;30:60:15"}
                               << zones + QStringList{"--height", "10;20;30:60:15"};
    QTest::newRow("category A, small w0")
        << QStringList{"category=A", "w0=0.25", "building-height=12", "width=8", "depth=6"}
        << QStringList{"--category", "A",       "--w0", "0.25",    "--zones", "--building-height",
                       "12",         "--width", "8",    "--depth", "6"};
    // The project texts reach the sheet as elements of a list and not through a shell, so "Tower
    // 1" stays one argument in spite of its space.
    QTest::newRow("project block")
        << building + QStringList{"project=Tower 1", "location=Shanghai", "designer=Li",
                                  "checker=Wang",    "approver=Zhao",     "report-date=2024-03-01"}
        << zones + QStringList{"--project",  "Tower 1", "--location",    "Shanghai",
                               "--designer", "Li",      "--checker",     "Wang",
                               "--approver", "Zhao",    "--report-date", "2024-03-01"};
    // The rows of the 2001 code do not start from the common building, because that code switches
    // the building's fields off. They give a shape and explicit heights instead.
    QTest::newRow("2001 code") << QStringList{"code=2001", "category=B", "w0=0.5", "shape=corner",
                                              "height=10:50:10"}
                               << QStringList{"--code",   "2001",    "--category", "B",
                                              "--w0",     "0.5",     "--shape",    "corner",
                                              "--height", "10:50:10"};
    // The shape field takes one of its named choices or a typed number, and the number may be
    // negative.
    QTest::newRow("2001 code, a number for μs")
        << QStringList{"code=2001", "category=D", "w0=0.7", "shape=-1.5", "height=5;100"}
        << QStringList{"--code", "2001",    "--category", "D",        "--w0",
                       "0.7",    "--shape", "-1.5",       "--height", "5;100"};
  }

  // Compares the window with the sheet twice: first the text computed from the window's request
  // against the output of a command-line run, then the text to copy from the window's results
  // against that of a separate results view.
  void fieldsComputeWhatTheSheetComputes() {
    QFETCH(QStringList, fields);
    QFETCH(QStringList, sheetArguments);
    DesignWindow window;
    SetFields(window, fields);
    QVERIFY2(window.Request().has_value(),
             qPrintable("no results; the window says: " + window.IncompleteReason()));
    // Starts at a value that cannot pass the check for 0, so a run that never reports its status
    // fails the test.
    int status = -1;
    const std::string expected = design_test::SheetOutput(Arguments(sheetArguments), &status);
    QCOMPARE(status, 0);
    // Both texts are turned into QString so that Qt Test can print them when they differ.
    QCOMPARE(QString::fromStdString(WindowSheetText(window)), QString::fromStdString(expected));
    // The results view shows what it shows for the sheet's own request.
    design::ResultsView reference;
    // The reference view gets a request parsed from the arguments and not the window's, so a
    // request the window built wrongly cannot agree with itself.
    reference.ShowResults(sheet::ParseArguments(Arguments(sheetArguments)));
    QCOMPARE(window.Results()->CopyText(), reference.CopyText());
  }

  // A row holds the fields set beforehand, the field under test, a text it must refuse, one it
  // must accept and the exact reason shown. The fields in "before" together with the good text
  // have to make a complete request, because the test expects results before it types the bad
  // text. A field that applies only to one choice needs that choice in "before", as the roof slope
  // needs roof=gable.
  void badTextIsMarkedAndCorrectionRestores_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("reason");
    const QStringList building = {"category=C", "w0=0.45", "building-height=60", "width=40",
                                  "depth=30"};
    QTest::newRow("w0 not a number")
        << building << "w0"
        << "0.4x"
        << "0.4"
        << QString::fromUtf8(
               "'0.4x' is not a valid floating point value; expected the basic wind pressure w0 in "
               "kN/m², a number such as 0.4");
    // The text is well formed as a number but far beyond the largest double, about 1.8e308. It has
    // to be refused in the same words as a text that is no number, and not be taken as infinity.
    QTest::newRow("w0 beyond the range")
        << building << "w0"
        << "1e99999"
        << "0.4"
        << QString::fromUtf8(
               "'1e99999' is not a valid floating point value; expected the basic wind pressure w0 "
               "in kN/m², a number such as 0.4");
    // Zero itself is refused, not only what lies below it; the next row takes a negative number
    // through the same rule.
    QTest::newRow("H zero") << building << "building-height"
                            << "0"
                            << "60"
                            << QString::fromUtf8(
                                   "'0' is not greater than 0; expected the building's height H in "
                                   "m, up to the roof's highest point, a number such as 60");
    QTest::newRow("B negative") << building << "width"
                                << "-40"
                                << "40"
                                << QString::fromUtf8(
                                       "'-40' is not greater than 0; expected the plan side B of "
                                       "the building in m, a number such as 40");
    QTest::newRow("D a word") << building << "depth"
                              << "deep"
                              << "30"
                              << QString::fromUtf8(
                                     "'deep' is not a valid floating point value; expected the "
                                     "plan side D of the building in m, a number such as 30");
    // 1.234 lies inside the range from 1.0 to 2.0, so only its third decimal can be the cause of
    // the refusal. The good text 1.35 uses the full two decimals allowed.
    QTest::newRow("gamma three decimals")
        << building << "gamma"
        << "1.234"
        << "1.35"
        << QString::fromUtf8(
               "'1.234' is not a number with at most two decimals; expected the partial factor γw, "
               "a number from 1.0 to 2.0 with at most two decimals such as 1.5");
    QTest::newRow("member area zero")
        << building << "member-area"
        << "0"
        << "6"
        << QString::fromUtf8(
               "'0' is not greater than 0; expected the tributary areas A of the members in m², up "
               "to 8 different numbers greater than 0 such as 2,6,15");
    // Only the faulty element is quoted in the reason: for "10;x" it names 'x' and not the whole
    // list.
    QTest::newRow("a height list with a word")
        << building << "height"
        << "10;x"
        << "10;20"
        << QString::fromUtf8(
               "'x' is not a valid floating point value; expected a height in m such as 50, a list "
               "such as 10,20,30 or a range START:STOP:STEP such as 10:100:10");
    // The text has the right form, so the calendar has to be consulted. 2024 is a leap year, which
    // makes the 29th of February good and the 30th bad.
    QTest::newRow("no such date")
        << building << "report-date"
        << "2024-02-30"
        << "2024-02-29"
        << QString::fromUtf8(
               "'2024-02-30' is not a date; expected a date YYYY-MM-DD such as 2024-03-01");
    QTest::newRow("roof slope beyond 90") << building + QStringList{"roof=gable"} << "slope"
                                          << "95"
                                          << "15"
                                          << QString::fromUtf8(
                                                 "'95' is out of range; expected the roof slope α "
                                                 "in degrees from 0 to 90, a number such as 15");
    // The opening field applies only once internal-kind=opening is chosen, so the choice stands in
    // "before" and the good ratio 0.5 completes the request.
    QTest::newRow("opening ratio beyond 1")
        << building + QStringList{"internal-kind=opening"} << "opening"
        << "1.5"
        << "0.5"
        << QString::fromUtf8(
               "'1.5' must be greater than 0 and at most 1; expected the dominant opening's area "
               "over the area of its wall, greater than 0 and at most 1, such as 0.2");
    // The hill's slope is given but its height is not, so "before" alone is incomplete and the
    // good text 40 supplies what is left.
    QTest::newRow("hill height zero")
        << building + QStringList{"terrain-kind=peak", "hill-slope=0.2"} << "hill-height"
        << "0"
        << "40"
        << QString::fromUtf8(
               "'0' is not greater than 0; expected the full height H of the hill or slope in m, a "
               "number such as 50");
    // This rule spans two fields. 70 is a fine height by itself and is refused only against
    // building-height=60 from "before"; 60 is still accepted, since a row may lie at the top. The
    // reason appears at the list of heights, not at the building's height.
    QTest::newRow("wall row above H")
        << building << "height"
        << "70"
        << "60"
        << QString::fromUtf8(
               "70 m is above the building's height H = 60 m; expected wall heights up to H");
  }

  // Takes one field from good to bad and back to good. The results' text from the first state is
  // kept, so the last comparison shows that a correction brings back exactly the same results and
  // not merely some results.
  void badTextIsMarkedAndCorrectionRestores() {
    QFETCH(QStringList, before);
    QFETCH(QString, key);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, reason);
    DesignWindow window;
    // The window has to be shown, because isVisible() is true only for a widget whose parents are
    // visible too. Without this the check that the problem line appears could not pass.
    window.show();
    SetFields(window, before);
    SetFields(window, {key + "=" + good});
    QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
    const std::string resultsBefore = WindowSheetText(window);
    QAction* copy = window.findChild<QAction*>("copyAction");
    QVERIFY(copy->isEnabled());

    SetFields(window, {key + "=" + bad});
    QVERIFY2(!window.Request().has_value(), "results shown for a bad field");
    QWidget* editor = window.Form()->Editor(key);
    QLabel* problem = window.Form()->ProblemOf(key);
    // "invalid" is a property set at run time. A widget on which it was never set returns an empty
    // variant, which reads as false, so the same question serves for untouched fields.
    QVERIFY2(editor->property("invalid").toBool(), "the field is not framed");
    QVERIFY(problem->isVisible());
    QVERIFY(!problem->text().isEmpty());
    // A screen reader gets the reason as the field's description, so it must be the same text as
    // the line that is seen.
    QCOMPARE(editor->accessibleDescription(), problem->text());
    // The window's own message names the field by its label, while the line at the field leaves
    // the name out, as it already stands beside it.
    QVERIFY2(window.IncompleteReason().contains(LabelText(window, key)),
             qPrintable(window.IncompleteReason()));
    QVERIFY(!copy->isEnabled());
    // The results are greyed and empty, so that no number of the earlier inputs is in sight.
    const QList<QTabWidget*> tabs = window.Results()->findChildren<QTabWidget*>();
    // The loop below would pass without checking anything if the results held no tabs.
    QVERIFY(!tabs.isEmpty());
    for (QTabWidget* t : tabs) QVERIFY(!t->isEnabled());
    for (QTableView* table : window.Results()->findChildren<QTableView*>()) {
      QCOMPARE(table->model()->rowCount(), 0);
    }
    // The reason alone, never the option's name before it.
    QCOMPARE(problem->text(), reason);

    // From here on the test uses the pointers it took while the text was bad, so the form and the
    // results have to keep the same widgets through a correction and not build new ones.
    SetFields(window, {key + "=" + good});
    QVERIFY(window.Request().has_value());
    QVERIFY(!editor->property("invalid").toBool());
    QVERIFY(!problem->isVisible());
    QVERIFY(window.IncompleteReason().isEmpty());
    for (QTabWidget* t : tabs) QVERIFY(t->isEnabled());
    QCOMPARE(WindowSheetText(window), resultsBefore);
    QVERIFY(copy->isEnabled());
  }

  // Looks at a window in which no field has been set. What is required is reported in a single
  // message, with no field marked as wrong.
  void newProjectListsWhatIsNeeded() {
    DesignWindow window;
    Settle();
    QVERIFY(!window.Request().has_value());
    const QString reason = window.IncompleteReason();
    for (const char* key : {"category", "w0", "building-height", "width", "depth"}) {
      // The inner parentheses make a QString of the literal and the reason first; the key is a
      // bare character pointer, and two such pointers cannot be added.
      QVERIFY2(reason.contains(LabelText(window, key)), qPrintable(key + (": " + reason)));
      // Empty is not wrong: no frame, only the line saying what is needed.
      QVERIFY(!window.Form()->Editor(key)->property("invalid").toBool());
    }
    // Optional fields are not listed.
    for (const char* key : {"member-area", "gamma", "height", "project", "report-date"}) {
      // The search is for part of a text, so this would also fail if an optional field's label
      // occurred inside the label of a required one.
      QVERIFY2(!reason.contains(LabelText(window, key)), key);
    }
  }

  // Switches one window from the 2012 code to the 2001 code and back. It checks which fields are
  // enabled, which inputs are handed on, and that the texts of the disabled fields survive the
  // round trip.
  void code2001DisablesTheInputsOfTheCodeInForce() {
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.4", "building-height=60", "width=40", "depth=30",
                       "member-area=6"});
    QVERIFY(window.Request().has_value());
    QVERIFY(!window.Form()->Editor("shape")->isEnabled());
    // Only the code is changed; the building's texts stay in their fields. The checks on the
    // inputs below depend on this, as they show that a disabled field is left out although it
    // still holds a text.
    SetFields(window, {"code=2001"});
    for (const char* key : {"building-height", "width", "depth", "roof", "terrain-kind",
                            "internal-kind", "member-area", "curtain-wall", "gamma"}) {
      QVERIFY2(!window.Form()->Editor(key)->isEnabled(), key);
    }
    QVERIFY(window.Form()->Editor("shape")->isEnabled());
    QCOMPARE(LabelText(window, "height"), QString("Heights z (m)"));
    // The heights are needed by the 2001 code: the building's height no longer stands for them.
    QVERIFY(!window.Request().has_value());
    QVERIFY(window.IncompleteReason().contains("Heights z (m)"));
    SetFields(window, {"height=10:60:10"});
    QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
    QCOMPARE(window.Request()->inputs.code, sheet::Code::k2001);
    // None of the inputs of the code in force goes to the sheet.
    const sheet::ProjectInputs inputs = window.Form()->Inputs();
    QVERIFY(!inputs.Get("building-height").has_value());
    QVERIFY(!inputs.Get("member-area").has_value());
    QVERIFY(!inputs.Get("zones").has_value());
    // Back to the code in force, the building is still there.
    SetFields(window, {"code=2012"});
    QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
    // The member area was typed once, before the first switch. Its value 6 can come back only if
    // the disabled field kept it.
    QCOMPARE(window.Form()->Inputs().Get("member-area").value_or(""), std::string("6"));
  }

  // Copy puts the Zones table on the clipboard as the sheet writes it for the same inputs: the
  // governing table of morvane-sheet's Markdown, in full, laid out as the view shows it.
  void copyPutsTheResultsOnTheClipboard() {
    DesignWindow window;
    SetFields(window, {"category=B", "w0=0.55", "building-height=45", "width=30", "depth=20"});
    QVERIFY(window.Request().has_value());
    // Emptied first, so that a text left on the clipboard from before cannot pass for the copied
    // one.
    QApplication::clipboard()->clear();
    window.findChild<QAction*>("copyAction")->trigger();
    const QString copied = QApplication::clipboard()->text();
    std::ostringstream markdown, errors;
    // The sheet is run in this process with its streams caught in strings. The exit status is
    // checked in the same step, since the output of a failed run would be nothing to compare with.
    QCOMPARE(sheet::Run({"--category", "B", "--w0", "0.55", "--zones", "--building-height", "45",
                         "--width", "30", "--depth", "20", "--markdown"},
                        markdown, errors),
             0);
    // The table is looked up by its heading, so the wording here has to follow the sheet's own
    // heading.
    const results_test::Grid governing = results_test::MarkdownTable(
        markdown.str(), "Governing values over the four wind directions");
    // Guards the comparison below: a grid without a real body would say little about what was
    // copied.
    QVERIFY(governing.size() > 4);
    QCOMPARE(copied, results_test::Tsv(results_test::AsShown(governing)));
  }

  // Qt's own dialogs speak the window's language: under a German locale, for which the sheet has
  // no catalogue, the window is English and so are Qt's buttons (run by the test
  // design.design_inputs_test.german_locale).
  void qtsButtonsSpeakTheWindowsLanguage() {
    // The test needs a German environment from the moment the process starts, so in an ordinary
    // run it is skipped and does not count as a failure.
    if (!qEnvironmentVariable("LC_ALL").startsWith("de")) QSKIP("needs LC_ALL=de_DE.UTF-8");
    // Makes sure the German locale has really taken effect. Otherwise an English button would
    // prove nothing about the choice of language.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    QCOMPARE(sheet::MessageLanguage(), std::string("en"));
    QVERIFY(!design::InstallQtTranslations(*qApp));
    QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Cancel);
    // With Qt's German texts loaded the button would read "Abbrechen".
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Cancel"));
  }

  void f1ShowsTheHelp() {
    DesignWindow window;
    window.show();
    // A shortcut works only in the active window, so the key must wait until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString shown;
    // Arranged before the key is pressed, because the help is a modal dialog that has to be read
    // and closed while the key press is still being handled. The texts of all its labels are
    // joined, so the comparison also fails if another label of the dialog carries a text.
    shell_test::OnModal([&shown](QWidget* modal) {
      for (QLabel* label : modal->findChildren<QLabel*>()) shown += label->text();
      modal->close();
    });
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(shown, design::HelpText());
  }

  // Holds on machines with and without the browser. Where it is absent, both actions must be off
  // and give the reason as tooltip and in the status bar; where it is present, both must be on.
  void pdfNeedsChromiumAndSaysSo() {
    DesignWindow window;
    // Complete inputs come first, so that an action found disabled cannot be put down to missing
    // results.
    SetFields(window, {"category=C", "w0=0.45", "building-height=60", "width=40", "depth=30"});
    QAction* pdf = window.findChild<QAction*>("pdfAction");
    QAction* print = window.findChild<QAction*>("printAction");
    if (const auto why = design::PdfUnavailableReason()) {
      for (QAction* a : {pdf, print}) {
        QVERIFY(!a->isEnabled());
        QCOMPARE(a->toolTip(), QString::fromStdString(*why));
        QCOMPARE(a->statusTip(), QString::fromStdString(*why));
      }
    } else {
      QVERIFY(pdf->isEnabled());
      QVERIFY(print->isEnabled());
    }
  }

  void docxNeedsPandocAndSaysSo() {
    DesignWindow window;
    SetFields(window, {"category=C", "w0=0.45", "building-height=60", "width=40", "depth=30"});
    QAction* docx = window.findChild<QAction*>("docxAction");
    QVERIFY(docx != nullptr);
    // The function returns a reason only where the export cannot run, so an empty return is the
    // sign that the action must be enabled.
    if (const auto why = design::DocxUnavailableReason()) {
      QVERIFY(!docx->isEnabled());
      QCOMPARE(docx->toolTip(), QString::fromStdString(*why));
    } else {
      QVERIFY(docx->isEnabled());
    }
  }

  // Without an icon theme that has it (as here), the program still has its own icon at every
  // size the package installs.
  void theProgramHasItsIcon() {
    const QIcon icon = design::ProgramIcon();
    QVERIFY(!icon.isNull());
    for (int size : {32, 48, 64, 128, 256}) {
      // availableSizes() lists the sizes the icon really holds, so this asks for an image made for
      // each size. The pixmap check after it matters because QIcon may return a smaller pixmap
      // than was asked for.
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
               qPrintable(QString::number(size)));
      QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }
  }

  // A theme that holds an icon under the program's name gives it, once the window has been
  // painted; the window shows at first with the program's own.
  void aThemesIconComesAfterTheFirstPaint() {
    // Builds a small icon theme in a temporary directory, with a plain red square as the program's
    // icon, then points Qt at it. Red is easily told from the program's own icon by a single
    // pixel.
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QDir(themes.path()).mkpath(QStringLiteral("hicolor/48x48/apps"));
    {
      // The file lives in a block of its own so that it is closed, and its text written to disk,
      // before Qt reads the theme.
      QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
      QVERIFY(index.open(QIODevice::WriteOnly));
      index.write(
          "[Icon Theme]\nName=hicolor\nDirectories=48x48/apps\n\n"
          "[48x48/apps]\nSize=48\nType=Fixed\n");
    }
    QPixmap red(48, 48);
    red.fill(Qt::red);
    QVERIFY(red.save(themes.filePath(QStringLiteral("hicolor/48x48/apps/morvane-design.png"))));
    // The search paths, the theme's name and the application's icon are shared by the whole
    // process, so they are kept here and put back at the end for the tests that follow.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QIcon before = QApplication::windowIcon();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    QApplication::setWindowIcon(design::ProgramIcon());
    // The cache key identifies an icon's contents, so a change of key shows that the application's
    // icon was replaced.
    const qint64 own = QApplication::windowIcon().cacheKey();
    QWidget window;
    window.resize(200, 100);
    design::UseThemeIconAfterFirstPaint(&window);
    // Asking for the theme's icon must change nothing yet, since the window has not been painted.
    QCOMPARE(QApplication::windowIcon().cacheKey(), own);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The replacement comes at some point after the paint event, so the condition is tried again
    // while events are processed, until it holds or the time runs out.
    QTRY_VERIFY(QApplication::windowIcon().cacheKey() != own);
    // A new key alone would not tell whose icon it is. The middle pixel of the 48 by 48 image
    // shows that it is the theme's.
    const QImage shown = QApplication::windowIcon().pixmap(48).toImage();
    QCOMPARE(shown.pixelColor(24, 24), QColor(Qt::red));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    QApplication::setWindowIcon(before);
  }

  // First compares the shortcuts of the named actions, then walks the menu bar. The letter of an
  // entry is the character after its ampersand, in lower case, so "&File" gives f.
  void menusHaveTheirKeys() {
    DesignWindow window;
    const std::pair<const char*, QKeySequence> keys[] = {
        {"newAction", QKeySequence("Ctrl+N")},   {"openAction", QKeySequence("Ctrl+O")},
        {"saveAction", QKeySequence("Ctrl+S")},  {"saveAsAction", QKeySequence("Ctrl+Shift+S")},
        {"printAction", QKeySequence("Ctrl+P")}, {"quitAction", QKeySequence("Ctrl+Q")},
        {"copyAction", QKeySequence("Ctrl+C")},  {"helpAction", QKeySequence("F1")},
    };
    for (const auto& [name, key] : keys) {
      QAction* a = window.findChild<QAction*>(name);
      QVERIFY2(a != nullptr, name);
      QCOMPARE(a->shortcut(), key);
    }
    // Every menu and every item of it is reached from the keyboard by its own letter.
    QSet<QChar> menuLetters;
    for (QAction* menu : window.menuBar()->actions()) {
      const qsizetype menuAt = menu->text().indexOf('&');
      // The marker must exist and have a character after it; the second condition keeps at() below
      // from reading past the end of the text.
      QVERIFY2(menuAt >= 0 && menuAt + 1 < menu->text().size(), qPrintable(menu->text()));
      const QChar menuLetter = menu->text().at(menuAt + 1).toLower();
      QVERIFY2(!menuLetters.contains(menuLetter), qPrintable(menu->text() + " shares its letter"));
      menuLetters << menuLetter;
      // Made anew for each menu, as letters need to differ only among the items that are open
      // together. The menus' own letters are collected in one set across the bar.
      QSet<QChar> letters;
      for (QAction* item : menu->menu()->actions()) {
        if (item->isSeparator()) continue;
        const qsizetype at = item->text().indexOf('&');
        QVERIFY2(at >= 0 && at + 1 < item->text().size(), qPrintable(item->text()));
        const QChar letter = item->text().at(at + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(item->text() + " shares its letter"));
        letters << letter;
      }
    }
  }

  // Follows each field from its label to what a screen reader is told. The label is found through
  // its buddy, the same link that lets its Alt-letter reach the field.
  void everyFieldIsNamedByItsLabel() {
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QWidget*> editors = window.Form()->Editors();
    QVERIFY(!editors.isEmpty());
    for (QWidget* editor : editors) {
      QLabel* label = nullptr;
      // All labels of the window are searched because a buddy is a link from the label to the
      // field, and the field itself does not know its label.
      for (QLabel* candidate : window.findChildren<QLabel*>()) {
        if (candidate->buddy() == editor) label = candidate;
      }
      QVERIFY2(label != nullptr, qPrintable(editor->objectName() + " has no label bound to it"));
      QString expected = label->text().remove(QLatin1Char('&'));
      while (expected.endsWith(QLatin1Char(':'))) expected.chop(1);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor);
      QVERIFY(accessible != nullptr);
      // This is the name set on the widget. What the accessibility interface reports is checked
      // separately below, as the two may differ for a list.
      QCOMPARE(editor->accessibleName(), expected.trimmed());
      if (qobject_cast<QComboBox*>(editor) != nullptr) {
        // Qt names a list by its current item on Linux, and gives its label as a relation.
        bool labelled = false;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
          labelled = labelled || other->object() == label;
        }
        QVERIFY2(labelled, qPrintable(expected + " is not labelled by its label"));
      } else {
        QCOMPARE(accessible->text(QAccessible::Name), expected.trimmed());
      }
      QVERIFY2(!expected.isEmpty(), "an empty label");
      // The text field inside an editable list is named as the list is.
      if (auto* box = qobject_cast<QComboBox*>(editor); box != nullptr && box->isEditable()) {
        QCOMPARE(box->lineEdit()->accessibleName(), expected.trimmed());
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(box->lineEdit());
        QCOMPARE(inner->text(QAccessible::Name), expected.trimmed());
      }
      // Each tooltip says what the field is and where it comes from, in words for people: no
      // option of the command line.
      if (editor->isEnabled()) {
        const QString tip = editor->toolTip();
        QVERIFY2(!tip.isEmpty(), qPrintable(expected));
        // These pieces of text betray a tooltip taken over from the command line's help: "--"
        // alone catches an option such as --width.
        for (const char* commandLine : {"--", "may be repeated", "with -"}) {
          QVERIFY2(!tip.contains(commandLine), qPrintable(expected + ": " + tip));
        }
      }
    }
  }

  // A list's items fit its open list, each with its full text as a tooltip; the codes are named
  // by their numbers.
  void listTextsFit() {
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QWidget* editor : window.Form()->Editors()) {
      auto* box = qobject_cast<QComboBox*>(editor);
      if (box == nullptr) continue;
      for (int i = 0; i < box->count(); ++i) {
        const QString where = editor->accessibleName() + ": " + box->itemText(i);
        // Measured in the list's own font against the least width of its open view, so even the
        // longest item is shown uncut however narrow the field is.
        QVERIFY2(
            box->fontMetrics().horizontalAdvance(box->itemText(i)) < box->view()->minimumWidth(),
            qPrintable(where));
        QVERIFY2(!box->itemData(i, Qt::ToolTipRole).toString().isEmpty(), qPrintable(where));
      }
    }
    auto* code = qobject_cast<QComboBox*>(window.Form()->Editor("code"));
    QCOMPARE(code->itemText(0), QString("GB 50009-2012"));
    QVERIFY(code->itemData(0, Qt::ToolTipRole).toString().startsWith("GB 50009-2012 Load code"));
  }

  // Every field has its Alt-letter, none a menu's. Where every choice is at its default no two
  // fields share one; fields that apply only to some choices may share one with a field of
  // another choice, and Alt and the letter pressed again goes on to the next. The first field of
  // each group is so reached in one key.
  void everyFieldHasItsLetter_data() {
    // The flag "unique" says whether a letter may belong to one enabled field only. It is false
    // just for the row that opens the hill, the roof and the opening at once, where up to two
    // fields may share a letter.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("unique");
    QTest::newRow("defaults") << QStringList{} << true;
    QTest::newRow("every choice open")
        << QStringList{"terrain-kind=peak", "roof=gable", "internal-kind=opening"} << false;
    QTest::newRow("constant eta, given μsi")
        << QStringList{"terrain-kind=eta", "internal-kind=number"} << true;
    QTest::newRow("2001 code") << QStringList{"code=2001"} << true;
  }

  void everyFieldHasItsLetter() {
    QFETCH(QStringList, fields);
    QFETCH(bool, unique);
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SetFields(window, fields);
    QSet<QChar> menuLetters;
    for (QAction* menu : window.menuBar()->actions()) {
      menuLetters << menu->text().at(menu->text().indexOf('&') + 1).toLower();
    }
    QMap<QChar, QList<QWidget*>> byLetter;
    for (QWidget* editor : window.Form()->Editors()) {
      // Disabled fields are passed over, so the letters are compared only among the fields that
      // can be reached with the row's choices.
      if (!editor->isEnabled()) continue;
      QLabel* label = nullptr;
      for (QLabel* candidate : window.findChildren<QLabel*>()) {
        if (candidate->buddy() == editor) label = candidate;
      }
      QVERIFY(label != nullptr);
      const qsizetype at = label->text().indexOf('&');
      QVERIFY2(at >= 0 && at + 1 < label->text().size(), qPrintable(label->text()));
      const QChar letter = label->text().at(at + 1).toLower();
      // The key to press is worked out from the letter's distance to 'a', so a letter outside a to
      // z would give a wrong key.
      QVERIFY2(letter >= 'a' && letter <= 'z', qPrintable(label->text()));
      QVERIFY2(!menuLetters.contains(letter), qPrintable(label->text() + " has a menu's letter"));
      byLetter[letter] << editor;
    }
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
      if (unique) QVERIFY2(it.value().size() == 1, qPrintable(QString(it.key()) + " is shared"));
      QVERIFY2(it.value().size() <= 2,
               qPrintable(QString(it.key()) + " is shared by more than two"));
      // Pressed once per field that has it, in reading order.
      window.Form()->Editor("code")->setFocus();
      for (QWidget* editor : it.value()) {
        // For the letter c the distance from 'a' is 2, and Key_A plus 2 is Key_C.
        QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_A + (it.key().unicode() - 'a')),
                        Qt::AltModifier);
        QWidget* focused = QApplication::focusWidget();
        // The focus may rest on a widget inside the field, such as the line edit of a list, so a
        // descendant counts as the field.
        QVERIFY2(focused == editor || editor->isAncestorOf(focused),
                 qPrintable(QString("Alt+%1 gives the focus to %2, not %3")
                                .arg(it.key())
                                .arg(focused != nullptr ? focused->accessibleName() : "nothing",
                                     editor->accessibleName())));
      }
    }
  }

  // No keyboard trap: a results table is one stop of Tab, the arrows move in it; Ctrl+Tab and
  // Ctrl+Page Down change the results' tab from a field; F6 goes from the inputs to the results
  // and back to the field it came from.
  void theKeyboardLeavesTheResults() {
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SetFields(window, {"category=B", "w0=0.55", "building-height=45", "width=30", "depth=20"});
    QVERIFY(window.Request().has_value());
    auto* tabs = window.Results()->findChild<QTabWidget*>();
    auto* zones = window.Results()->findChild<QTableView*>("zonesTable");
    auto* heights = window.Results()->findChild<QTableView*>("heightsTable");
    // The tab widget knows its pages and not the tables in them, so the index is looked up through
    // the table's parent, which therefore has to be the page itself.
    const int zonesTab = tabs->indexOf(zones->parentWidget());
    const int heightsTab = tabs->indexOf(heights->parentWidget());
    tabs->setCurrentIndex(zonesTab);

    QWidget* w0 = window.Form()->Editor("w0");
    w0->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w0, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), zones);
    // The row is remembered and not assumed, since the test is only about Down moving by one
    // inside the table.
    const int row = zones->currentIndex().row();
    QTest::keyClick(zones, Qt::Key_Down);
    QCOMPARE(zones->currentIndex().row(), row + 1);
    QTest::keyClick(zones, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w0);

    zones->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zones, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != zones);
    // Round the end of the window: the first field, no stop in between.
    QCOMPARE(QApplication::focusWidget(), window.Form()->Editor("code"));
    zones->setFocus(Qt::TabFocusReason);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
    QTest::keyClick(zones, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != zones);
    QVERIFY(QApplication::focusWidget() != nullptr);

    // From a field, the tabs change and the focus stays in the field.
    w0->setFocus(Qt::TabFocusReason);
    // The zones tab is in front at this point and the next one must be the heights. The sequence
    // below relies on each step's tab: back to the zones, then to the heights, where F6 enters the
    // table.
    QTest::keyClick(w0, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), heightsTab);
    QCOMPARE(QApplication::focusWidget(), w0);
    QTest::keyClick(w0, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), zonesTab);
    QTest::keyClick(w0, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), heightsTab);
    // From a table, the focus follows into the table of the tab shown.
    QTest::keyClick(w0, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), heights);
    // The focus was in the table that is now hidden. It has to move along, or the keys would go to
    // a table out of sight.
    QTest::keyClick(heights, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), zonesTab);
    QCOMPARE(QApplication::focusWidget(), zones);
  }

  // A required field emptied by the user is refused where it is, with its reason, as a wrong text
  // is; a new project's empty fields are only listed.
  void anEmptiedFieldIsMarked() {
    DesignWindow window;
    window.show();
    SetFields(window, {"category=B", "w0=0.55", "building-height=45", "width=30", "depth=20"});
    QVERIFY(window.Request().has_value());
    // Nothing after the equals sign empties the field.
    SetFields(window, {"width="});
    QVERIFY(!window.Request().has_value());
    QWidget* width = window.Form()->Editor("width");
    QLabel* problem = window.Form()->ProblemOf("width");
    QVERIFY(width->property("invalid").toBool());
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().startsWith("needed; expected the plan side B"),
             qPrintable(problem->text()));
    QCOMPARE(width->accessibleDescription(), problem->text());
    // Only the emptied field is marked, not the rest of the building.
    QVERIFY(!window.Form()->Editor("depth")->property("invalid").toBool());
    SetFields(window, {"width=30"});
    QVERIFY(window.Request().has_value());
    QVERIFY(!width->property("invalid").toBool());
    QVERIFY(!problem->isVisible());
    // Opened or new, nothing is emptied.
    shell_test::OnModal([](QWidget* modal) {
      qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Discard)->click();
    });
    window.findChild<QAction*>("newAction")->trigger();
    Settle();
    // Both fields are empty again, as width was when it was marked. They must be unmarked, so New
    // has to forget which fields the user had touched.
    for (const char* key : {"w0", "width"}) {
      QVERIFY(!window.Form()->Editor(key)->property("invalid").toBool());
    }
  }

  // After New, nothing of the previous building is in sight.
  void newClearsTheResults() {
    DesignWindow window;
    window.show();
    SetFields(window, {"category=B", "w0=0.55", "building-height=45", "width=30", "depth=20"});
    auto* zones = window.Results()->findChild<QTableView*>("zonesTable");
    // Shows that there was something to clear; without it the check for zero rows would pass on a
    // window that never had results.
    QVERIFY(zones->model()->rowCount() > 0);
    shell_test::OnModal([](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      box->button(QMessageBox::Discard)->click();
    });
    window.findChild<QAction*>("newAction")->trigger();
    Settle();
    QCOMPARE(zones->model()->rowCount(), 0);
    QCOMPARE(window.Results()->findChild<QTableView*>("heightsTable")->model()->rowCount(), 0);
  }

  // The first size fits the screen it opens on, at every scale factor: at most 90 % of the
  // available area, and where the governing table's wk and wd are in sight without scrolling
  // sideways. Available areas in device-independent pixels: the screen over the scale factor.
  void theFirstSizeFitsTheScreen_data() {
    // Four screens at two scale factors give eight rows, each named after its figures, such as
    // "1024x768 at 2".
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("scale");
    for (const QSize screen :
         {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
      for (int scale : {1, 2}) {
        QTest::addRow("%dx%d at %d", screen.width(), screen.height(), scale) << screen << scale;
      }
    }
  }

  void theFirstSizeFitsTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(int, scale);
    // The screen is given in physical pixels and divided by the scale, and a strip of 40 physical
    // pixels is taken off the height. 1920x1080 at 2 gives 960x540 less 20, so 960x520, and the
    // window may then be at most 864 by 468.
    const QRect available(QPoint(0, 0), screen / scale - QSize(0, 40 / scale));  // a panel
    DesignWindow window;
    SetFields(window, {"category=B", "w0=0.55", "building-height=45", "width=30", "depth=20",
                       "member-area=6", "roof=gable", "slope=20"});
    // The area is handed in and not read from the real screen, so all the sizes can be tried on
    // one display. It comes before show(), since the first size is what is tested.
    window.FitTo(available);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Settle();
    const QString where = QString("%1x%2 at %3: %4x%5")
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(scale)
                              .arg(window.width())
                              .arg(window.height());
    QVERIFY2(window.width() <= available.width() * 9 / 10, qPrintable(where));
    QVERIFY2(window.height() <= available.height() * 9 / 10, qPrintable(where));
    // The size alone is not enough: the window must also be placed so that no part of it lies
    // outside the available area.
    QVERIFY2(available.contains(window.geometry()), qPrintable(where));
    auto* zones = window.Results()->findChild<QTableView*>("zonesTable");
    QVERIFY2(zones->isVisible() && zones->viewport()->height() > 0, qPrintable(where));
    // The columns are measured below relative to the viewport, so the table must stand at its left
    // end for the figures to mean "without scrolling".
    QCOMPARE(zones->horizontalScrollBar()->value(), 0);
    const QAbstractItemModel& model = *zones->model();
    for (int c = 0; c < model.columnCount(); ++c) {
      const QString heading = model.headerData(c, Qt::Horizontal).toString();
      // The columns are found by the beginning of their headings, so the check holds wherever they
      // stand in the table.
      if (!heading.startsWith("wk") && !heading.startsWith("wd")) continue;
      // A column that starts at 300 and is 60 wide ends at 360, which must not exceed the width of
      // the viewport.
      const int right = zones->columnViewportPosition(c) + zones->columnWidth(c);
      QVERIFY2(zones->columnViewportPosition(c) >= 0 && right <= zones->viewport()->width(),
               qPrintable(where + QString(": %1 ends at %2 of %3")
                                      .arg(heading)
                                      .arg(right)
                                      .arg(zones->viewport()->width())));
    }
    // Never more than needed: on a large screen the window leaves room.
    if (screen.width() / scale >= 1900) {
      QVERIFY2(window.width() < available.width() * 9 / 10, qPrintable(where));
    }
  }

  // The widths the first size is made of, each measured once per font: the same figures in
  // either order of asking, and a larger font in the results gives wider ones.
  void theNeededWidthsFollowTheResultsFont() {
    DesignWindow first;
    // The argument true asks for the width up to the column wd and false for the whole table, so
    // the first must be positive and smaller than the second.
    const int upToWd = first.Results()->NeededWidth(true);
    const int whole = first.Results()->NeededWidth(false);
    QVERIFY2(0 < upToWd && upToWd < whole, qPrintable(QString("%1 %2").arg(upToWd).arg(whole)));
    DesignWindow second;
    // The second window asks in the opposite order. Equal figures show that the measure kept for
    // one question is not handed out for the other.
    QCOMPARE(second.Results()->NeededWidth(false), whole);
    QCOMPARE(second.Results()->NeededWidth(true), upToWd);
    QFont larger = first.Results()->font();
    // The size is read through QFontInfo because a font set in points has no pixel size of its own
    // and QFont::pixelSize() would return -1.
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
    first.Results()->setFont(larger);
    // Both widths were already measured for the smaller font, so larger figures now show that a
    // kept measure is not used for another font.
    QVERIFY(first.Results()->NeededWidth(true) > upToWd);
    QVERIFY(first.Results()->NeededWidth(false) > whole);
  }

  void tabVisitsTheFieldsInReadingOrder_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("code in force") << QStringList{};
    QTest::newRow("every choice open")
        << QStringList{"terrain-kind=peak", "roof=gable", "internal-kind=opening"};
    QTest::newRow("2001 code") << QStringList{"code=2001"};
  }

  // Takes the order of the form's list of editors, less the disabled ones, as the reading order
  // and presses Tab from the first to the last. Every step must land on the next field, with no
  // stop in between.
  void tabVisitsTheFieldsInReadingOrder() {
    QFETCH(QStringList, fields);
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SetFields(window, fields);
    QList<QWidget*> expected;
    for (QWidget* editor : window.Form()->Editors()) {
      if (editor->isEnabled()) expected << editor;
    }
    expected.first()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), expected.first());
    for (qsizetype i = 1; i < expected.size(); ++i) {
      // The key goes to whatever has the focus, not to the field expected, so the test follows the
      // same path as a user would.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      // A widget may hand its focus on to another through a proxy. Following the chain to its end
      // gives the widget to compare with the field.
      while (focused != nullptr && focused->focusProxy() != nullptr)
        focused = focused->focusProxy();
      QVERIFY2(focused == expected.at(i),
               qPrintable(QString("step %1: expected %2, focus on %3")
                              .arg(i)
                              .arg(expected.at(i)->accessibleName())
                              .arg(focused != nullptr ? focused->accessibleName() : "nothing")));
    }
  }
};

// Makes the main function, with a QApplication since the tests need widgets. The moc file is
// included after it because the class, with its Q_OBJECT, is declared in a source file and not in
// a header.
QTEST_MAIN(DesignInputsTest)
#include "design_inputs_test.moc"
