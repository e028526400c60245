// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/modal_scope.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace shell {

ModalScope::ModalScope()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

ModalScope::~ModalScope() {
  // A display that opened over another one (a second error while the first box was open) hands
  // the activation back to the one still open, which blocks every other window.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
    modal->activateWindow();
    return;
  }
  if (window_ == nullptr || !window_->isVisible()) return;
  window_->activateWindow();
  // Qt gives a window its focus widget back on activation; this covers a focus widget that a
  // handler changed while the display was open, and does nothing when it is already in place.
  if (focus_ != nullptr && focus_->window() == window_ && window_->focusWidget() != focus_ &&
      focus_->isEnabled() && focus_->isVisible()) {
    focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

QMargins EstimatedFrameMargins() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->isMinimized()) continue;
    const QRect frame = widget->frameGeometry();
    const QRect client = widget->geometry();
    if (frame == client) continue;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
  }
  return QMargins();
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QMargins frame = EstimatedFrameMargins();
  const QSize outer = window->size().grownBy(frame);
  const int left = std::max(0, (area.width() - outer.width()) / 2);
  const int top = std::max(0, (area.height() - outer.height()) / 2);
  // For a top-level window, move() places the outer (frame) corner.
  window->move(area.left() + left, area.top() + top);
}

}  // namespace shell
