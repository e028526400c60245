// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/form_behaviour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "ui/widgets/field.h"
#include "ui/widgets/focus_order.h"
#include "ui/widgets/radio_group.h"

namespace ui {

namespace {

// The windows whose activation counts: the program's ordinary windows, not modal dialogs,
// popups (menus, the combo box's list) or tool tips.
bool IsProgramWindow(const QWidget* window) {
  if (!window->isWindow() || window->isModal()) return false;
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

Field* AsField(QWidget* widget) {
  return dynamic_cast<Field*>(widget);
}

QWidget* FocusProxyEnd(QWidget* widget) {
  while (widget->focusProxy() != nullptr) widget = widget->focusProxy();
  return widget;
}

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

FormBehaviour::FormBehaviour(QWidget* form) : QObject(form), form_(form) {
  TakeOverClickFocus(form_);
  qApp->installEventFilter(this);
}

FormBehaviour::~FormBehaviour() {
  qApp->removeEventFilter(this);
}

bool FormBehaviour::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Show:
      if (widget->isWindow() && widget->isModal()) ++modalShows_;
      return false;
    case QEvent::WindowActivate:
      if (widget->isWindow()) WindowActivated(widget);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      if (widget->window() != form_) return false;
      return MouseButton(widget, static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu:
      return swallowing_ && widget->window() == form_;
    case QEvent::KeyPress:
      if (widget->window() != form_) return false;
      return KeyPress(static_cast<QKeyEvent*>(event));
    default:
      return false;
  }
}

void FormBehaviour::WindowActivated(QWidget* window) {
  if (!IsProgramWindow(window)) return;
  const bool activate = window == form_ && (!everActive_ || lastActive_ != form_);
  lastActive_ = window;
  if (window == form_) everActive_ = true;
  if (!activate || activationPending_) return;
  // Run once the activation has been delivered; input that reaches the window first runs it
  // before it is handled.
  activationPending_ = true;
  QMetaObject::invokeMethod(this, &FormBehaviour::RunPendingActivation, Qt::QueuedConnection);
}

void FormBehaviour::RunPendingActivation() {
  if (!activationPending_) return;
  activationPending_ = false;
  Fire(OnActivate, form_);
}

void FormBehaviour::Exit(Field* field) {
  Fire(field->OnExit, field->FocusWidget());
}

bool FormBehaviour::MouseButton(QWidget* receiver, QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (event->type() == QEvent::MouseButtonRelease) {
    if (swallowing_) {
      if (event->buttons() == Qt::NoButton) swallowing_ = false;
      return true;
    }
    return button != Qt::LeftButton && button != Qt::RightButton;
  }
  swallowing_ = false;
  if (MousePress(receiver, event)) return false;
  swallowing_ = true;
  return true;
}

// Returns whether the press is delivered.
bool FormBehaviour::MousePress(QWidget* receiver, QMouseEvent* event) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != form_) return false;  // the window is blocked meanwhile
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return false;

  const quint64 modalsBefore = modalShows_;
  if (!form_->isActiveWindow()) {
    form_->activateWindow();
    QApplication::setActiveWindow(form_);  // deliver the activation now, before the press
  }
  RunPendingActivation();
  if (modalShows_ != modalsBefore) return false;

  QWidget* target = FocusTargetOfPress(receiver, button);
  QWidget* current = form_->focusWidget();
  if (target == nullptr || target == current) return true;
  target->setFocus(Qt::MouseFocusReason);
  if (button == Qt::RightButton) {
    // An edit field entered other than by a left press selects its text.
    if (auto* edit = qobject_cast<QLineEdit*>(receiver)) edit->selectAll();
  }
  if (Field* leaving = current != nullptr ? AsField(current) : nullptr) {
    Exit(leaving);
    if (modalShows_ != modalsBefore) return false;
  }
  return true;
}

QWidget* FormBehaviour::FocusTargetOfPress(QWidget* receiver, Qt::MouseButton button) const {
  for (QWidget* w = receiver; w != nullptr; w = w->parentWidget()) {
    if (w->isEnabled() && TakesFocusOnClick(w)) {
      if (button == Qt::RightButton && qobject_cast<QLineEdit*>(w) == nullptr) return nullptr;
      QWidget* target = FocusProxyEnd(w);
      return target->isEnabled() ? target : nullptr;
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool FormBehaviour::KeyPress(QKeyEvent* event) {
  RunPendingActivation();
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  QWidget* current = form_->focusWidget();

  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
      (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    const bool forward = key == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier);
    QWidget* next = NextTabStop(form_, current, forward);
    if (next != nullptr && next != current) {
      next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (Field* leaving = current != nullptr ? AsField(current) : nullptr) Exit(leaving);
    }
    return true;
  }

  if (IsArrow(key) && qobject_cast<QAbstractButton*>(current) != nullptr) {
    if (modifiers.testFlag(Qt::AltModifier)) return true;  // no focus move with Alt held
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    QWidget* next = NextSibling(form_, current, forward);
    if (next != nullptr && next != current) {
      next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (auto* item = qobject_cast<RadioItem*>(next)) item->Group()->SelectByUser(item->Index());
    }
    return true;
  }
  return false;
}

}  // namespace ui
