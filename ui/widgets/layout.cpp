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

QWidget* LayoutBuilder::Parent(const char* row, const char* parent) const {
  if (parent == nullptr) return window_;
  QWidget* found = controls_.value(QString::fromLatin1(parent));
  if (found == nullptr) Fail(row, std::string("no parent ") + parent);
  return found;
}

void LayoutBuilder::Add(const char* row, QWidget* control) {
  if (control == nullptr) Fail(row, "no control made");
  const QString name = QString::fromLatin1(row);
  if (controls_.contains(name)) Fail(row, "the name is used twice");
  control->setObjectName(name);
  controls_.insert(name, control);
}

void LayoutBuilder::Fail(const char* row, const std::string& what) const {
  FailLayout(name_.c_str(), std::string(row) + ": " + what);
}

QHash<QString, QWidget*> BuildControls(QWidget* window, const std::vector<ControlDef>& table,
                                       const HandlerLookup& handlers) {
  LayoutBuilder builder(window, window->objectName().isEmpty()
                                    ? std::string("window")
                                    : window->objectName().toStdString());
  QList<QWidget*> labels;
  for (const ControlDef& def : table) {
    QWidget* parent = builder.Parent(def.name, def.parent);
    QWidget* control = Create(def, parent, handlers);
    builder.Add(def.name, control);
    if (def.kind != ControlKind::Label) {
      if (def.fontHeight != 0) control->setFont(LayoutFont(def.fontHeight));
      control->setGeometry(def.left, def.top, def.width, def.height);
    } else {
      labels.append(control);
    }
    control->setEnabled(def.enabled);
    if (def.tabOrder >= 0) SetTabOrder(control, def.tabOrder);
    if (def.accessibleName != nullptr) control->setAccessibleName(Text(def.accessibleName));
  }
  // Labels are drawn on their parent: no other control is ever beneath one.
  for (auto it = labels.crbegin(); it != labels.crend(); ++it) (*it)->lower();
  return builder.Controls();
}

}  // namespace ui
