// SPDX-License-Identifier: GPL-2.0-or-later
// The application object and the main window's hold on the program: closing the main window ends
// the loop whatever else is shown, minimising it takes the other windows along, and the
// locale, quit and termination notifications.
#include <QCloseEvent>
#include <QtTest>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/program_hooks.h"
#include "calc/number_text.h"
#include "modal_helper.h"
#include "test_windows.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window_watch.h"
#include "ui/shell/shell.h"
#include "ui/shell/termination.h"
#include "ui/shell/title.h"

using shell_test::LoopDeadline;

namespace {

// A main window that counts its close events and can refuse them.
struct CountingMainWindow : shell_test::MainWindow {
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    if (refuse) event->ignore();
  }
  int closes = 0;
  bool refuse = false;
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Qt Test installs its own handlers for fatal signals when the run starts; ours take over.
    shell::EndLoopOnTerminationSignals();
  }

  void init() {
    main_ = new CountingMainWindow;
    second_ = new shell_test::SecondWindow;
    shell::WatchMainWindow(main_);
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() {
    delete second_;
    delete main_;
  }

  void titleNamesTheApplication() {
    QCOMPARE(QCoreApplication::applicationName(), shell::ApplicationTitle());
    QCOMPARE(shell::ApplicationTitle(), QStringLiteral("application_test"));
    // The display name follows the application name without being set: a set display name
    // would be appended to every window caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), shell::ApplicationTitle());
    QCOMPARE(main_->windowHandle()->title(), QStringLiteral("风荷载计算"));
  }

  void noProgramIconInTheTestIsNoError() {
    QVERIFY(!QFile::exists(QString::fromLatin1(shell::kProgramIcon)));
    QVERIFY(QCoreApplication::instance() != nullptr);
  }

  void closingTheMainWindowEndsTheProgramWithTheSecondWindowOpen_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("close()") << "close()";
    QTest::newRow("close box or Alt+F4") << "window manager";
  }
  void closingTheMainWindowEndsTheProgramWithTheSecondWindowOpen() {
    QFETCH(QString, way);
    second_->show();
    second_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(second_));
    bool ranToItsEnd = false;
    QTimer::singleShot(0, this, [&] {
      if (way == QLatin1String("close()"))
        main_->close();
      else
        shell_test::CloseLikeTheWindowManager(main_);
      ranToItsEnd = true;  // the handler that closed the window goes on to its end
    });
    const LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(ranToItsEnd);
    QCOMPARE(main_->closes, 1);
    QVERIFY(!main_->isVisible());
    QVERIFY(!second_->isVisible());  // both windows disappear together
  }

  void closingTheSecondWindowDoesNotEndTheProgram() {
    second_->show();
    QVERIFY(QTest::qWaitForWindowExposed(second_));
    QTimer::singleShot(0, this, [&] {
      shell_test::CloseLikeTheWindowManager(second_);
      QTimer::singleShot(100, this, [] { QCoreApplication::exit(5); });
    });
    const LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 5);
    QVERIFY(main_->isVisible());
  }

  void aRefusedCloseDoesNotEndTheProgram() {
    main_->refuse = true;
    QTimer::singleShot(0, this, [&] {
      main_->close();
      QTimer::singleShot(100, this, [] { QCoreApplication::exit(5); });
    });
    const LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 5);
    QCOMPARE(main_->closes, 1);
    QVERIFY(main_->isVisible());
  }

  void minimisingTheMainWindowMinimisesTheWholeApplication() {
    second_->show();
    QVERIFY(QTest::qWaitForWindowExposed(second_));
    second_->move(100, 120);
    const QPoint place = second_->pos();

    main_->showMinimized();
    QVERIFY(main_->isMinimized());
    QVERIFY(!second_->isVisible());

    main_->showNormal();
    QVERIFY(!main_->isMinimized());
    QVERIFY(second_->isVisible());
    QCOMPARE(second_->pos(), place);
    QVERIFY(QApplication::activeWindow() != second_);  // shown back without taking the focus
  }

  void aHiddenSecondWindowStaysHiddenOnRestore() {
    main_->showMinimized();
    main_->showNormal();
    QVERIFY(!second_->isVisible());
  }

  void localeChangeReadsTheDecimalSeparatorAgain() {
    const QByteArray dir = QDir::tempPath().toUtf8() + "/morvane-shell-locale-" +
                           QByteArray::number(static_cast<qint64>(getpid()));
    QDir().mkpath(QString::fromUtf8(dir));
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir.toStdString() + "/de_DE.UTF-8' >/dev/null 2>&1";
    [[maybe_unused]] const int built = std::system(command.c_str());
    if (!QFile::exists(QString::fromUtf8(dir + "/de_DE.UTF-8")))
      QSKIP("localedef cannot build de_DE here");
    qputenv("LOCPATH", dir);
    qputenv("LC_ALL", "de_DE.UTF-8");
    calc::SetDecimalSeparator('.');

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    const char separator = calc::DecimalSeparator();

    qunsetenv("LC_ALL");
    qunsetenv("LOCPATH");
    QCoreApplication::sendEvent(qApp, &change);
    const char restored = calc::DecimalSeparator();
    QDir(QString::fromUtf8(dir)).removeRecursively();

    QCOMPARE(separator, ',');
    QCOMPARE(restored, '.');
  }

  void quitRequestEndsTheLoopWithoutClosingWindows() {
    second_->show();
    QTimer::singleShot(0, this, [] {
      QEvent quit(QEvent::Quit);  // what the session manager's "die" turns into
      QCoreApplication::sendEvent(qApp, &quit);
    });
    const LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(main_->closes, 0);
    QVERIFY(main_->isVisible());
  }

  void terminationSignalsEndTheLoopWithCodeZero_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void terminationSignalsEndTheLoopWithCodeZero() {
    QFETCH(int, signal);
    QTimer::singleShot(0, this, [signal] { ::raise(signal); });
    const LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(main_->closes, 0);
  }

 private:
  CountingMainWindow* main_ = nullptr;
  shell_test::SecondWindow* second_ = nullptr;
};

int main(int argc, char* argv[]) {
  shell::Application app(argc, argv);
  app::InstallProgramHooks();  // as the program entry does
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
