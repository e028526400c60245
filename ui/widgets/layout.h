// SPDX-License-Identifier: GPL-2.0-or-later
// A window's controls held as data: one row per control, in creation order (which is also the
// stacking order among siblings), with its kind, parent, geometry, caption, font, state, tab
// order and the names of the handlers bound to its events. BuildControls() turns the rows into
// widgets and binds the handlers by name.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <QSet>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/widgets/events.h"

namespace ui {

enum class ControlKind { Label, Edit, PushButton, GroupBox, RadioGroup, ComboBox };

struct ControlDef {
  ControlKind kind = ControlKind::Label;
  const char* name = "";
  const char* parent = nullptr;  // the name of the parent control; nullptr for the window itself
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  const char* caption = "";  // UTF-8; the text of an edit or combo box

  int tabOrder = -1;   // -1: the control is outside the tab order
  int fontHeight = 0;  // 0: the parent's font; otherwise a font of its own (LayoutFont)
  bool enabled = true;
  bool autoSize = true;            // labels: take the extent of the text
  std::vector<const char*> items;  // radio groups and combo boxes
  int itemIndex = -1;
  int columns = 1;
  const char* accessibleName = nullptr;
  const char* onClick = nullptr;
  const char* onExit = nullptr;
  const char* onKeyPress = nullptr;

  // Fluent setters, so that a table row reads as one statement.
  ControlDef& TabOrder(int order) {
    tabOrder = order;
    return *this;
  }
  ControlDef& Font(int pixelHeight) {
    fontHeight = pixelHeight;
    return *this;
  }
  ControlDef& Disabled() {
    enabled = false;
    return *this;
  }
  ControlDef& FixedSize() {
    autoSize = false;
    return *this;
  }
  ControlDef& Items(std::vector<const char*> list, int index) {
    items = std::move(list);
    itemIndex = index;
    return *this;
  }
  ControlDef& Columns(int count) {
    columns = count;
    return *this;
  }
  ControlDef& AccessibleName(const char* text) {
    accessibleName = text;
    return *this;
  }
  ControlDef& OnClick(const char* handler) {
    onClick = handler;
    return *this;
  }
  ControlDef& OnExit(const char* handler) {
    onExit = handler;
    return *this;
  }
  ControlDef& OnKeyPress(const char* handler) {
    onKeyPress = handler;
    return *this;
  }
};

inline ControlDef Control(ControlKind kind, const char* name, const char* parent, int left, int top,
                          int width, int height, const char* caption) {
  ControlDef def;
  def.kind = kind;
  def.name = name;
  def.parent = parent;
  def.left = left;
  def.top = top;
  def.width = width;
  def.height = height;
  def.caption = caption;
  return def;
}

// The steps every layout row takes, whatever the window and its table: the parent found by name
// among the rows before, the control created by the window's own code, then named and recorded.
// A bad row fails loudly in every build (std::logic_error): a parent that no row before made, a
// name used twice, a row that made no control. Both windows build their tables through it.
class LayoutBuilder {
 public:
  LayoutBuilder(QWidget* window, std::string windowName)
      : window_(window), name_(std::move(windowName)) {}

  // The parent of the row `row`: the window for nullptr, otherwise the control of that name.
  QWidget* Parent(const char* row, const char* parent) const;
  // Records `control`, made for the row `row`, under that name.
  void Add(const char* row, QWidget* control);
  // Throws std::logic_error("layout of <window>: <row>: <what>").
  [[noreturn]] void Fail(const char* row, const std::string& what) const;

  const QHash<QString, QWidget*>& Controls() const { return controls_; }

 private:
  QWidget* window_;
  std::string name_;
  QHash<QString, QWidget*> controls_;
};

// Looks up handlers by name; an empty function for an unknown name.
struct HandlerLookup {
  std::function<NotifyEvent(const QString& name)> notify;
  std::function<KeyPressEvent(const QString& name)> keyPress;
};

// Creates the controls of `table` in `window`, in table order, and binds their events. Labels
// stay beneath the other controls of their parent, whatever the creation order. Throws
// std::logic_error for a row whose parent or handler does not exist, and for a name used twice.
QHash<QString, QWidget*> BuildControls(QWidget* window, const std::vector<ControlDef>& table,
                                       const HandlerLookup& handlers);

// Throws std::logic_error("layout of <window>: <what>").
[[noreturn]] void FailLayout(const char* window, const std::string& what);

// A window's handlers as a checked table: each event name of the layout bound to a member of
// `Form`. Lookup() hands out the handlers the rows name; CheckAllBound() then fails when an entry
// was bound by no row (a row renamed in the layout but not here).
template <class Form>
class HandlerTable {
 public:
  using Notify = void (Form::*)(QObject*);
  using KeyPress = void (Form::*)(QObject*, char&);
  struct Entry {
    const char* name;
    Notify notify;
    KeyPress keyPress;
  };

  HandlerTable(Form* form, std::vector<Entry> entries)
      : form_(form), entries_(std::move(entries)) {}

  HandlerLookup Lookup() {
    HandlerLookup lookup;
    lookup.notify = [this](const QString& name) -> NotifyEvent {
      const Entry* entry = Find(name);
      if (entry == nullptr || entry->notify == nullptr) return {};
      Form* form = form_;
      const Notify method = entry->notify;
      return [form, method](QObject* sender) { (form->*method)(sender); };
    };
    lookup.keyPress = [this](const QString& name) -> KeyPressEvent {
      const Entry* entry = Find(name);
      if (entry == nullptr || entry->keyPress == nullptr) return {};
      Form* form = form_;
      const KeyPress method = entry->keyPress;
      return [form, method](QObject* sender, char& key) { (form->*method)(sender, key); };
    };
    return lookup;
  }

  void CheckAllBound(const char* window) const {
    for (const Entry& entry : entries_) {
      if (!bound_.contains(QString::fromLatin1(entry.name))) {
        FailLayout(window, std::string("handler ") + entry.name + " is bound by no row");
      }
    }
  }

 private:
  const Entry* Find(const QString& name) {
    for (const Entry& entry : entries_) {
      if (name == QLatin1String(entry.name)) {
        bound_.insert(name);
        return &entry;
      }
    }
    return nullptr;
  }

  Form* form_;
  std::vector<Entry> entries_;
  QSet<QString> bound_;
};

// Sets `control` to the control named `name` of `controls`; throws std::logic_error when there
// is none or it is not a `Control`.
template <class Control>
void FetchControl(const QHash<QString, QWidget*>& controls, Control*& control, const char* name,
                  const char* window) {
  control = qobject_cast<Control*>(controls.value(QString::fromLatin1(name)));
  if (control == nullptr) {
    FailLayout(window, std::string("no control ") + name + " of class " +
                           Control::staticMetaObject.className());
  }
}

}  // namespace ui
