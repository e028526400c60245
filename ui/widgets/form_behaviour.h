// SPDX-License-Identifier: GPL-2.0-or-later
// How a window of ours reacts to the mouse and the keyboard, over Qt's defaults:
//
// - Activation: OnActivate runs when the window becomes the active window for the first time,
//   and again whenever it becomes active after another window of the program was the active
//   one. Modal dialogs, popups and "no active window" (another program, minimised) do not count.
//   A press into the inactive window activates it first, so OnActivate runs before the pressed
//   control acts.
// - Exit: when the focus moves from a field (Edit, ComboBox) to another control of the window,
//   by a press on a control that takes the focus or by Tab / Shift+Tab, the focus moves first and
//   then the field's OnExit runs, before the press is delivered. If a modal window was shown
//   meanwhile (the field refused its text), the press is swallowed entirely: its release and
//   context menu too. A right press gives the focus only to an edit field; other mouse buttons
//   do nothing.
// - Keyboard: Tab and Shift+Tab follow the focus order (focus_order.h); the arrow keys on a push
//   button or a radio button move to the next or previous sibling, and a radio button reached so
//   becomes the selected one.
#pragma once

#include <QObject>
#include <QPointer>

#include "ui/widgets/events.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace ui {

class Field;

class FormBehaviour : public QObject {
  Q_OBJECT

 public:
  // Call once the window's controls exist; the behaviour lives as long as the window.
  explicit FormBehaviour(QWidget* form);
  ~FormBehaviour() override;

  NotifyEvent OnActivate;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MouseButton(QWidget* receiver, QMouseEvent* event);
  bool MousePress(QWidget* receiver, QMouseEvent* event);
  bool KeyPress(QKeyEvent* event);
  void WindowActivated(QWidget* window);
  void RunPendingActivation();
  void Exit(Field* field);
  QWidget* FocusTargetOfPress(QWidget* receiver, Qt::MouseButton button) const;

  QWidget* form_;
  QPointer<QWidget> lastActive_;  // the last active window of the program, modal ones aside
  bool everActive_ = false;
  bool activationPending_ = false;
  bool swallowing_ = false;  // the rest of a swallowed press: release, context menu
  quint64 modalShows_ = 0;   // modal windows shown so far
};

}  // namespace ui
