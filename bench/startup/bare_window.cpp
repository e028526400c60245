// SPDX-License-Identifier: GPL-2.0-or-later
// The comparison window of the start-up benchmark: a bare Qt Widgets window with one button,
// carrying the same start-up probe as the program.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "ui/shell/startup_probe.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(442, 408);
  QPushButton button(QStringLiteral("OK"), &window);
  button.setGeometry(80, 360, 73, 25);
  shell::InstallStartupProbe(&window);
  window.show();
  return app.exec();
}
