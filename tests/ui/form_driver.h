// SPDX-License-Identifier: GPL-2.0-or-later
// Driving the real main window in tests: a fresh window shown and activated, mouse presses at
// window positions (hit-tested like the window system does, so stacking counts), typed keys
// sent to the focus control, and modal dialogs caught and dismissed with Enter.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "ui/edit_sz/edit_sz.h"

namespace test {

// Once per test program: the classic look, the full stop as decimal separator.
void InitProgram();

// A new main window, as the program entry makes it, shown and activated; its first activation
// has run. The calculation state starts from zero. When the window does not become active, the
// running test fails (the window is returned all the same).
std::unique_ptr<TForm1> ShowFreshForm();

// Processes pending events, so that deferred work (the activation handler) has run.
void Settle();

// Presses and releases `button` at a position in `window`'s coordinates, on the control that
// lies there.
void ClickAt(QWidget* window, QPoint position, Qt::MouseButton button = Qt::LeftButton);
// Presses and releases `button` in the middle of `control`, as seen through its window.
void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);
QWidget* ControlAt(QWidget* window, QPoint position);

// A key press and release sent to the focus control of the active window.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` one character at a time, non-ASCII characters included.
void Type(const QString& text);

QWidget* Focus();

// Watches for modal dialogs while it lives: each one is read (the texts of its labels) and
// closed with Enter.
class DialogCatcher : public QObject {
 public:
  DialogCatcher();

  // The texts of the dialogs caught so far, oldest first.
  const QStringList& Texts() const { return texts_; }
  QString Last() const { return texts_.isEmpty() ? QString() : texts_.last(); }
  int Count() const { return static_cast<int>(texts_.size()); }
  void Clear() { texts_.clear(); }

 private:
  void Poll();

  QTimer timer_;
  QStringList texts_;
};

// The visible text of a modal dialog: its labels' texts, joined by newlines.
QString DialogText(QWidget* dialog);

}  // namespace test
