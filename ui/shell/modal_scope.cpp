// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/modal_scope.h"

#include <QApplication>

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

}  // namespace shell
