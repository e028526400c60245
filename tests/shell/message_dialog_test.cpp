// SPDX-License-Identifier: GPL-2.0-or-later
// The simple message dialog: caption, text and button, wrapping, modality, every way of closing,
// and the focus coming back afterwards.
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "app/program_hooks.h"
#include "modal_helper.h"
#include "test_windows.h"
#include "ui/shell/application.h"
#include "ui/shell/message_dialog.h"
#include "ui/shell/shell.h"
#include "ui/shell/title.h"

using shell_test::OnModal;

namespace {

struct Seen {
  QString caption;
  QString text;
  QString buttonText;
  bool buttonIsDefault = false;
  bool buttonHasFocus = false;
  bool iconIsBlank = false;
  QSize size;
  QRect frame;
  QSize textSize;
  QPointer<QWidget> dialog;
};

// Notes what the open dialog shows, then closes it with OK.
Seen Inspect(QWidget* modal) {
  Seen seen;
  seen.dialog = modal;
  seen.caption = modal->windowTitle();
  auto* text = modal->findChild<QLabel*>();
  auto* ok = modal->findChild<QPushButton*>();
  if (text != nullptr) {
    seen.text = text->text();
    seen.textSize = text->size();
  }
  if (ok != nullptr) {
    seen.buttonText = ok->text();
    seen.buttonIsDefault = ok->isDefault();
    seen.buttonHasFocus = QApplication::focusWidget() == ok;
  }
  const QImage icon = modal->windowIcon().pixmap(16, 16).toImage();
  seen.iconIsBlank = !icon.isNull() && icon.pixelColor(8, 8).alpha() == 0;
  seen.size = modal->size();
  seen.frame = modal->frameGeometry();
  if (ok != nullptr) ok->click();
  return seen;
}

Seen ShowAndInspect(const QString& text) {
  Seen seen;
  OnModal([&](QWidget* modal) { seen = Inspect(modal); });
  shell::ShowMessage(text);
  return seen;
}

int HalfScreen() {
  return QGuiApplication::primaryScreen()->geometry().width() / 2;
}

}  // namespace

class MessageDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    main_ = new shell_test::MainWindow;
    second_ = new shell_test::SecondWindow;
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_));
    main_->second->setFocus();
  }
  void cleanup() {
    delete second_;
    delete main_;
  }

  void showsTitleTextAndOneDefaultOkButton() {
    const Seen seen = ShowAndInspect(QStringLiteral("计算高度输入有误!"));
    QCOMPARE(seen.caption, shell::ApplicationTitle());
    QVERIFY(seen.caption != main_->windowTitle());
    QCOMPARE(seen.text, QStringLiteral("计算高度输入有误!"));
    QCOMPARE(seen.buttonText, QStringLiteral("OK"));
    QVERIFY(seen.buttonIsDefault);
    QVERIFY(seen.buttonHasFocus);
    QVERIFY(seen.iconIsBlank);
    QVERIFY(seen.dialog.isNull());  // built for the call and destroyed afterwards
  }

  void showsMarkupAsPlainText() {
    const QString text = QStringLiteral("<b>'abc'</b> & <i>x</i>");
    QCOMPARE(ShowAndInspect(text).text, text);
  }

  void shortTextStaysNarrow() {
    const Seen seen = ShowAndInspect(QStringLiteral("基本风压输入有误!"));
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    QVERIFY(seen.textSize.height() < 2 * metrics.height());  // one line
    QVERIFY2(seen.size.width() < HalfScreen(), qPrintable(QString::number(seen.size.width())));
  }

  void longTextWrapsAtHalfTheScreenWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("words")
        << QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(12);
    QTest::newRow("Chinese")
        << QStringLiteral("风荷载标准值计算结果由设计者本人决定。").repeated(8);
    QTest::newRow("one word wider than the limit") << QString(400, QLatin1Char('9'));
  }
  void longTextWrapsAtHalfTheScreenWidth() {
    QFETCH(QString, text);
    const Seen shortOne = ShowAndInspect(QStringLiteral("OK?"));
    const Seen seen = ShowAndInspect(text);
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    QCOMPARE(seen.text, text);
    QVERIFY2(seen.textSize.width() <= HalfScreen(),
             qPrintable(QStringLiteral("text width %1").arg(seen.textSize.width())));
    QVERIFY(seen.textSize.width() > HalfScreen() - metrics.maxWidth() * 2);
    QVERIFY2(seen.textSize.height() >= 3 * metrics.height(),
             qPrintable(QStringLiteral("text height %1").arg(seen.textSize.height())));
    // It grows in height: the extra lines add to the dialog's height, the margins stay.
    QCOMPARE(seen.size.height() - seen.textSize.height(),
             shortOne.size.height() - shortOne.textSize.height());
  }

  // A text of 1 MB (more than any field holds) on this small screen: the dialog keeps within the
  // part of the screen windows may take, with the start and end of the text and OK in sight.
  void hugeTextIsShortenedToFitTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quoted digits") << "'" + QString(1 << 20, QLatin1Char('7')) + "'!";
    QTest::newRow("words") << QStringLiteral("Wind load ").repeated(100000) + "end";
  }
  void hugeTextIsShortenedToFitTheScreen() {
    QFETCH(QString, text);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QElapsedTimer clock;
    clock.start();
    const Seen seen = ShowAndInspect(text);
    QVERIFY2(clock.elapsed() < 20000, "fitting took too long");
    QVERIFY2(area.contains(seen.frame),
             qPrintable(QStringLiteral("dialog %1x%2 at (%3, %4) on %5x%6")
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())
                            .arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(area.width())
                            .arg(area.height())));
    QVERIFY(seen.text.contains(QChar(0x2026)));
    QCOMPARE(seen.text.left(20), text.left(20));
    QCOMPARE(seen.text.right(20), text.right(20));
    QVERIFY(seen.text.size() > 200);  // the box is used, not left nearly empty
    QCOMPARE(seen.buttonText, QStringLiteral("OK"));
  }

  void isCentredOnTheScreen() {
    const Seen seen = ShowAndInspect(QStringLiteral("居中"));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2((seen.frame.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("dialog centre %1,%2")
                            .arg(seen.frame.center().x())
                            .arg(seen.frame.center().y())));
  }

  void blocksEveryProgramWindowWhileOpen() {
    second_->show();
    QVERIFY(QTest::qWaitForWindowExposed(second_));
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));

    QSignalSpy mainClicks(main_->button, &QPushButton::clicked);
    QSignalSpy secondClicks(second_->button, &QPushButton::clicked);
    const auto clickOn = [](QPushButton* button) {
      QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                        button->mapTo(button->window(), button->rect().center()));
    };
    // Without a dialog both buttons take clicks.
    clickOn(main_->button);
    clickOn(second_->button);
    QCOMPARE(mainClicks.count(), 1);
    QCOMPARE(secondClicks.count(), 1);

    bool modal = false;
    OnModal([&](QWidget* dialog) {
      modal = dialog->isModal() && dialog->windowModality() == Qt::ApplicationModal;
      clickOn(main_->button);
      clickOn(second_->button);
      QTest::keyClick(main_->windowHandle(), Qt::Key_A);
      dialog->findChild<QPushButton*>()->click();
    });
    shell::ShowMessage(QStringLiteral("modal"));
    QVERIFY(modal);
    QCOMPARE(mainClicks.count(), 1);
    QCOMPARE(secondClicks.count(), 1);
    QCOMPARE(main_->second->text(), QString());
  }

  void everyWayOfClosing_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Enter", "Return", "Escape", "Space", "click", "close box"})
      QTest::newRow(way) << QString::fromLatin1(way);
  }
  void everyWayOfClosing() {
    QFETCH(QString, way);
    bool closedByTheAction = false;
    OnModal([&](QWidget* dialog) {
      QPointer<QWidget> guard = dialog;
      auto* ok = dialog->findChild<QPushButton*>();
      QWidget* focus = QApplication::focusWidget();
      if (way == QLatin1String("Enter")) QTest::keyClick(focus, Qt::Key_Enter);
      if (way == QLatin1String("Return")) QTest::keyClick(focus, Qt::Key_Return);
      if (way == QLatin1String("Escape")) QTest::keyClick(focus, Qt::Key_Escape);
      if (way == QLatin1String("Space")) QTest::keyClick(focus, Qt::Key_Space);
      if (way == QLatin1String("click")) {
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(dialog, ok->rect().center()));
      }
      if (way == QLatin1String("close box")) shell_test::CloseLikeTheWindowManager(dialog);
      closedByTheAction = guard.isNull() || !guard->isVisible();
      if (!closedByTheAction && guard != nullptr) ok->click();  // do not hang the test
    });
    shell::ShowMessage(QStringLiteral("关闭"));
    QVERIFY(closedByTheAction);
  }

  void focusComesBackToTheActiveWindowAndControl_data() {
    QTest::addColumn<bool>("fromSecondWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("second window") << true;
  }
  void focusComesBackToTheActiveWindowAndControl() {
    QFETCH(bool, fromSecondWindow);
    QWidget* window = main_;
    QWidget* control = main_->second;
    if (fromSecondWindow) {
      second_->show();
      second_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(second_));
      window = second_;
      control = second_->field;
    }
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);

    bool focusLeft = false;
    OnModal([&](QWidget* dialog) {
      focusLeft = QApplication::focusWidget() != control;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      Q_UNUSED(dialog);
    });
    shell::ShowMessage(QStringLiteral("焦点"));
    QVERIFY(focusLeft);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTRY_COMPARE(QApplication::focusWidget(), control);
  }

  void quitRequestEndsTheDialogAndTheLoop() {
    bool shown = false;
    bool returned = false;
    QTimer::singleShot(0, this, [&] {
      OnModal([&](QWidget*) {
        shown = true;
        QCoreApplication::exit(0);
      });
      shell::ShowMessage(QStringLiteral("quit"));
      returned = true;
    });
    const shell_test::LoopDeadline deadline(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(shown);
    QVERIFY(returned);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

 private:
  shell_test::MainWindow* main_ = nullptr;
  shell_test::SecondWindow* second_ = nullptr;
};

int main(int argc, char* argv[]) {
  shell::Application app(argc, argv);
  app::InstallProgramHooks();  // as the program entry does
  MessageDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "message_dialog_test.moc"
