// SPDX-License-Identifier: GPL-2.0-or-later
// The main window against its required layout: window properties, every control's class, parent,
// position, size, caption, font, state, stacking and tab order. The expected layout is the
// hand-written table tests/data/form1_layout.tsv (shared with the end-to-end test), never the
// program's own layout table, so that a wrong coordinate there fails here. Also writes a picture
// of the window (form1.png) into the test's output folder, for a look by eye.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QTest>

#include <algorithm>

#include "tests/ui/form_driver.h"
#include "ui/widgets/classic_look.h"
#include "ui/widgets/focus_order.h"
#include "ui/widgets/radio_group.h"

namespace {

// One row of the expected layout.
struct Expected {
  QString name;
  QString className;   // TForm1, TLabel, ...
  QString parent;      // empty for the window itself
  QRect rect;          // the window: its outer top-left corner and its client size
  int fontHeight = 0;  // 0: the parent's font
  bool fixedSize = false;
  bool enabled = true;
  int tabOrder = -1;  // -1: no tab stop of its own
  QString caption;
};

// Reads the expected layout. Returns an empty string, or what is wrong with the file.
QString ReadExpectedLayout(const QString& path, QList<Expected>* rows) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return QStringLiteral("cannot read the expected layout '%1'").arg(path);
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  bool header = true;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (header) {  // the column names
      header = false;
      continue;
    }
    const QString where = QStringLiteral("%1:%2: ").arg(path).arg(i + 1);
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 11) return where + QStringLiteral("expected 11 tab-separated fields");
    bool ok = true;
    const auto number = [&ok](const QString& text) {
      bool good = false;
      const int value = text.toInt(&good);
      ok = ok && good;
      return value;
    };
    const auto optional = [&number](const QString& text, int none) {
      return text == QLatin1String("-") ? none : number(text);
    };
    Expected row;
    row.name = fields[0];
    row.className = fields[1];
    row.parent = fields[2] == QLatin1String("-") ? QString() : fields[2];
    row.rect = QRect(number(fields[3]), number(fields[4]), number(fields[5]), number(fields[6]));
    row.fontHeight = optional(fields[7], 0);
    const QString& settings = fields[8];
    if (settings != QLatin1String("-") && settings != QLatin1String("fixed") &&
        settings != QLatin1String("disabled")) {
      return where + QStringLiteral("unknown setting '%1'").arg(settings);
    }
    row.fixedSize = settings == QLatin1String("fixed");
    row.enabled = settings != QLatin1String("disabled");
    row.tabOrder = optional(fields[9], -1);
    const QString& caption = fields[10];
    if (caption.size() < 2 || !caption.startsWith(QLatin1Char('"')) ||
        !caption.endsWith(QLatin1Char('"'))) {
      return where + QStringLiteral("the caption is not in double quotes");
    }
    row.caption = caption.mid(1, caption.size() - 2);
    if (!ok) return where + QStringLiteral("a number field is not a number");
    rows->append(row);
  }
  if (rows->isEmpty() || rows->first().className != QLatin1String("TForm1")) {
    return path + QStringLiteral(": the first row must be the window");
  }
  return {};
}

