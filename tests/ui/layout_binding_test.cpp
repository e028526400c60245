// SPDX-License-Identifier: GPL-2.0-or-later
// The wiring of a layout table: a bad row, a handler no row binds, a control fetched under a
// wrong name or class each fail the window's construction loudly, in every build.
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/form_driver.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/label.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/push_button.h"

namespace {

using ui::Control;
using ui::ControlKind;

// A small window with handlers of its own.
struct Window : QWidget {
  void Click(QObject*) { ++clicks; }
  void Exit(QObject*) { ++exits; }
  void Key(QObject*, char& key) { key = 'x'; }
  int clicks = 0;
  int exits = 0;
};

ui::HandlerTable<Window> Handlers(Window* window) {
  return ui::HandlerTable<Window>(window, {{"Click", &Window::Click, nullptr},
                                           {"Exit", &Window::Exit, nullptr},
                                           {"Key", nullptr, &Window::Key}});
}

std::vector<ui::ControlDef> GoodTable() {
  return {
      Control(ControlKind::Label, "Label1", nullptr, 0, 0, 10, 13, "a"),
      Control(ControlKind::PushButton, "Button1", nullptr, 0, 20, 50, 25, "b").OnClick("Click"),
      Control(ControlKind::Edit, "Edit1", nullptr, 0, 50, 50, 21, "1")
          .OnExit("Exit")
          .OnKeyPress("Key"),
  };
}

// What the build of `table` throws, empty when it does not.
std::string BuildError(const std::vector<ui::ControlDef>& table) {
  Window window;
  ui::HandlerTable<Window> handlers = Handlers(&window);
  try {
    ui::BuildControls(&window, table, handlers.Lookup());
    handlers.CheckAllBound("Window");
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return {};
}

}  // namespace

class LayoutBindingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InitProgram(); }
  void badTablesFail_data();
  void badTablesFail();
  void goodTableBindsEveryHandler();
  void fetchIsChecked();
  void builderRefusesBadRows();
};

void LayoutBindingTest::badTablesFail_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("message");
  QTest::newRow("good") << -1 << ""
                        << "";
  QTest::newRow("unknown click handler") << 1 << "click:Clack"
                                         << "no handler Clack";
  QTest::newRow("key handler named as click") << 1 << "click:Key"
                                              << "no handler Key";
  QTest::newRow("unknown parent") << 0 << "parent:Nowhere"
                                  << "no parent Nowhere";
  QTest::newRow("a name used twice") << 2 << "name:Button1"
                                     << "used twice";
  QTest::newRow("a handler no row binds") << 2 << "exit:"
                                          << "handler Exit is bound by no row";
}

void LayoutBindingTest::badTablesFail() {
  QFETCH(int, row);
  QFETCH(QString, change);
  QFETCH(QString, message);
  std::vector<ui::ControlDef> table = GoodTable();
  static std::string value;  // the table keeps pointers to its texts
  if (row >= 0) {
    const QString what = change.section(QLatin1Char(':'), 0, 0);
    value = change.section(QLatin1Char(':'), 1).toStdString();
    const char* text = value.empty() ? nullptr : value.c_str();
    ui::ControlDef& def = table[static_cast<std::size_t>(row)];
    if (what == QLatin1String("click")) def.onClick = text;
    if (what == QLatin1String("parent")) def.parent = text;
    if (what == QLatin1String("name")) def.name = text;
    if (what == QLatin1String("exit")) def.onExit = text;
  }
  const QString error = QString::fromStdString(BuildError(table));
  if (message.isEmpty()) {
    QCOMPARE(error, QString());
  } else {
    QVERIFY2(error.contains(message), qPrintable(QStringLiteral("got: '%1'").arg(error)));
  }
}

void LayoutBindingTest::goodTableBindsEveryHandler() {
  Window window;
  ui::HandlerTable<Window> handlers = Handlers(&window);
  const QHash<QString, QWidget*> controls =
      ui::BuildControls(&window, GoodTable(), handlers.Lookup());
  handlers.CheckAllBound("Window");
  ui::PushButton* button = nullptr;
  ui::FetchControl(controls, button, "Button1", "Window");
  button->click();
  QCOMPARE(window.clicks, 1);
  ui::Edit* edit = nullptr;
  ui::FetchControl(controls, edit, "Edit1", "Window");
  QVERIFY(edit->OnExit);
  edit->OnExit(edit);
  QCOMPARE(window.exits, 1);
  char key = '1';
  edit->OnKeyPress(edit, key);
  QCOMPARE(key, 'x');
}

void LayoutBindingTest::fetchIsChecked() {
  Window window;
  ui::HandlerTable<Window> handlers = Handlers(&window);
  const QHash<QString, QWidget*> controls =
      ui::BuildControls(&window, GoodTable(), handlers.Lookup());
  struct Case {
    const char* name;
    bool asLabel;  // fetched as a label, otherwise as a push button
    const char* error;
  };
  const Case cases[] = {
      {"Label1", true, nullptr},
      {"Button1", false, nullptr},
      {"Label2", true, "no control Label2 of class ui::Label"},
      {"Button1", true, "no control Button1 of class ui::Label"},
  };
  for (const Case& c : cases) {
    std::string error;
    try {
      if (c.asLabel) {
        ui::Label* label = nullptr;
        ui::FetchControl(controls, label, c.name, "Window");
        QVERIFY(label != nullptr);
      } else {
        ui::PushButton* button = nullptr;
        ui::FetchControl(controls, button, c.name, "Window");
        QVERIFY(button != nullptr);
      }
    } catch (const std::logic_error& thrown) {
      error = thrown.what();
    }
    if (c.error == nullptr) {
      QVERIFY2(error.empty(), error.c_str());
    } else {
      QVERIFY2(error.find(c.error) != std::string::npos,
               (std::string(c.name) + ": " + error).c_str());
    }
  }
}

// The row steps both windows' layouts go through (the About window builds with its own controls).
void LayoutBindingTest::builderRefusesBadRows() {
  struct Case {
    const char* what;
    const char* parent;  // of the second row
    const char* name;    // of the second row
    bool makesControl;   // the second row's code makes a control
    const char* error;   // nullptr: accepted
  };
  const Case cases[] = {
      {"good", "Panel1", "Label1", true, nullptr},
      {"no such parent", "Panel2", "Label1", true, "AboutBox: Label1: no parent Panel2"},
      {"a name used twice", nullptr, "Panel1", true, "AboutBox: Panel1: the name is used twice"},
      {"no control made", "Panel1", "Label1", false, "AboutBox: Label1: no control made"},
  };
  for (const Case& c : cases) {
    QWidget window;
    ui::LayoutBuilder builder(&window, "AboutBox");
    std::string error;
    try {
      builder.Add("Panel1", new QWidget(builder.Parent("Panel1", nullptr)));
      QWidget* parent = builder.Parent(c.name, c.parent);
      builder.Add(c.name, c.makesControl ? new QWidget(parent) : nullptr);
      QCOMPARE(builder.Controls().value(QString::fromLatin1(c.name))->parentWidget(), parent);
      QCOMPARE(builder.Controls().value(QString::fromLatin1(c.name))->objectName(),
               QString::fromLatin1(c.name));
    } catch (const std::logic_error& thrown) {
      error = thrown.what();
    }
    if (c.error == nullptr) {
      QVERIFY2(error.empty(), (std::string(c.what) + ": " + error).c_str());
    } else {
      QVERIFY2(error.find(c.error) != std::string::npos,
               (std::string(c.what) + ": " + error).c_str());
    }
  }
}

QTEST_MAIN(LayoutBindingTest)
#include "layout_binding_test.moc"
