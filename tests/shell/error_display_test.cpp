// SPDX-License-Identifier: GPL-2.0-or-later
// The top-level error display, the handler guard and the application's last-resort guard.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <cstdint>
#include <stdexcept>

#include "app/program_hooks.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "modal_helper.h"
#include "test_windows.h"
#include "ui/shell/application.h"
#include "ui/shell/shell.h"
#include "ui/shell/title.h"

using shell_test::OnModal;

namespace {

struct Box {
  bool shown = false;
  QString caption;
  QString text;
  QString labelText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QString buttonText;
  bool modal = false;
  std::uint16_t controlWord = 0;
  std::uint16_t status = 0;
};

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
std::uint16_t StatusWord() {
  std::uint16_t word = 0;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

// Puts the x87 unit in a state that the error display must clean up: single precision, round
// toward zero, a division-by-zero flag pending.
void DisturbX87() {
  const std::uint16_t word = 0x0C7F & ~0x0300;  // precision 24 bits, round toward zero
  asm volatile("fldcw %0" ::"m"(word));
  volatile long double zero = 0.0L;
  volatile long double one = 1.0L;
  volatile long double result = one / zero;
  (void)result;
}

// Notes what the open error box shows, then closes it with its OK button.
void ExpectBox(Box& box) {
  OnModal([&box](QWidget* modal) {
    auto* message = qobject_cast<QMessageBox*>(modal);
    box.shown = true;
    box.controlWord = ControlWord();
    box.status = StatusWord();
    box.caption = modal->windowTitle();
    box.modal = modal->windowModality() == Qt::ApplicationModal;
    if (message == nullptr) {
      modal->close();
      return;
    }
    box.text = message->text();
    if (auto* label = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      box.labelText = label->text();
    box.icon = message->icon();
    box.buttons = static_cast<int>(message->buttons().size());
    if (!message->buttons().isEmpty()) box.buttonText = message->buttons().front()->text();
    message->buttons().front()->click();
  });
}

struct Thrower : QWidget {
  enum Kind { Standard, Other };
  explicit Thrower(Kind kind) : kind_(kind) {}
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      ++runs;
      if (kind_ == Standard) throw calc::EZeroDivide();
      throw 42;
    }
    return QWidget::event(event);
  }
  int runs = 0;

 private:
  Kind kind_;
};

}  // namespace

class ErrorDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    main_ = new shell_test::MainWindow;
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() { delete main_; }

  void showsTheMessageWithStopIconAndTitle_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion") << "'abc' is not a valid floating point value"
                                << "'abc' is not a valid floating point value.";
    QTest::newRow("invalid operation") << "Invalid floating point operation"
                                       << "Invalid floating point operation.";
    QTest::newRow("ends in a full stop") << "Stopped."
                                         << "Stopped.";
    QTest::newRow("ends in an exclamation mark") << "Stop!"
                                                 << "Stop!";
    QTest::newRow("markup stays text") << "'<b>1</b>' is not a valid floating point value"
                                       << "'<b>1</b>' is not a valid floating point value.";
  }
  void showsTheMessageWithStopIconAndTitle() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Box box;
    ExpectBox(box);
    shell::ShowException(calc::Exception(message.toUtf8().toStdString()));
    QVERIFY(box.shown);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.labelText, shown);
    QCOMPARE(box.caption, shell::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.modal);
  }

  // A rejected paste of 1 MB on this small screen: the box keeps within the part of the screen
  // that windows may take; the middle of the quoted text gives way to an ellipsis, its start and
  // end, the rest of the message and the OK button stay in sight.
  void hugeMessageIsShortenedToFitTheScreen_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("one long word") << QString(1 << 20, QLatin1Char('1')) + "23456789";
    QTest::newRow("field's limit, words") << QStringLiteral("0.4 kN ").repeated(4681);
    QTest::newRow("Chinese") << QStringLiteral("风荷载").repeated(10000) + "计算";
  }
  void hugeMessageIsShortenedToFitTheScreen() {
    QFETCH(QString, pasted);
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame;
    QRect okButton;
    QString shown;
    OnModal([&](QWidget* modal) {
      frame = modal->frameGeometry();
      auto* message = qobject_cast<QMessageBox*>(modal);
      if (message != nullptr && !message->buttons().isEmpty()) {
        QAbstractButton* ok = message->buttons().front();
        okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        shown = message->text();
        ok->click();
      } else {
        modal->close();
      }
    });
    QElapsedTimer clock;
    clock.start();
    shell::ShowException(
        calc::Exception(("'" + pasted + "' is not a valid floating point value").toStdString()));
    QVERIFY2(clock.elapsed() < 20000, "fitting took too long");
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("box %1x%2 at (%3, %4) on %5x%6")
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    QVERIFY(area.contains(okButton));
    QVERIFY(shown.contains(QChar(0x2026)));
    QCOMPARE(shown.left(21), "'" + pasted.left(20));
    QVERIFY2(shown.endsWith(pasted.right(20) + tail), qPrintable(shown.right(80)));
    QVERIFY(shown.size() > 200);
  }

  void resetsTheX87EnvironmentFirst() {
    DisturbX87();
    QVERIFY(ControlWord() != calc::fpu::kControlWord);
    QVERIFY((StatusWord() & calc::fpu::kZeroDivide) != 0);
    Box box;
    ExpectBox(box);
    shell::ShowException(calc::EOverflow());
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(box.controlWord, calc::fpu::kControlWord);
    QCOMPARE(box.status & 0x3F, 0);
  }

  void everyWayOfClosing_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Enter", "Escape", "close box", "click"})
      QTest::newRow(way) << QString::fromLatin1(way);
  }
  void everyWayOfClosing() {
    QFETCH(QString, way);
    main_->second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), main_->second);
    bool closed = false;
    OnModal([&](QWidget* modal) {
      QPointer<QWidget> guard = modal;
      auto* ok = qobject_cast<QMessageBox*>(modal)->buttons().front();
      if (way == QLatin1String("Enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      if (way == QLatin1String("Escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      if (way == QLatin1String("close box")) shell_test::CloseLikeTheWindowManager(modal);
      if (way == QLatin1String("click")) {
        QTest::mouseClick(modal->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(modal, ok->rect().center()));
      }
      closed = guard.isNull() || !guard->isVisible();
      if (!closed && guard != nullptr) ok->click();
    });
    shell::ShowException(std::runtime_error("x"));
    QVERIFY(closed);
    QTRY_COMPARE(QApplication::activeWindow(), main_);
    QTRY_COMPARE(QApplication::focusWidget(), main_->second);
  }

  void blocksTheProgramWindowsWhileOpen() {
    QSignalSpy clicks(main_->button, &QPushButton::clicked);
    OnModal([&](QWidget* modal) {
      QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {},
                        main_->button->mapTo(main_, main_->button->rect().center()));
      qobject_cast<QMessageBox*>(modal)->buttons().front()->click();
    });
    shell::ShowException(std::runtime_error("blocked"));
    QCOMPARE(clicks.count(), 0);
  }

  void guardedRoutesEveryExceptionToTheDisplay_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion failure") << 0 << "'1,5' is not a valid floating point value.";
    QTest::newRow("division by zero") << 1 << "Floating point division by zero.";
    QTest::newRow("standard exception") << 2 << "bad thing.";
    QTest::newRow("not a std::exception") << 3 << "Unknown error.";
  }
  void guardedRoutesEveryExceptionToTheDisplay() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    Box box;
    ExpectBox(box);
    bool after = false;
    shell::Guarded([&] {
      if (kind == 0) throw calc::EConvertError::InvalidFloat("1,5");
      if (kind == 1) throw calc::EZeroDivide();
      if (kind == 2) throw std::runtime_error("bad thing");
      throw 7;
      after = true;  // never reached: the handler stops at the failing statement
    });
    QVERIFY(box.shown);
    QCOMPARE(box.text, shown);
    QVERIFY(!after);
  }

  void guardedRunsAQuietHandlerOnce() {
    int runs = 0;
    shell::Guarded([&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void escapedExceptionIsShownAndTheLoopGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("std::exception") << int(Thrower::Standard) << "Floating point division by zero.";
    QTest::newRow("other") << int(Thrower::Other) << "Unknown error.";
  }
  void escapedExceptionIsShownAndTheLoopGoesOn() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    Thrower thrower(static_cast<Thrower::Kind>(kind));
    QStringList texts;
    // Closes every error box once it is active; ends the loop once both events are handled. The
    // second event arrives while the first box is open, so the boxes nest.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (QApplication::activeWindow() != box) return;
        texts.append(box->text());
        box->buttons().front()->click();
      } else if (thrower.runs == 2) {
        QCoreApplication::exit(3);
      }
    });
    closer.start();
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    const shell_test::LoopDeadline deadline(10000);
    QCOMPARE(QCoreApplication::exec(), 3);
    QCOMPARE(texts, QStringList({shown, shown}));
  }

 private:
  shell_test::MainWindow* main_ = nullptr;
};

int main(int argc, char* argv[]) {
  shell::Application app(argc, argv);
  app::InstallProgramHooks();  // as the program entry does
  ErrorDisplayTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "error_display_test.moc"
