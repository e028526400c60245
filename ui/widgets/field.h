// SPDX-License-Identifier: GPL-2.0-or-later
// What an edit field and the combo box share: an exit event that runs when the focus moves from
// the field to another control of its window (a press on a control that takes the focus, or
// Tab), and a key filter that sees every typed character first.
#pragma once

#include <QByteArray>

#include <functional>

#include "ui/widgets/events.h"

class QInputMethodEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace ui {

class Field {
 public:
  virtual ~Field() = default;

  NotifyEvent OnExit;
  KeyPressEvent OnKeyPress;

  // The widget that takes the focus for this field.
  virtual QWidget* FocusWidget() = 0;
};

// The characters a key press types, as bytes: the text of a printable key, and the control
// characters of Enter (13), Escape (27), Backspace (8) and Ctrl with a letter (1 to 26). Empty for
// keys that type nothing (Tab, arrows, Delete, Home, function keys, Alt combinations).
QByteArray TypedCharacters(const QKeyEvent& event);

// What the key filter leaves of a key press.
struct FilteredKey {
  bool typesCharacters = false;  // false: the key moves or edits, the filter does not see it
  QByteArray characters;         // the characters the field receives; empty when all were dropped
  bool changed = false;          // the handler replaced a character
};

// Runs `handler` once for every character that `event` types.
FilteredKey FilterKeyPress(const KeyPressEvent& handler, QObject* sender, const QKeyEvent& event);

// The input method events of a field: `handler` sees every byte of the text an input method
// commits. When all pass unchanged, the event reaches the field's own handler (`deliver`, the
// widget class's inputMethodEvent) as it is; otherwise the commit is refused whole and only the
// preedit text reaches the field.
void FilterInputMethodEvent(const KeyPressEvent& handler, QObject* sender, QInputMethodEvent* event,
                            const std::function<void(QInputMethodEvent*)>& deliver);

}  // namespace ui
