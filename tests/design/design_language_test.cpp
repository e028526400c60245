// SPDX-License-Identifier: GPL-2.0-or-later
// The design window in Simplified Chinese (LANGUAGE=zh_CN): its own texts from the sheet's
// catalogue, Qt's buttons from Qt's, and a refused number explained in the same language.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "design_test_support.h"
#include "tests/shell/modal_helper.h"
#include "ui/design/language.h"

using design::DesignWindow;
using design_test::SetFields;

class DesignLanguageTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { design_test::IsolateSettings(); }

 private slots:
  void initTestCase() {
    calc::fpu::InitEnvironment();
    calc::SetDecimalSeparator('.');
    QVERIFY2(design::InstallQtTranslations(*qApp), "Qt's Chinese translations are not installed");
  }

  void theWindowSpeaksChinese() {
    DesignWindow window;
    QStringList menus;
    for (QAction* a : window.menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, (QStringList{"文件(&F)", "编辑(&E)", "导出(&X)", "帮助(&H)"}));
    // The labels' letters after them, as the menus have theirs; a screen reader hears the label.
    QCOMPARE(window.Form()->LabelOf("category")->text(), QString("地面粗糙度类别(&R)"));
    QCOMPARE(window.Form()->LabelOf("w0")->text(), QString("基本风压 w0(&W)"));
    QCOMPARE(window.Form()->Editor("w0")->accessibleName(), QString("基本风压 w0"));
    QCOMPARE(window.windowTitle(), QString("未命名[*] — 围护结构风荷载设计"));
    // The fields still needed, listed the Chinese way.
    QVERIFY2(window.IncompleteReason().contains("地面粗糙度类别、基本风压 w0"),
             qPrintable(window.IncompleteReason()));
  }

  void aRefusedNumberIsExplainedInChinese() {
    DesignWindow window;
    SetFields(window, {"category=C", "w0=abc"});
    const QString reason = window.Form()->ProblemOf("w0")->text();
    QVERIFY2(reason.contains("kN/m²") && reason.contains("基本风压"), qPrintable(reason));
    // Beside its field the reason needs no option name, in Chinese as in English; the core's
    // words for a text that is no number are the window's language too.
    QVERIFY2(reason.startsWith("'abc'"), qPrintable(reason));
    QVERIFY2(reason.contains("不是有效的数值"), qPrintable(reason));
    for (const char* english : {"valid", "floating", "expected", "number"}) {
      QVERIFY2(!reason.contains(english), qPrintable(reason));
    }
  }

  // The 2001 shape list in words of the language, each standing for its name in the file.
  void theShapeListSpeaksChinese() {
    DesignWindow window;
    SetFields(window, {"code=2001", "shape=corner"});
    auto* shape = qobject_cast<QComboBox*>(window.Form()->Editor("shape"));
    QVERIFY(shape != nullptr);
    QStringList items;
    for (int i = 0; i < shape->count(); ++i) items << shape->itemText(i);
    for (const QString& item : items) {
      QVERIFY2(item.contains(QRegularExpression("\\p{Han}")), qPrintable(items.join(", ")));
    }
    QCOMPARE(window.Form()->Inputs().Get("shape").value_or(""), std::string("corner"));
  }

  // By the 2001 code the banner above the results gives the code's status in Chinese, as the
  // sheet's inputs block does.
  void the2001CodesStatusIsGivenInChinese() {
    DesignWindow window;
    SetFields(window, {"code=2001", "category=C", "w0=0.4", "shape=corner", "height=10:60:10"});
    QVERIFY2(window.Request().has_value(), qPrintable(window.IncompleteReason()));
    const auto* banner = window.findChild<QLabel*>("resultsBanner");
    QVERIFY(banner != nullptr);
    QVERIFY2(banner->text().contains("已于 2012-10-01 被 GB 50009-2012 替代"),
             qPrintable(banner->text()));
    QVERIFY2(banner->text().contains("分区和图示仅按 2012 版规范给出。"),
             qPrintable(banner->text()));
  }

  void qtsOwnButtonsSpeakChineseToo() {
    DesignWindow window;
    window.show();
    SetFields(window, {"category=C"});
    QStringList buttons;
    shell_test::OnModal([&buttons](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      box->button(QMessageBox::Cancel)->click();
    });
    window.findChild<QAction*>("newAction")->trigger();
    buttons.sort();
    QVERIFY2(buttons.join(' ').contains("保存") && buttons.join(' ').contains("取消"),
             qPrintable(buttons.join(' ')));
  }
};

QTEST_MAIN(DesignLanguageTest)
#include "design_language_test.moc"
