// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace shell {

QPoint CentredTopLeft(const QRect& screen, const QSize& outer) {
  const int left = std::max(0, (screen.width() - outer.width()) / 2);
  const int top = std::max(0, (screen.height() - outer.height()) / 2);
  return screen.topLeft() + QPoint(left, top);
}

QMargins ExpectedFrameMargins(const QWidget* window) {
  const auto windows = QApplication::topLevelWidgets();
  for (const QWidget* other : windows) {
    if (other == window || !other->isVisible() || other->isMinimized() ||
        other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip ||
        other->windowHandle() == nullptr) {
      continue;
    }
    const QMargins margins = other->windowHandle()->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return {};
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize outer = window->size().grownBy(ExpectedFrameMargins(window));
  // For a top-level window, move() places the outer (frame) corner.
  window->move(CentredTopLeft(screen->geometry(), outer));
}

}  // namespace shell