// The widget class that stands for each class of the layout.
QString WidgetClassOf(const QString& layoutClass) {
  static const QHash<QString, QString> classes = {
      {QStringLiteral("TLabel"), QStringLiteral("ui::Label")},
      {QStringLiteral("TEdit"), QStringLiteral("ui::Edit")},
      {QStringLiteral("TButton"), QStringLiteral("ui::PushButton")},
      {QStringLiteral("TGroupBox"), QStringLiteral("QGroupBox")},
      {QStringLiteral("TRadioGroup"), QStringLiteral("ui::RadioGroup")},
      {QStringLiteral("TComboBox"), QStringLiteral("ui::ComboBox")},
  };
  return classes.value(layoutClass, QStringLiteral("(unknown class %1)").arg(layoutClass));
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
    const QString path = QFINDTESTDATA("../data/form1_layout.tsv");
    const QString problem = ReadExpectedLayout(path, &expected_);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    test::InitProgram();
    form_ = test::ShowFreshForm();
  }
  void cleanupTestCase() {
    form_.reset();
    Form1 = nullptr;
  }

  void windowProperties() {
    const Expected& window = expected_.first();
    QCOMPARE(form_->windowTitle(), window.caption);
    QCOMPARE(form_->size(), window.rect.size());
    QCOMPARE(form_->minimumSize(), window.rect.size());
    QCOMPARE(form_->maximumSize(), window.rect.size());  // not resizable
    QCOMPARE(form_->pos(), window.rect.topLeft());       // the outer top-left corner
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
    for (int i = 1; i < expected_.size(); ++i) QTest::newRow(qPrintable(expected_[i].name)) << i;
  }
  void everyControlAsLaidOut() {
    QFETCH(int, row);
    const Expected& want = expected_[row];
    auto* control = form_->findChild<QWidget*>(want.name);
    QVERIFY2(control != nullptr, "no control of that name");
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()),
             WidgetClassOf(want.className));
    QCOMPARE(control->parentWidget(), ParentOf(want));
    QCOMPARE(control->pos(), want.rect.topLeft());
    QCOMPARE(CaptionOf(control), want.caption);
    QCOMPARE(control->isEnabled(), want.enabled);
    QVERIFY(control->isVisibleTo(form_.get()));  // shown, also below the client area
    const QFont font = want.fontHeight != 0 ? ui::LayoutFont(want.fontHeight) : ui::WindowFont();
    QCOMPARE(control->font().pixelSize(), font.pixelSize());
    QCOMPARE(control->font().family(), font.family());
    if (want.className == QLatin1String("TLabel") && !want.fixedSize) {
      // An auto-sized label takes the extent of its text in its font.
      const QFontMetrics metrics(control->font());
      QCOMPARE(control->size(),
               QSize(metrics.horizontalAdvance(CaptionOf(control)), metrics.height()));
      // The table's sizes are those extents in the face the window was drawn with. Ours has
      // the same line height and Chinese width, but its Latin letters differ by up to two
      // pixels ("KN/m" is 30 wide, not 28). The exponent "2" asks for a 5-pixel font, which our
      // face honours, so the digit comes out smaller than the table's 6 x 13, never larger.
      if (want.fontHeight == 0) {
        QCOMPARE(control->height(), want.rect.height());
        QVERIFY2(qAbs(control->width() - want.rect.width()) <= 2,
                 qPrintable(QStringLiteral("%1 px wide, laid out %2")
                                .arg(control->width())
                                .arg(want.rect.width())));
      } else {
        QVERIFY(control->width() <= want.rect.width());
        QVERIFY(control->height() <= want.rect.height());
      }
    } else {
      QCOMPARE(control->size(), want.rect.size());
    }
  }

  // Creation order is the stacking order among siblings: the controls of each parent come in
  // the order of the table, and no parent holds a control the table does not list.
  void siblingsInTableOrder_data() {
    QTest::addColumn<QString>("parent");
    QTest::newRow("Form1") << QStringLiteral("Form1");
    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1");
  }
  void siblingsInTableOrder() {
    QFETCH(QString, parent);
    QStringList want;
    for (const Expected& row : expected_) {
      if (row.parent == parent) want << row.name;
    }
    QWidget* container =
        parent == QLatin1String("Form1") ? form_.get() : form_->findChild<QWidget*>(parent);
    QVERIFY(container != nullptr);
    QStringList actual;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow()) actual << child->objectName();
    }
    QCOMPARE(actual, want);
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

  // Depth first, siblings by the table's tab order; a radio group stands for its buttons.
  void tabOrderOfTheLayout() {
    QList<QWidget*> expected;
    AppendTabOrder(QStringLiteral("Form1"), &expected);
    QCOMPARE(ui::FocusOrder(form_.get()), expected);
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

  QWidget* ParentOf(const Expected& row) const {
    return row.parent == QLatin1String("Form1") ? form_.get()
                                                : form_->findChild<QWidget*>(row.parent);
  }

  // The controls under `parent` that the tab order reaches, in the order the table gives.
  void AppendTabOrder(const QString& parent, QList<QWidget*>* order) const {
    QList<Expected> stops;
    for (const Expected& row : expected_) {
      if (row.parent == parent && row.tabOrder >= 0) stops << row;
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Expected& a, const Expected& b) { return a.tabOrder < b.tabOrder; });
    for (const Expected& stop : stops) {
      QWidget* control = form_->findChild<QWidget*>(stop.name);
      QVERIFY2(control != nullptr, qPrintable(stop.name));
      if (auto* radios = qobject_cast<ui::RadioGroup*>(control)) {
        for (int i = 0; radios->Item(i) != nullptr; ++i) *order << radios->Item(i);
      } else if (stop.className == QLatin1String("TGroupBox")) {
        AppendTabOrder(stop.name, order);
      } else {
        *order << control;
      }
    }
  }

  QList<Expected> expected_;

  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(Form1Layout)
#include "form1_layout_test.moc"
