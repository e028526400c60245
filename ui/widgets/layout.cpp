// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/layout.h"

#include <QGroupBox>

#include <stdexcept>
#include <string>

#include "ui/widgets/classic_look.h"
#include "ui/widgets/combo_box.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/focus_order.h"
#include "ui/widgets/label.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/radio_group.h"

namespace ui {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8 != nullptr ? utf8 : "");
}

QStringList ItemTexts(const ControlDef& def) {
  QStringList texts;
  for (const char* item : def.items) texts.append(Text(item));
  return texts;
}

[[noreturn]] void Fail(const ControlDef& def, const std::string& what) {
  throw std::logic_error(std::string("layout of ") + def.name + ": " + what);
}

NotifyEvent Notify(const ControlDef& def, const HandlerLookup& handlers, const char* name) {
  NotifyEvent event = handlers.notify ? handlers.notify(Text(name)) : NotifyEvent();
  if (!event) Fail(def, std::string("no handler ") + name);
  return event;
}

KeyPressEvent KeyPress(const ControlDef& def, const HandlerLookup& handlers, const char* name) {
  KeyPressEvent event = handlers.keyPress ? handlers.keyPress(Text(name)) : KeyPressEvent();
  if (!event) Fail(def, std::string("no handler ") + name);
  return event;
}

void BindField(Field* field, const ControlDef& def, const HandlerLookup& handlers) {
  if (def.onExit != nullptr) field->OnExit = Notify(def, handlers, def.onExit);
  if (def.onKeyPress != nullptr) field->OnKeyPress = KeyPress(def, handlers, def.onKeyPress);
}

QWidget* Create(const ControlDef& def, QWidget* parent, const HandlerLookup& handlers) {
  switch (def.kind) {
    case ControlKind::Label: {
      auto* label = new Label(parent);
      if (def.fontHeight != 0) label->setFont(LayoutFont(def.fontHeight));
      label->SetAutoSize(def.autoSize);
      label->SetCaption(Text(def.caption));
      if (!def.autoSize) label->resize(def.width, def.height);
      label->move(def.left, def.top);
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new Edit(parent);
      edit->setText(Text(def.caption));
      BindField(edit, def, handlers);
      return edit;
    }
    case ControlKind::PushButton: {
      auto* button = new PushButton(parent);
      button->setText(Text(def.caption));
      if (def.onClick != nullptr) button->OnClick = Notify(def, handlers, def.onClick);
      return button;
    }
    case ControlKind::GroupBox: {
      auto* group = new QGroupBox(Text(def.caption), parent);
      group->setAutoFillBackground(true);
      return group;
    }
    case ControlKind::RadioGroup: {
      auto* group = new RadioGroup(parent);
      group->setTitle(Text(def.caption));
      group->setGeometry(def.left, def.top, def.width, def.height);
      group->SetColumns(def.columns);
      group->SetItems(ItemTexts(def));
      group->SetItemIndex(def.itemIndex);
      if (def.onClick != nullptr) group->OnClick = Notify(def, handlers, def.onClick);
      return group;
    }
    case ControlKind::ComboBox: {
      auto* box = new ComboBox(parent);
      box->addItems(ItemTexts(def));
      box->SetItemIndex(def.itemIndex);
      box->SetText(Text(def.caption));
      BindField(box, def, handlers);
      return box;
    }
  }
  Fail(def, "unknown kind");
}

}  // namespace

void FailLayout(const char* window, const std::string& what) {
  throw std::logic_error(std::string("layout of ") + window + ": " + what);
}

QHash<QString, QWidget*> BuildControls(QWidget* window, const std::vector<ControlDef>& table,
                                       const HandlerLookup& handlers) {
  QHash<QString, QWidget*> controls;
  QList<QWidget*> labels;
  for (const ControlDef& def : table) {
    QWidget* parent = window;
    if (def.parent != nullptr) {
      parent = controls.value(Text(def.parent));
      if (parent == nullptr) Fail(def, std::string("no parent ") + def.parent);
    }
    if (controls.contains(Text(def.name))) Fail(def, "the name is used twice");
    QWidget* control = Create(def, parent, handlers);
    control->setObjectName(Text(def.name));
    if (def.kind != ControlKind::Label) {
      if (def.fontHeight != 0) control->setFont(LayoutFont(def.fontHeight));
      control->setGeometry(def.left, def.top, def.width, def.height);
    } else {
      labels.append(control);
    }
    control->setEnabled(def.enabled);
    if (def.tabOrder >= 0) SetTabOrder(control, def.tabOrder);
    if (def.accessibleName != nullptr) control->setAccessibleName(Text(def.accessibleName));
    controls.insert(control->objectName(), control);
  }
  // Labels are drawn on their parent: no other control is ever beneath one.
  for (auto it = labels.crbegin(); it != labels.crend(); ++it) (*it)->lower();
  return controls;
}

}  // namespace ui
