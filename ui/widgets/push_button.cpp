// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/push_button.h"

#include <QKeyEvent>

namespace ui {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QAbstractButton::clicked, this, [this] { Fire(OnClick, this); });
}

void PushButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  UpdateDefaultFrame();
}

void PushButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  UpdateDefaultFrame();
}

// The frame stays while the button is its window's focus control, also while the window is
// inactive.
void PushButton::UpdateDefaultFrame() {
  QWidget* top = window();
  setDefault(top != nullptr && top->focusWidget() == this && isEnabled());
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter clicks the focused button, but not with Shift, Ctrl or Alt held.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || event->isAutoRepeat()) {
      event->ignore();
      return;
    }
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

bool PushButton::hitButton(const QPoint& pos) const {
  return rect().contains(pos);
}

}  // namespace ui
