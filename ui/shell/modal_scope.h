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

}  // namespace shell
