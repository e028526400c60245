// SPDX-License-Identifier: GPL-2.0-or-later
// The combo box's completion: the rule on its own, row by row, and the same examples typed into
// the real ComboBox1 of the main window through its key filter.
#include <QLineEdit>
#include <QTest>

#include "calc/calculation.h"
#include "tests/ui/form_driver.h"
#include "ui/widgets/completion.h"

Q_DECLARE_METATYPE(ui::BoxText)

namespace {

const QStringList kItems = {QStringLiteral("1.2"), QStringLiteral("2.0"), QStringLiteral("2.2")};

// A box state written compactly: the text with the selection in [brackets] or the caret as |,
// and the current item.
ui::BoxText Box(const QString& marked, int currentItem) {
  ui::BoxText box;
  QString text = marked;
  const int open = static_cast<int>(text.indexOf(QLatin1Char('[')));
  if (open >= 0) {
    const int close = static_cast<int>(text.indexOf(QLatin1Char(']')));
    box.selectionStart = open;
    box.selectionLength = close - open - 1;
    box.caret = close - 1;
    text.remove(close, 1).remove(open, 1);
  } else {
    const int caret = static_cast<int>(text.indexOf(QLatin1Char('|')));
    box.caret = caret >= 0 ? caret : static_cast<int>(text.size());
    box.selectionStart = box.caret;
    text.remove(QLatin1Char('|'));
  }
  box.text = text;
  box.currentItem = currentItem;
  return box;
}

QString Marked(const ui::BoxText& box) {
  QString text = box.text;
  if (box.selectionLength > 0) {
    text.insert(box.selectionStart + box.selectionLength, QLatin1Char(']'));
    text.insert(box.selectionStart, QLatin1Char('['));
  } else {
    text.insert(box.caret, QLatin1Char('|'));
  }
  return text + QStringLiteral(" item ") + QString::number(box.currentItem);
}

}  // namespace

class Completion : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InitProgram(); }

  void rule_data() {
    QTest::addColumn<ui::BoxText>("before");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<ui::BoxText>("after");
    const QChar backspace(u'\b');
    QTest::newRow("2 in an empty box completes 2.0")
        << Box("|", -1) << QChar(u'2') << Box("2[.0]", 1);
    QTest::newRow("then . keeps 2.0, final 0 selected")
        << Box("2[.0]", 1) << QChar(u'.') << Box("2.[0]", 1);
    QTest::newRow("then 2 gives 2.2, nothing selected")
        << Box("2.[0]", 1) << QChar(u'2') << Box("2.2|", 2);
    QTest::newRow("1 over a whole selection gives 1.2")
        << Box("[2.0]", 1) << QChar(u'1') << Box("1[.2]", 0);
    QTest::newRow("then 5 gives 15") << Box("1[.2]", 0) << QChar(u'5') << Box("15|", 0);
    QTest::newRow("5 at the end of 2.2 gives 2.25")
        << Box("2.2|", 2) << QChar(u'5') << Box("2.25|", 2);
    QTest::newRow(". before 2 gives 2.0, final 0 selected")
        << Box("|2", -1) << QChar(u'.') << Box("2.[0]", 1);
    QTest::newRow("digit in the middle without match inserts at the caret")
        << Box("1|5", -1) << QChar(u'7') << Box("17|5", -1);
    QTest::newRow("Backspace removes the selection")
        << Box("2[.0]", 1) << backspace << Box("2|", -1);
    QTest::newRow("Backspace removes the character before the caret")
        << Box("2.2|5", 2) << backspace << Box("2.|5", -1);
    QTest::newRow("Backspace at the start removes nothing")
        << Box("|15", 0) << backspace << Box("|15", -1);
  }
  void rule() {
    QFETCH(ui::BoxText, before);
    QFETCH(QChar, typed);
    QFETCH(ui::BoxText, after);
    QCOMPARE(Marked(ui::CompleteTyped(before, typed, kItems)), Marked(after));
  }

  void typedIntoTheComboBox() {
    auto form = test::ShowFreshForm();
    test::Click(form->RadioGroup2->Item(4));
    QLineEdit* edit = form->ComboBox1->lineEdit();
    test::Click(form->ComboBox1);
    QCOMPARE(test::Focus(), form->ComboBox1);
    edit->clear();
    test::Type(QStringLiteral("2"));
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("2[.0] item 1"));
    test::Type(QStringLiteral("x"));  // refused by the filter: nothing changes
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("2[.0] item 1"));
    test::Key(Qt::Key_Backspace);
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("2| item -1"));
    test::Type(QStringLiteral("."));
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("2.[0] item 1"));
    test::Type(QStringLiteral("2"));
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("2.2| item 2"));
    test::Type(QStringLiteral("5"));
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("2.25"));
    edit->selectAll();
    test::Type(QStringLiteral("1"));
    QCOMPARE(Marked(form->ComboBox1->State()), QStringLiteral("1[.2] item 0"));
    test::Type(QStringLiteral("5"));
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("15"));
    test::Key(Qt::Key_V, Qt::ControlModifier);
    test::Key(Qt::Key_Return);
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("15"));
    QCOMPARE(form->ComboBox1->count(), 3);  // Enter adds no item
    Form1 = nullptr;
  }

  void upAndDownPickItems() {
    auto form = test::ShowFreshForm();
    test::Click(form->RadioGroup2->Item(4));
    test::Click(form->ComboBox1);
    QCOMPARE(form->ComboBox1->ItemIndex(), 1);
    test::Key(Qt::Key_Down);
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("2.2"));
    QCOMPARE(form->ComboBox1->ItemIndex(), 2);
    test::Key(Qt::Key_Down);  // the last item stays
    QCOMPARE(form->ComboBox1->ItemIndex(), 2);
    test::Key(Qt::Key_Up);
    test::Key(Qt::Key_Up);
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("1.2"));
    QCOMPARE(test::Focus(), form->ComboBox1);  // the box keeps its arrow keys
    test::Key(Qt::Key_Backspace);              // no current item afterwards
    QCOMPARE(form->ComboBox1->ItemIndex(), -1);
    QCOMPARE(form->ComboBox1->Text(), QString());
    test::Key(Qt::Key_Down);
    QCOMPARE(form->ComboBox1->Text(), QStringLiteral("1.2"));
    // Picking runs no handler: the shape coefficient follows the box only on exit.
    QCOMPARE(calc::ShapeCoefficient, 2.0);
    test::Key(Qt::Key_Tab);
    QCOMPARE(calc::ShapeCoefficient, 1.2);
    Form1 = nullptr;
  }
};

QTEST_MAIN(Completion)
#include "completion_test.moc"
