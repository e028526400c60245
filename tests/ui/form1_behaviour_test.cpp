// SPDX-License-Identifier: GPL-2.0-or-later
// The main window driven as a user drives it: mouse presses at window positions, keys to the
// focus control, real modal dialogs dismissed with Enter.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "tests/ui/form_driver.h"
#include "ui/about/about_box.h"
#include "ui/shell/shell.h"

using test::Click;
using test::Focus;
using test::Key;
using test::Settle;
using test::Type;

namespace {

// Replaces a field's whole text as a user does: click into it, select all by keyboard-free
// means (a triple selection is not a classic gesture), delete, type.
void ReplaceText(QLineEdit* edit, const QString& text) {
  Click(edit);
  edit->selectAll();
  Key(Qt::Key_Delete);
  Type(text);
}

}  // namespace

class Form1Behaviour : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InitProgram(); }
  // Every dialog that opens is read and dismissed, also in tests that expect none.
  void init() {
    dialogs_ = std::make_unique<test::DialogCatcher>();
    form_ = test::ShowFreshForm();
    dialogs_->Clear();
  }
  void cleanup() {
    dialogs_.reset();
    delete AboutBox;
    AboutBox = nullptr;
    form_.reset();
    Form1 = nullptr;
  }

  void firstActivationFillsTheStateAndFocusesCalculate() {
    QCOMPARE(calc::RoughnessCategory, 3);
    QCOMPARE(calc::ShapeCoefficient, 1.2);
    QCOMPARE(calc::CalcHeight, 50.0);
    QCOMPARE(calc::BasicPressure, 0.4);
    QCOMPARE(calc::WindLoad, 0.0);
    QCOMPARE(Focus(), form_->Button1);
    QVERIFY(form_->Button1->isDefault());  // drawn with the default-button frame
    QVERIFY(!form_->ComboBox1->isEnabled());
    QCOMPARE(form_->Edit3->text(), QString());
    QCOMPARE(form_->Label3->text(), QStringLiteral("Label3"));
  }

  void enterAtStartCalculates() {
    Key(Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
  }

  void spaceAtStartCalculates() {
    Key(Qt::Key_Space);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
  }

  void typicalUse() {
    Click(form_->RadioGroup1->Item(1));  // B
    QCOMPARE(calc::RoughnessCategory, 2);
    ReplaceText(form_->Edit1, QStringLiteral("10"));
    QCOMPARE(calc::CalcHeight, 50.0);  // not yet: the field has not been left
    Click(form_->Button1);
    QCOMPARE(calc::CalcHeight, 10.0);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("0.854"));
    QCOMPARE(form_->Label3->text(), QStringLiteral("2"));
    QCOMPARE(form_->Label5->text(), QStringLiteral("1.2"));
    QCOMPARE(form_->Label6->text(), QStringLiteral("10"));
    QCOMPARE(form_->Label7->text(), QStringLiteral("0.4"));
    QCOMPARE(form_->Label8->text(), QStringLiteral("1"));
    QCOMPARE(form_->Label9->text(), QStringLiteral("1.78"));
    QCOMPARE(form_->Label10->text(), QStringLiteral("0.5"));
    QCOMPARE(form_->Label11->text(), QStringLiteral("0.854"));
  }

  void refusedHeightSwallowsTheCalculatePress() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QString());
    Click(form_->Button1);
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("计算高度输入有误!")});
    QCOMPARE(Focus(), form_->Button1);          // the focus move completed
    QCOMPARE(form_->Edit3->text(), QString());  // the press did not calculate
    QCOMPARE(calc::CalcHeight, 50.0);
    QVERIFY(!form_->Button1->isDown());  // the press was not left half delivered

    Click(form_->Button1);  // the second press works, with z still 50
    QCOMPARE(dialogs.Count(), 1);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
    QCOMPARE(form_->Label6->text(), QStringLiteral("50"));
    QCOMPARE(form_->Edit1->text(), QString());
  }

  void refusedPressureOnTabStillMovesTheFocus() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit2, QStringLiteral("1.2.3"));
    Key(Qt::Key_Tab);
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("基本风压输入有误!")});
    QCOMPARE(Focus(), form_->Edit1);
    QCOMPARE(calc::BasicPressure, 0.4);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("1.2.3"));
  }

  void acceptedExitOnShiftTab() {
    ReplaceText(form_->Edit1, QStringLiteral("12.5"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focus(), form_->Edit2);
    QCOMPARE(calc::CalcHeight, 12.5);
  }

  void overflowingTextIsRefusedByTheExitHandler() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QStringLiteral("1") + QString(400, QLatin1Char('0')));
    Key(Qt::Key_Tab);
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("计算高度输入有误!")});
    QCOMPARE(calc::CalcHeight, 50.0);
  }

  void refusedPressOnRadioItemSelectsNothing() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QStringLiteral(".."));
    Click(form_->RadioGroup1->Item(0));
    QCOMPARE(dialogs.Count(), 1);
    QCOMPARE(form_->RadioGroup1->ItemIndex(), 2);
    QCOMPARE(calc::RoughnessCategory, 3);
    QCOMPARE(Focus(), form_->RadioGroup1->Item(0));  // focused, not selected
    Click(form_->RadioGroup1->Item(0));
    QCOMPARE(dialogs.Count(), 1);
    QCOMPARE(form_->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(calc::RoughnessCategory, 1);
  }

  void exitDoesNotRunForClicksThatTakeNoFocus() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QStringLiteral("abc"));  // refused by the key filter: empty
    QCOMPARE(form_->Edit1->text(), QString());
    Click(form_->Label1);
    Click(form_->Edit3);                          // disabled
    Click(form_->ComboBox1);                      // disabled
    test::ClickAt(form_.get(), QPoint(30, 310));  // window background
    test::ClickAt(form_.get(), QPoint(26, 200));  // the frame of the group box
    QCOMPARE(dialogs.Count(), 0);
    QCOMPARE(Focus(), form_->Edit1);
  }

  void rightClickOnAnotherEditMovesTheFocus() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QStringLiteral("7"));
    test::Click(form_->Edit2, Qt::RightButton);
    QCOMPARE(Focus(), form_->Edit2);
    QCOMPARE(calc::CalcHeight, 7.0);
    QCOMPARE(form_->Edit2->selectedText(), QStringLiteral("0.4"));  // entered not by a left press
    // A right press on a button neither takes the focus nor runs the exit handler.
    ReplaceText(form_->Edit2, QStringLiteral("0.5"));
    Click(form_->Button1, Qt::RightButton);
    QCOMPARE(Focus(), form_->Edit2);
    QCOMPARE(calc::BasicPressure, 0.4);
    QCOMPARE(form_->Edit3->text(), QString());
    QCOMPARE(dialogs.Count(), 0);
  }

  void keyFilterDropsEverythingButDigitsFullStopAndBackspace_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters, minus, comma, space") << "a-b, e+E "
                                                  << "";
    QTest::newRow("digits and full stops") << "1.2.3"
                                           << "1.2.3";
    QTest::newRow("full-width digits") << "１２３"
                                       << "";
    QTest::newRow("Arabic-Indic digits") << "٣"
                                         << "";
    QTest::newRow("Chinese") << "计算"
                             << "";
    QTest::newRow("mixed") << "4x5"
                           << "45";
  }
  void keyFilterDropsEverythingButDigitsFullStopAndBackspace() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(form_->Edit1), static_cast<QLineEdit*>(form_->Edit2)}) {
      Click(field);
      field->clear();
      Type(typed);
      QCOMPARE(field->text(), expected);
    }
  }

  void controlCharactersDoNothing() {
    QApplication::clipboard()->setText(QStringLiteral("999"));
    Click(form_->Edit1);
    form_->Edit1->selectAll();
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("50"));
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("999"));
    QCOMPARE(form_->Edit3->text(), QString());  // Enter in a field runs no command
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("5"));
  }

  void pasteFromTheContextMenuIsJudgedOnExit() {
    test::DialogCatcher& dialogs = *dialogs_;
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    Click(form_->Edit2);
    form_->Edit2->selectAll();
    form_->Edit2->paste();  // what the context menu's Paste does
    QCOMPARE(form_->Edit2->text(), QStringLiteral("abc"));
    Key(Qt::Key_Tab);
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("基本风压输入有误!")});
    QCOMPARE(calc::BasicPressure, 0.4);
  }

  void clickingTheSelectedItemRunsNoHandler() {
    calc::RoughnessCategory = 99;  // the handler would set it back to 3
    Click(form_->RadioGroup1->Item(2));
    QCOMPARE(calc::RoughnessCategory, 99);
    Key(Qt::Key_Space);
    QCOMPARE(calc::RoughnessCategory, 99);
  }

  void arrowKeysSelectAndWrap_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Right on C selects D") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Right on D wraps to A") << 3 << int(Qt::Key_Right) << 0;
    QTest::newRow("Down on D wraps to A") << 3 << int(Qt::Key_Down) << 0;
    QTest::newRow("Left on A wraps to D") << 0 << int(Qt::Key_Left) << 3;
    QTest::newRow("Up on B selects A") << 1 << int(Qt::Key_Up) << 0;
  }
  void arrowKeysSelectAndWrap() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Click(form_->RadioGroup1->Item(from));
    QCOMPARE(form_->RadioGroup1->ItemIndex(), from);
    calc::RoughnessCategory = 99;
    Key(key);
    QCOMPARE(form_->RadioGroup1->ItemIndex(), to);
    QCOMPARE(Focus(), form_->RadioGroup1->Item(to));
    QCOMPARE(calc::RoughnessCategory, to + 1);
    Key(Qt::Key_Right, Qt::AltModifier);  // Alt held: no move, no selection
    QCOMPARE(form_->RadioGroup1->ItemIndex(), to);
    QCOMPARE(Focus(), form_->RadioGroup1->Item(to));
  }

  void downOnCustomSelectsTheWallZone() {
    Click(form_->RadioGroup2->Item(4));
    QVERIFY(form_->ComboBox1->isEnabled());
    QCOMPARE(calc::ShapeCoefficient, 2.0);  // "2.0" in the box, taken at once
    Key(Qt::Key_Down);
    QCOMPARE(form_->RadioGroup2->ItemIndex(), 0);
    QVERIFY(!form_->ComboBox1->isEnabled());
    QCOMPARE(calc::ShapeCoefficient, 1.2);
  }

  void tabCycle() {
    const QList<QWidget*> expected = {form_->RadioGroup1->Item(2),
                                      form_->Edit2,
                                      form_->Edit1,
                                      form_->RadioGroup2->Item(0),
                                      form_->Button1,
                                      form_->Button2,
                                      form_->Button3};
    Click(form_->Button3);
    for (int round = 0; round < 2; ++round) {
      for (QWidget* next : expected) {
        Key(Qt::Key_Tab);
        QCOMPARE(Focus(), next);
      }
    }
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focus(), form_->Button2);
  }

  void tabSelectsAllWhileAClickOnlyPlacesTheCaret() {
    Click(form_->Button3);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    QCOMPARE(Focus(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), QStringLiteral("50"));
    Type(QStringLiteral("8"));
    QCOMPARE(form_->Edit1->text(), QStringLiteral("8"));
    Click(form_->Edit2);
    QVERIFY(!form_->Edit2->hasSelectedText());
  }

  void comboBoxJoinsTheTabCycleOnlyWhileCustomIsSelected() {
    Click(form_->RadioGroup2->Item(4));
    Key(Qt::Key_Tab);
    QCOMPARE(Focus(), form_->ComboBox1);
    Key(Qt::Key_Tab);
    QCOMPARE(Focus(), form_->Button1);
    Click(form_->RadioGroup2->Item(1));
    Key(Qt::Key_Tab);
    QCOMPARE(Focus(), form_->Button1);
  }

  void arrowKeysMoveAmongTheButtons() {
    Click(form_->Button3);
    Key(Qt::Key_Right);
    QCOMPARE(Focus(), form_->Button1);
    Key(Qt::Key_Up);
    QCOMPARE(Focus(), form_->Button3);
    QVERIFY(form_->Button3->isDefault());
    QVERIFY(!form_->Button1->isDefault());
    QCOMPARE(form_->Edit3->text(), QString());
  }

  void noDefaultOrCancelButton() {
    Click(form_->Edit2);
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    Click(form_->RadioGroup1->Item(2));
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    QCOMPARE(form_->Edit3->text(), QString());
    QVERIFY(form_->isVisible());
  }

  void enterOnExitButtonClosesTheWindow() {
    Click(form_->Button1);
    Key(Qt::Key_Right);
    QCOMPARE(Focus(), form_->Button2);
    Key(Qt::Key_Return);
    QVERIFY(!form_->isVisible());
  }

  void customShapeRefusedThenWallZoneThenCustomAgain() {
    test::DialogCatcher& dialogs = *dialogs_;
    Click(form_->RadioGroup2->Item(4));
    Click(form_->ComboBox1);
    form_->ComboBox1->lineEdit()->selectAll();
    Key(Qt::Key_Backspace);
    QCOMPARE(form_->ComboBox1->Text(), QString());
    Click(form_->RadioGroup2->Item(0));
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("体型系数输入有误!")});
    QCOMPARE(form_->RadioGroup2->ItemIndex(), 4);  // that press selected nothing
    Click(form_->RadioGroup2->Item(0));
    QCOMPARE(form_->RadioGroup2->ItemIndex(), 0);
    QCOMPARE(calc::ShapeCoefficient, 1.2);
    QVERIFY(!form_->ComboBox1->isEnabled());
    QCOMPARE(form_->ComboBox1->Text(), QString());
    Click(form_->RadioGroup2->Item(4));
    QVERIFY(form_->ComboBox1->isEnabled());
    QCOMPARE(dialogs.Count(), 2);
    QCOMPARE(dialogs.Last(), QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(calc::ShapeCoefficient, 1.2);
    QCOMPARE(form_->RadioGroup2->ItemIndex(), 4);
  }

  void zeroHeightFailsTheCalculationAndKeepsTheTexts() {
    test::DialogCatcher& dialogs = *dialogs_;
    Key(Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
    ReplaceText(form_->Edit1, QStringLiteral("0"));
    Click(form_->Button1);
    QCOMPARE(calc::CalcHeight, 0.0);
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
    QCOMPARE(form_->Label6->text(), QStringLiteral("50"));
  }

  void aboutAndBackRunsActivationAgain() {
    AboutBox = new TAboutBox;
    ReplaceText(form_->Edit1, QStringLiteral("20"));
    AboutBox->Show();
    QVERIFY(QTest::qWaitForWindowActive(AboutBox));
    QCOMPARE(calc::CalcHeight, 50.0);    // leaving for another window runs no exit handler
    Click(form_->RadioGroup1->Item(1));  // a press into the inactive main window
    QVERIFY(form_->isActiveWindow());
    QCOMPARE(calc::CalcHeight, 20.0);  // FormActivate read the field before the click
    QCOMPARE(calc::RoughnessCategory, 2);
    QCOMPARE(Focus(), form_->RadioGroup1->Item(1));

    // About shown again by the command while it is open, then closed: back to the main window.
    Click(form_->Button3);
    QVERIFY(QTest::qWaitForWindowActive(AboutBox));
    ReplaceTextWithoutFocusChange(form_->Edit2, QStringLiteral("0.7"));
    AboutBox->close();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Settle();
    QCOMPARE(calc::BasicPressure, 0.7);
  }

  void activationIgnoresDialogsAndOtherPrograms() {
    test::DialogCatcher& dialogs = *dialogs_;
    ReplaceText(form_->Edit1, QStringLiteral("30"));
    // A message dialog opens and closes: no activation.
    shell::ShowMessage(QStringLiteral("hello"));
    Settle();
    QCOMPARE(dialogs.Count(), 1);
    QCOMPARE(calc::CalcHeight, 50.0);
    QCOMPARE(Focus(), form_->Edit1);
    // Another program takes the focus and gives it back: no activation, no exit.
    QApplication::setActiveWindow(nullptr);
    Settle();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Settle();
    QCOMPARE(calc::CalcHeight, 50.0);
  }

  void failingActivationReportsAndTheWindowWorksOn() {
    test::DialogCatcher& dialogs = *dialogs_;
    auto second = std::make_unique<QWidget>();
    second->show();
    QVERIFY(QTest::qWaitForWindowActive(second.get()));
    calc::SetDecimalSeparator(',');
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Settle();
    calc::SetDecimalSeparator('.');
    QCOMPARE(dialogs.Texts(),
             QStringList{QStringLiteral("'0.4' is not a valid floating point value.")});
    Key(Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
  }

 private:
  // Changes a field's text while another window is active (no focus change in the main window).
  static void ReplaceTextWithoutFocusChange(QLineEdit* edit, const QString& text) {
    edit->setText(text);
  }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<test::DialogCatcher> dialogs_;
};

QTEST_MAIN(Form1Behaviour)
#include "form1_behaviour_test.moc"
