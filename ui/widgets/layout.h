// SPDX-License-Identifier: GPL-2.0-or-later
// A window's controls held as data: one row per control, in creation order (which is also the
// stacking order among siblings), with its kind, parent, geometry, caption, font, state, tab
// order and the names of the handlers bound to its events. BuildControls() turns the rows into
// widgets and binds the handlers by name.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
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

// Looks up handlers by name; an empty function for an unknown name.
struct HandlerLookup {
  std::function<NotifyEvent(const QString& name)> notify;
  std::function<KeyPressEvent(const QString& name)> keyPress;
};

// Creates the controls of `table` in `window`, in table order, and binds their events. Labels
// stay beneath the other controls of their parent, whatever the creation order. Throws
// std::logic_error for a row whose parent or handler does not exist.
QHash<QString, QWidget*> BuildControls(QWidget* window, const std::vector<ControlDef>& table,
                                       const HandlerLookup& handlers);

}  // namespace ui
