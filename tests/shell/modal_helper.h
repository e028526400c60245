// SPDX-License-Identifier: GPL-2.0-or-later
// Test helpers for the modal displays: act on a dialog once it is shown and active, from inside
// its own nested event loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace shell_test {

// Calls `act` with the application-modal widget as soon as one is shown and active. `act` must
// close the dialog on every path.
inline void OnModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || QApplication::activeWindow() != modal) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// A close request as the window manager's close box, window menu and Alt+F4 make it.
inline void CloseLikeTheWindowManager(QWidget* window) {
  window->windowHandle()->close();
}

}  // namespace shell_test

namespace shell_test {

// Ends a test's event loop with exit code 99 if it is still running after `milliseconds`;
// stopped when the test function returns.
class LoopDeadline {
 public:
  explicit LoopDeadline(int milliseconds) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    timer_.start(milliseconds);
  }

 private:
  QTimer timer_;
};

}  // namespace shell_test
