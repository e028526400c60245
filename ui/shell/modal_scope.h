// SPDX-License-Identifier: GPL-2.0-or-later
// What a modal display restores when it closes: the window that was active and the control that
// had the focus in it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace shell {

class ModalScope {
 public:
  // Notes the active window and the focus widget of this moment.
  ModalScope();
  // Activates the noted window again and gives the focus back to the noted control.
  ~ModalScope();

  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // The window that was active when the scope began (null when none was); a modal display
  // opened in this scope stays above it.
  QWidget* ActiveWindow() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// The frame margins that the window system gives the program's windows, taken from one that is
// shown; none on a platform without frames or before any window is mapped.
QMargins EstimatedFrameMargins();

// Moves the top-level `window` (its client size fixed) so that its outer rectangle is centred on
// the primary screen; a negative coordinate becomes 0.
void CentreOnScreen(QWidget* window);

}  // namespace shell
