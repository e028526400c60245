// SPDX-License-Identifier: GPL-2.0-or-later
// How the main window governs the program: closing it ends the program at once, whatever other
// window is shown, and minimising it minimises the whole application. Its icon name, which task
// bars show, is the application title.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace shell {

class MainWindowWatch : public QObject {
 public:
  // Watches `mainWindow`; the watch lives as long as the window.
  explicit MainWindowWatch(QWidget* mainWindow);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EndIfClosed();
  void HideOtherWindows();
  void ShowHiddenWindows();

  QWidget* main_;
  bool minimised_ = false;
  QList<QPointer<QWidget>> hidden_;
};

// Installs the watch on the program's main window.
void WatchMainWindow(QWidget* mainWindow);

// Hides every window of the program and ends the event loop with exit code 0.
void EndProgram();

}  // namespace shell
