// SPDX-License-Identifier: GPL-2.0-or-later
// The main window against its layout: window properties, every control's class, parent,
// position, size, caption, font, state, stacking and tab order. Also writes a picture of the
// window (form1.png) into the test's output folder, for a look by eye.
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QTest>

#include "tests/ui/form_driver.h"
#include "ui/edit_sz/edit_sz_layout.h"
#include "ui/widgets/classic_look.h"
#include "ui/widgets/focus_order.h"

namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// The caption of a control as it shows it.
QString CaptionOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText();
  return {};
}

}  // namespace

class Form1Layout : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::InitProgram();
    form_ = test::ShowFreshForm();
  }
  void cleanupTestCase() {
    form_.reset();
    Form1 = nullptr;
  }

  void windowProperties() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("风荷载计算"));
    QCOMPARE(form_->size(), QSize(442, 408));
    QCOMPARE(form_->minimumSize(), QSize(442, 408));
    QCOMPARE(form_->maximumSize(), QSize(442, 408));  // not resizable
    QCOMPARE(form_->pos(), QPoint(281, 185));         // the outer top-left corner
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form_->palette().color(QPalette::Window), QColor(212, 208, 200));
    QCOMPARE(form_->objectName(), QString());  // the window is Form1 by its global reference
  }

  void windowFontMetrics() {
    const QFontMetrics metrics(ui::WindowFont());
    QCOMPARE(metrics.height(), 13);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("计算高度：")), 60);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("计")), 12);
  }

  void everyControlAsLaidOut_data() {
    QTest::addColumn<int>("row");
    const auto& layout = edit_sz::Layout();
    for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
      QTest::newRow(layout[i].name) << i;
    }
  }
  void everyControlAsLaidOut() {
    QFETCH(int, row);
    const ui::ControlDef& def = edit_sz::Layout()[row];
    auto* control = form_->findChild<QWidget*>(Utf8(def.name));
    QVERIFY(control != nullptr);
    QWidget* parent = def.parent != nullptr ? form_->findChild<QWidget*>(Utf8(def.parent))
                                            : static_cast<QWidget*>(form_.get());
    QCOMPARE(control->parentWidget(), parent);
    QCOMPARE(control->pos(), QPoint(def.left, def.top));
    QCOMPARE(CaptionOf(control), Utf8(def.caption));
    QCOMPARE(control->isEnabled(), def.enabled);
    QVERIFY(control->isVisibleTo(form_.get()));  // shown, also below the client area
    if (def.kind == ui::ControlKind::Label && def.autoSize) {
      // An auto-sized label takes the extent of its text in its font.
      const QFontMetrics metrics(control->font());
      QCOMPARE(control->size(),
               QSize(metrics.horizontalAdvance(CaptionOf(control)), metrics.height()));
    } else {
      QCOMPARE(control->size(), QSize(def.width, def.height));
    }
    const QFont expectedFont =
        def.fontHeight != 0 ? ui::LayoutFont(def.fontHeight) : ui::WindowFont();
    QCOMPARE(control->font().pixelSize(), expectedFont.pixelSize());
    QCOMPARE(control->font().family(), expectedFont.family());
  }

  void objectNamesAreTheLayoutNames() {
    const QList<QWidget*> named = {form_->Label1,      form_->Label22,     form_->Edit1,
                                   form_->Edit2,       form_->Edit3,       form_->Button1,
                                   form_->Button2,     form_->Button3,     form_->GroupBox1,
                                   form_->RadioGroup1, form_->RadioGroup2, form_->ComboBox1};
    const QStringList names = {"Label1",    "Label22",     "Edit1",       "Edit2",
                               "Edit3",     "Button1",     "Button2",     "Button3",
                               "GroupBox1", "RadioGroup1", "RadioGroup2", "ComboBox1"};
    for (int i = 0; i < named.size(); ++i) QCOMPARE(named[i]->objectName(), names[i]);
  }

  void initialState() {
    QCOMPARE(form_->RadioGroup1->ItemIndex(), 2);
    QCOMPARE(form_->RadioGroup2->ItemIndex(), 0);
    QCOMPARE(form_->ComboBox1->ItemIndex(), 1);
    QCOMPARE(form_->ComboBox1->count(), 3);
    QCOMPARE(form_->ComboBox1->itemText(0), QStringLiteral("1.2"));
    QCOMPARE(form_->ComboBox1->itemText(2), QStringLiteral("2.2"));
    QCOMPARE(form_->ComboBox1->maxVisibleItems(), 8);
    QCOMPARE(form_->Edit3->font().pixelSize(), ui::LayoutFont(-13).pixelSize());
    QVERIFY(!form_->Button1->autoDefault());
    QVERIFY(!form_->Button2->isDefault());
    QVERIFY(!form_->Button3->isDefault());
  }

  void radioButtonCells_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QString>("caption");
    const QStringList roughness = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      QTest::addRow("RadioGroup1 %d", i) << 1 << i << QRect(8 + 41 * i, 14, 41, 47) << roughness[i];
    }
    const QStringList shapes = {"墙面区1.2", "墙角区2.0", "屋面部位2.2",
                                "檐口、雨篷、遮阳板等突出构件2.0", "自定义"};
    for (int i = 0; i < 5; ++i) {
      QTest::addRow("RadioGroup2 %d", i) << 2 << i << QRect(8, 15 + 28 * i, 351, 28) << shapes[i];
    }
  }
  void radioButtonCells() {
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QRect, cell);
    QFETCH(QString, caption);
    ui::RadioGroup* radios = group == 1 ? form_->RadioGroup1 : form_->RadioGroup2;
    QCOMPARE(radios->Item(item)->geometry(), cell);
    QCOMPARE(radios->Item(item)->text(), caption);
  }

  void stackingFollowsCreationOrder() {
    // The unit labels under the group box are covered by it; the visible unit is Label12/13.
    const QPoint hiddenUnit = form_->Label15->geometry().center();
    QCOMPARE(form_->childAt(hiddenUnit), test::ControlAt(form_.get(), hiddenUnit));
    QVERIFY(form_->childAt(hiddenUnit) != form_->Label15);
    QVERIFY(form_->GroupBox1->isAncestorOf(form_->childAt(hiddenUnit)) ||
            form_->childAt(hiddenUnit) == form_->GroupBox1);
    const QPoint visibleUnit = form_->Label12->mapTo(form_.get(), QPoint(2, 2));
    QCOMPARE(form_->childAt(visibleUnit), form_->Label12);
    QCOMPARE(form_->Label12->mapTo(form_.get(), QPoint(0, 0)), QPoint(368, 56));
    // The combo box lies above the fifth shape button, to the right of its caption.
    const QPoint comboPoint = form_->ComboBox1->mapTo(form_.get(), QPoint(5, 10));
    QCOMPARE(test::ControlAt(form_.get(), comboPoint)->parentWidget() == form_->ComboBox1 ||
                 test::ControlAt(form_.get(), comboPoint) == form_->ComboBox1,
             true);
    QCOMPARE(form_->ComboBox1->mapTo(form_.get(), QPoint(0, 0)), QPoint(120, 250));
    // The labels below the client area are there, never visible inside it.
    for (QLabel* label : {form_->Label3, form_->Label5, form_->Label11}) {
      QVERIFY(label->isVisible());
      QVERIFY(label->y() >= form_->height());
    }
  }

  void tabOrderOfTheLayout() {
    const QList<QWidget*> order = ui::FocusOrder(form_.get());
    QList<QWidget*> expected;
    for (int i = 0; i < 4; ++i) expected << form_->RadioGroup1->Item(i);
    expected << form_->Edit2 << form_->Edit1;
    for (int i = 0; i < 5; ++i) expected << form_->RadioGroup2->Item(i);
    expected << form_->ComboBox1 << form_->Button1 << form_->Button2 << form_->Button3
             << form_->Edit3;
    QCOMPARE(order, expected);
  }

  void accessibleNames() {
    QCOMPARE(form_->Edit1->accessibleName(), QStringLiteral("计算高度"));
    QCOMPARE(form_->Edit2->accessibleName(), QStringLiteral("基本风压"));
    QCOMPARE(form_->Edit3->accessibleName(), QStringLiteral("风荷载标准值"));
    QVERIFY(!form_->ComboBox1->accessibleName().isEmpty());
    // Captions name the labels, buttons and radio buttons themselves.
    QCOMPARE(form_->Button1->accessibleName(), QString());
    QCOMPARE(form_->Label1->accessibleName(), QString());
    QCOMPARE(form_->RadioGroup1->Item(0)->accessibleName(), QString());
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form_->Button1);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("计    算"));
  }

  void labelsFollowTheirNewCaptions() {
    Key(Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1.036"));
    const QFontMetrics metrics(form_->Label8->font());
    QCOMPARE(form_->Label8->width(), metrics.horizontalAdvance(form_->Label8->text()));
    QCOMPARE(form_->Label8->pos(), QPoint(216, 424));  // keeps its left and top
    QCOMPARE(form_->size(), QSize(442, 408));          // no scrolling, no growth
  }

  void picture() {
    const QString folder = qEnvironmentVariable("MORVANE_UI_TEST_OUTPUT", QStringLiteral("."));
    QVERIFY(form_->grab().save(folder + QStringLiteral("/form1.png")));
  }

 private:
  static void Key(int key) { test::Key(key); }

  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(Form1Layout)
#include "form1_layout_test.moc"
