// SPDX-License-Identifier: GPL-2.0-or-later
// The About window next to the real main window: the about button, the main window working
// while the About window is open, and the main window's activation when the About window closes.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "app/program_hooks.h"
#include "calc/calculation.h"
#include "ui/about/about_box.h"
#include "ui/edit_sz/edit_sz.h"
#include "ui/widgets/classic_look.h"

namespace {

template <class T>
T* Control(const char* name) {
  return Form1->findChild<T*>(QString::fromLatin1(name));
}

int AboutWindows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) != nullptr) ++count;
  return count;
}

int VisibleAboutWindows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) != nullptr && w->isVisible()) ++count;
  return count;
}

}  // namespace

class AboutWithMainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void aboutButtonShowsTheOneAboutWindow();
  void mainWindowWorksWhileAboutIsOpen();
  void closingAboutReactivatesMainWindow_data();
  void closingAboutReactivatesMainWindow();
  void theProgramBuildsTheAboutWindowWhenFirstShown();

 private:
  // Clicks the about button and waits until the About window is the active window.
  bool OpenAbout();
  bool MainWindowBuilt() const { return Control<QPushButton>("Button3") != nullptr; }
};

void AboutWithMainWindowTest::initTestCase() {
  app::InstallProgramHooks();  // as the program entry does
  ui::ApplyClassicLook();
}

void AboutWithMainWindowTest::init() {
  calc::ResetCalculationState();
  Form1 = new TForm1;
  AboutBox = new TAboutBox;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void AboutWithMainWindowTest::cleanup() {
  delete AboutBox;
  AboutBox = nullptr;
  delete Form1;
  Form1 = nullptr;
}

bool AboutWithMainWindowTest::OpenAbout() {
  if (auto* about = Control<QPushButton>("Button3")) {
    QTest::mouseClick(about, Qt::LeftButton);
  } else {
    AboutBox->Show();  // the main window's about button is not there yet
  }
  return QTest::qWaitForWindowActive(AboutBox);
}

void AboutWithMainWindowTest::aboutButtonShowsTheOneAboutWindow() {
  if (!MainWindowBuilt()) QSKIP("the main window has no about button yet");
  QVERIFY(OpenAbout());
  const QPoint placed = AboutBox->pos();

  // Back to the main window (the About window stays open behind it), then the about button
  // again: the same window comes to the front, where it was.
  QTest::mouseClick(Control<QLineEdit>("Edit2"), Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QVERIFY(AboutBox->isVisible());
  QVERIFY(OpenAbout());
  QCOMPARE(VisibleAboutWindows(), 1);
  QCOMPARE(AboutBox->pos(), placed);
  QCOMPARE(QApplication::focusWidget(), AboutBox->findChild<QPushButton*>("OKButton"));
}

void AboutWithMainWindowTest::mainWindowWorksWhileAboutIsOpen() {
  if (!MainWindowBuilt()) QSKIP("the main window has no controls yet");
  QVERIFY(OpenAbout());

  // Category B, height 10, calculate: 0.854, all with the About window still open.
  QRadioButton* categoryB = nullptr;
  for (auto* item : Control<QWidget>("RadioGroup1")->findChildren<QRadioButton*>())
    if (item->text() == QLatin1String("B")) categoryB = item;
  QVERIFY(categoryB != nullptr);
  QTest::mouseClick(categoryB, Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QTRY_VERIFY(categoryB->isChecked());

  auto* height = Control<QLineEdit>("Edit1");
  QTest::mouseClick(height, Qt::LeftButton);
  height->selectAll();
  QTest::keyClicks(height, QStringLiteral("10"));
  QCOMPARE(height->text(), QStringLiteral("10"));
  QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
  QTRY_COMPARE(Control<QLineEdit>("Edit3")->text(), QStringLiteral("0.854"));
  QCOMPARE(calc::RoughnessCategory, 2);
  QCOMPARE(calc::CalcHeight, 10.0);
  QVERIFY(AboutBox->isVisible());
}

void AboutWithMainWindowTest::closingAboutReactivatesMainWindow_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("click on OK") << "click";
  QTest::newRow("Enter") << "enter";
  QTest::newRow("close box or Alt+F4") << "wm";
}

void AboutWithMainWindowTest::closingAboutReactivatesMainWindow() {
  QFETCH(QString, how);
  QVERIFY(OpenAbout());
  // A height typed into the field while the main window was not active is read by the main
  // window's activation handling, not by the field's exit.
  auto* height = Control<QLineEdit>("Edit1");
  if (height != nullptr) height->setText(QStringLiteral("20"));

  if (how == QLatin1String("click")) {
    QTest::mouseClick(AboutBox->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  } else if (how == QLatin1String("enter")) {
    QTest::keyClick(AboutBox->windowHandle(), Qt::Key_Return);
  } else {
    QVERIFY(AboutBox->windowHandle()->close());
  }
  QTRY_VERIFY(!AboutBox->isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
  if (height == nullptr) QSKIP("the main window has no activation handling yet");
  QTRY_COMPARE(calc::CalcHeight, 20.0);
}

// As the program starts: no About window until the about button first asks for it; then the one
// window, built once, shown again by every later click.
void AboutWithMainWindowTest::theProgramBuildsTheAboutWindowWhenFirstShown() {
  if (!MainWindowBuilt()) QSKIP("the main window has no about button yet");
  delete AboutBox;
  AboutBox = nullptr;
  BuildAboutBoxOnFirstShow();
  QCOMPARE(AboutWindows(), 0);

  QVERIFY(OpenAbout());
  QVERIFY(AboutBox != nullptr);
  const TAboutBox* built = AboutBox;
  QCOMPARE(VisibleAboutWindows(), 1);
  QCOMPARE(QApplication::focusWidget(), AboutBox->findChild<QPushButton*>("OKButton"));

  QTest::mouseClick(AboutBox->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  QTRY_VERIFY(!AboutBox->isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
  QVERIFY(OpenAbout());
  QCOMPARE(AboutBox, built);
  QCOMPARE(AboutWindows(), 1);
  QCOMPARE(VisibleAboutWindows(), 1);
}

QTEST_MAIN(AboutWithMainWindowTest)
#include "about_with_main_window_test.moc"
