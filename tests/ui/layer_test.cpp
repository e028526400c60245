// SPDX-License-Identifier: GPL-2.0-or-later
// The widget layer on its own, in a small window of the test's making: the places where Qt's
// defaults differ from what our windows must do, and the activation rule with windows of any
// kind.
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <stdexcept>

#include "tests/ui/form_driver.h"
#include "ui/shell/shell.h"
#include "ui/widgets/combo_box.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/field.h"
#include "ui/widgets/focus_order.h"
#include "ui/widgets/form_behaviour.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/radio_group.h"

namespace {

// A window with two fields, a radio group and a button, and a log of the handlers that ran.
class TestWindow : public QWidget {
 public:
  TestWindow() {
    resize(300, 200);
    first = new ui::Edit(this);
    first->setGeometry(10, 10, 80, 21);
    second = new ui::Edit(this);
    second->setGeometry(100, 10, 80, 21);
    radios = new ui::RadioGroup(this);
    radios->setGeometry(10, 40, 200, 80);
    radios->SetItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    radios->SetItemIndex(0);
    button = new ui::PushButton(this);
    button->setText(QStringLiteral("go"));
    button->setGeometry(10, 130, 75, 25);
    ui::SetTabOrder(first, 0);
    ui::SetTabOrder(second, 1);
    ui::SetTabOrder(radios, 2);
    ui::SetTabOrder(button, 3);
    first->OnExit = [this](QObject*) { log << QStringLiteral("exit first"); };
    radios->OnClick = [this](QObject*) {
      log << QStringLiteral("radio %1").arg(radios->ItemIndex());
    };
    button->OnClick = [this](QObject*) { log << QStringLiteral("click"); };
    button->setFocus();
    behaviour = new ui::FormBehaviour(this);
    behaviour->OnActivate = [this](QObject*) { log << QStringLiteral("activate"); };
  }

  ui::Edit* first;
  ui::Edit* second;
  ui::RadioGroup* radios;
  ui::PushButton* button;
  ui::FormBehaviour* behaviour;
  QStringList log;
};

QKeyEvent KeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  return QKeyEvent(QEvent::KeyPress, key, modifiers, text);
}

}  // namespace

