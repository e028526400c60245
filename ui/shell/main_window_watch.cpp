// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/main_window_watch.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "ui/shell/title.h"
#include "ui/shell/x11_properties.h"

namespace shell {

namespace {
constexpr char kShowWithoutActivating[] = "_q_showWithoutActivating";
}  // namespace

MainWindowWatch::MainWindowWatch(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
  main_->installEventFilter(this);
}

bool MainWindowWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != main_) return false;
  switch (event->type()) {
    case QEvent::Show:
      // The native window exists by now and is not yet mapped: the task bar reads the
      // application title, never the caption.
      SetIconName(main_, ApplicationTitle());
      break;
    case QEvent::Close:
      // The window acts on Close first; the program ends when the loop comes back to it and
      // finds the window closed, like a posted quit message, so the handler that called Close
      // runs to its end.
      QMetaObject::invokeMethod(this, &MainWindowWatch::EndIfClosed, Qt::QueuedConnection);
      break;
    case QEvent::WindowStateChange:
      if (main_->isMinimized() && !minimised_) {
        minimised_ = true;
        HideOtherWindows();
      } else if (!main_->isMinimized() && minimised_) {
        minimised_ = false;
        ShowHiddenWindows();
      }
      break;
    default:
      break;
  }
  return false;
}

void MainWindowWatch::EndIfClosed() {
  if (!main_->isVisible()) EndProgram();
}

void MainWindowWatch::HideOtherWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // A modal display keeps running; hiding it would end it.
    if (window == main_ || !window->isVisible() || window->isModal()) continue;
    hidden_.append(window);
    window->hide();
  }
}

void MainWindowWatch::ShowHiddenWindows() {
  const QList<QPointer<QWidget>> windows = std::exchange(hidden_, {});
  for (const QPointer<QWidget>& window : windows) {
    if (window == nullptr) continue;
    // Back where it was, without taking the activation from the restored main window. The
    // platform reads this window property when it maps the window (on X11 it sends a user time
    // of 0, so the window manager does not focus the window).
    QWindow* handle = window->windowHandle();
    const QVariant quiet =
        handle != nullptr ? handle->property(kShowWithoutActivating) : QVariant();
    if (handle != nullptr) handle->setProperty(kShowWithoutActivating, true);
    window->show();
    if (handle != nullptr) handle->setProperty(kShowWithoutActivating, quiet);
  }
}

void WatchMainWindow(QWidget* mainWindow) {
  new MainWindowWatch(mainWindow);
}

void EndProgram() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->hide();
  }
  QCoreApplication::exit(0);
}

}  // namespace shell
