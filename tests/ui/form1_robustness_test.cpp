// SPDX-License-Identifier: GPL-2.0-or-later
// Thousands of seeded random user actions on the main window: clicks anywhere and on controls,
// typed characters (non-ASCII too), pasted texts, Tab and arrow keys, the About window coming and
// going; every dialog is dismissed. The program must not crash or let an exception escape, and
// its invariants must hold after every action. MORVANE_UI_SEED picks another seed.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include "calc/calculation.h"
#include "tests/ui/form_driver.h"
#include "ui/about/about_box.h"

namespace {

constexpr int kActions = 4000;

const QStringList kTypedTexts = {"0", "1", "5", "9", ".",  "a",  "e", "-",
                                 ",", " ", "+", "é", "１", "计", "٣", "\t"};
const QStringList kPasted = {"abc", "1e500", "-5",   "0",   "1.5",    "",
                             "  3", "1,5",   "１２", "2.0", "1e-400", "99999999999999999999",
                             "..",  "50"};
const QList<QPair<int, Qt::KeyboardModifiers>> kKeys = {
    {Qt::Key_Tab, Qt::NoModifier},      {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Left, Qt::NoModifier},     {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier},   {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},    {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_End, Qt::NoModifier},      {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},   {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},   {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
};

}  // namespace

class Form1Robustness : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InitProgram(); }

  void randomActions() {
    const quint32 seed = qEnvironmentVariableIsSet("MORVANE_UI_SEED")
                             ? static_cast<quint32>(qEnvironmentVariableIntValue("MORVANE_UI_SEED"))
                             : 20240611u;
    QRandomGenerator random(seed);
    test::DialogCatcher dialogs;
    AboutBox = new TAboutBox;
    auto form = test::ShowFreshForm();
    const QList<QWidget*> controls = Controls(form.get());
    const QRect button1 = form->Button1->geometry();
    int closes = 0;

    for (int action = 0; action < kActions; ++action) {
      const QString step = QStringLiteral("seed %1, action %2").arg(seed).arg(action);
      const int kind = random.bounded(100);
      if (kind < 25) {
        const QPoint at(random.bounded(form->width()), random.bounded(form->height()));
        const int b = random.bounded(10);
        test::ClickAt(form.get(), at,
                      b < 8   ? Qt::LeftButton
                      : b < 9 ? Qt::RightButton
                              : Qt::MiddleButton);
      } else if (kind < 45) {
        QWidget* control = controls[random.bounded(controls.size())];
        if (control == form->Button2 && random.bounded(4) != 0) continue;  // closing, now and then
        test::Click(control);
      } else if (kind < 70) {
        test::Type(kTypedTexts[random.bounded(kTypedTexts.size())]);
      } else if (kind < 90) {
        const auto& key = kKeys[random.bounded(kKeys.size())];
        test::Key(key.first, key.second);
      } else if (kind < 96) {
        // The paste command of a field's context menu.
        QApplication::clipboard()->setText(kPasted[random.bounded(kPasted.size())]);
        if (auto* edit = qobject_cast<QLineEdit*>(test::Focus())) edit->paste();
        if (test::Focus() == form->ComboBox1) form->ComboBox1->lineEdit()->paste();
      } else {
        // Away to the About window, or back by a click into the main window.
        if (AboutBox->isActiveWindow()) {
          AboutBox->close();
          form->activateWindow();
        } else {
          AboutBox->Show();
        }
        test::Settle();
      }

      if (!form->isVisible()) {  // the exit command or Enter on it: open the window again
        ++closes;
        form->show();
        form->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(form.get()), qPrintable(step));
        test::Settle();
      }
      QVERIFY2(calc::RoughnessCategory >= 1 && calc::RoughnessCategory <= 4, qPrintable(step));
      QVERIFY2(form->ComboBox1->isEnabled() == (form->RadioGroup2->ItemIndex() == 4),
               qPrintable(step));
      QVERIFY2(form->RadioGroup1->ItemIndex() >= 0 && form->RadioGroup2->ItemIndex() >= 0,
               qPrintable(step));
      QVERIFY2(!form->Edit3->isEnabled(), qPrintable(step));
      QVERIFY2(form->Button1->geometry() == button1, qPrintable(step));
      QVERIFY2(form->size() == QSize(442, 408), qPrintable(step));
      QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(step));
    }
    qInfo("%d actions, %d dialogs dismissed, %d closes", kActions, dialogs.Count(), closes);
    QVERIFY(dialogs.Count() > 0);  // the run reached the refusal paths

    delete AboutBox;
    AboutBox = nullptr;
    Form1 = nullptr;
  }

 private:
  static QList<QWidget*> Controls(TForm1* form) {
    QList<QWidget*> controls = {form->Edit1,   form->Edit2,    form->Edit3,   form->ComboBox1,
                                form->Button1, form->Button2,  form->Button3, form->Label1,
                                form->Label4,  form->GroupBox1};
    for (int i = 0; i < form->RadioGroup1->Count(); ++i) controls << form->RadioGroup1->Item(i);
    for (int i = 0; i < form->RadioGroup2->Count(); ++i) controls << form->RadioGroup2->Item(i);
    return controls;
  }
};

QTEST_MAIN(Form1Robustness)
#include "form1_robustness_test.moc"