class Layer : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InitProgram(); }

  void init() {
    dialogs_ = std::make_unique<test::DialogCatcher>();
    window_ = std::make_unique<TestWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    test::Settle();
    QCOMPARE(window_->log, QStringList{QStringLiteral("activate")});
    window_->log.clear();
  }
  void cleanup() {
    window_.reset();
    dialogs_.reset();
  }

  void typedCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << QByteArray("5");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << QByteArray("\r");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r"
                                  << QByteArray("\r");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << QByteArray("\x1b");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << QByteArray("\b");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << ""
                            << QByteArray("\x03");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16"
                            << QByteArray("\x16");
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << ""
                            << QByteArray("\x18");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << ""
                            << QByteArray("\x1a");
    QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << QByteArray();
    QTest::newRow("Left types nothing") << int(Qt::Key_Left) << 0 << "" << QByteArray();
    QTest::newRow("Tab types nothing") << int(Qt::Key_Tab) << 0 << "\t" << QByteArray();
    QTest::newRow("Alt+a types nothing")
        << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << QByteArray();
    QTest::newRow("full-width digit")
        << int(Qt::Key_unknown) << 0 << "１" << QByteArray("\xef\xbc\x91");
  }
  void typedCharacters() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, typed);
    const QKeyEvent event = KeyEvent(key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(ui::TypedCharacters(event), typed);
  }

  void keyHandlerMayReplaceTheCharacter() {
    window_->second->OnKeyPress = [](QObject*, char& key) {
      if (key == '1') key = '2';
    };
    test::Click(window_->second);
    test::Type(QStringLiteral("31"));
    QCOMPARE(window_->second->text(), QStringLiteral("32"));
  }

  void refusedInputMethodCommitDoesNotReachTheField() {
    window_->second->OnKeyPress = [](QObject*, char& key) {
      if (key < '0' || key > '9') key = '\0';
    };
    test::Click(window_->second);
    QInputMethodEvent refused(QString(), {});
    refused.setCommitString(QStringLiteral("１２"));
    QApplication::sendEvent(window_->second, &refused);
    QInputMethodEvent accepted(QString(), {});
    accepted.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(window_->second, &accepted);
    QCOMPARE(window_->second->text(), QStringLiteral("7"));
  }

  void refusedInputMethodCommitDoesNotReachTheComboBox() {
    ui::ComboBox box;
    box.addItems({QStringLiteral("1.2"), QStringLiteral("2.0")});
    box.SetItemIndex(-1);
    box.SetText(QString());
    box.OnKeyPress = [](QObject*, char& key) {
      if (key < '0' || key > '9') key = '\0';
    };
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    QInputMethodEvent refused(QString(), {});
    refused.setCommitString(QStringLiteral("１２"));
    QApplication::sendEvent(&box, &refused);
    QCOMPARE(box.Text(), QString());
    QInputMethodEvent accepted(QString(), {});
    accepted.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(&box, &accepted);
    QCOMPARE(box.Text(), QStringLiteral("7"));
  }

  void pushButtonClicksOnEnterAndSpaceOnly() {
    test::Click(window_->button);
    QCOMPARE(window_->log, QStringList{QStringLiteral("click")});
    test::Key(Qt::Key_Return);
    test::Key(Qt::Key_Enter, Qt::KeypadModifier);
    test::Key(Qt::Key_Space);
    QCOMPARE(window_->log.size(), 4);
    test::Key(Qt::Key_Return, Qt::ShiftModifier);
    test::Key(Qt::Key_Escape);
    QCOMPARE(window_->log.size(), 4);
  }

  void radioGroupRunsOnClickOnlyOnAChange() {
    window_->radios->SetItemIndex(1);  // by the program: no handler
    QCOMPARE(window_->log, QStringList());
    test::Click(window_->radios->Item(1));
    test::Key(Qt::Key_Space);
    QCOMPARE(window_->log, QStringList());
    test::Click(window_->radios->Item(2));
    QCOMPARE(window_->log, QStringList{QStringLiteral("radio 2")});
  }

  void pressOnTheCellBesideTheCaptionSelects() {
    ui::RadioItem* item = window_->radios->Item(1);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(item->width() - 3, 3));
    test::Settle();
    QCOMPARE(window_->radios->ItemIndex(), 1);
  }

  void tabStopsOnlyAtTheSelectedRadioButton() {
    test::Click(window_->second);
    test::Key(Qt::Key_Tab);
    QCOMPARE(test::Focus(), window_->radios->Item(0));
    test::Key(Qt::Key_Tab);
    QCOMPARE(test::Focus(), window_->button);
    test::Key(Qt::Key_Tab);
    QCOMPARE(test::Focus(), window_->first);
    QCOMPARE(window_->log, QStringList());  // reaching a radio button by Tab selects nothing new
  }

  void spaceOnAFocusedUnselectedItemSelectsIt() {
    window_->first->OnExit = [](QObject*) { shell::ShowMessage(QStringLiteral("no")); };
    test::Click(window_->first);
    test::Click(window_->radios->Item(2));  // refused: focus moves, nothing selected
    QCOMPARE(test::Focus(), window_->radios->Item(2));
    QCOMPARE(window_->radios->ItemIndex(), 0);
    test::Key(Qt::Key_Space);
    QCOMPARE(window_->radios->ItemIndex(), 2);
    QCOMPARE(window_->log, QStringList{QStringLiteral("radio 2")});
  }

  void exitRunsBeforeThePressedControlActs() {
    test::Click(window_->first);
    test::Click(window_->button);
    QCOMPARE(window_->log, (QStringList{QStringLiteral("exit first"), QStringLiteral("click")}));
  }

  void failingExitHandlerIsReportedAndSwallowsThePress() {
    window_->first->OnExit = [](QObject*) { throw std::runtime_error("broken"); };
    test::Click(window_->first);
    test::Click(window_->button);
    QCOMPARE(dialogs_->Texts(), QStringList{QStringLiteral("broken.")});
    QCOMPARE(window_->log, QStringList());
    QVERIFY(!window_->button->isDown());
  }

  void refusedRightPressOpensNoContextMenu() {
    window_->first->OnExit = [](QObject*) { shell::ShowMessage(QStringLiteral("no")); };
    test::Click(window_->first);
    bool menuShown = false;
    window_->second->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window_->second, &QWidget::customContextMenuRequested, this,
            [&menuShown] { menuShown = true; });
    QTest::mousePress(window_->second, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3),
                           window_->second->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(window_->second, &menu);
    QTest::mouseRelease(window_->second, Qt::RightButton);
    test::Settle();
    QCOMPARE(dialogs_->Count(), 1);
    QCOMPARE(test::Focus(), window_->second);
    QVERIFY(!menuShown);
  }

  void middleButtonDoesNothing() {
    test::Click(window_->button, Qt::MiddleButton);
    test::Click(window_->second, Qt::MiddleButton);
    QCOMPARE(window_->log, QStringList());
    QVERIFY(test::Focus() != window_->second);
  }

  void activationCountsOnlyReturnsFromAnotherProgramWindow() {
    // A modal dialog comes and goes.
    {
      QDialog modal(window_.get());
      QTimer::singleShot(20, &modal, &QDialog::accept);
      modal.exec();
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    test::Settle();
    // A popup menu comes and goes.
    {
      QMenu menu(window_.get());
      menu.addAction(QStringLiteral("x"));
      QTimer::singleShot(20, &menu, &QMenu::close);
      menu.exec(window_->mapToGlobal(QPoint(5, 5)));
    }
    test::Settle();
    // Minimised and restored.
    window_->showMinimized();
    test::Settle();
    window_->showNormal();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    test::Settle();
    QCOMPARE(window_->log, QStringList());

    // Another window of the program, of any kind, was active: activation runs, once.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    test::Settle();
    QCOMPARE(window_->log, QStringList{QStringLiteral("activate")});
  }

  void pressIntoTheInactiveWindowActivatesFirst() {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    test::Click(window_->button);
    QCOMPARE(window_->log, (QStringList{QStringLiteral("activate"), QStringLiteral("click")}));
    test::Settle();
    QCOMPARE(window_->log.size(), 2);  // and only once
  }

 private:
  std::unique_ptr<test::DialogCatcher> dialogs_;
  std::unique_ptr<TestWindow> window_;
};

QTEST_MAIN(Layer)
#include "layer_test.moc"
