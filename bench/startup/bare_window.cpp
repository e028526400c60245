// SPDX-License-Identifier: GPL-2.0-or-later
// The comparison window of the start-up benchmark: a bare Qt Widgets window with one button.
// Measured from outside, as the program is (startup_watch).
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(442, 408);
  QPushButton button(QStringLiteral("OK"), &window);
  button.setGeometry(80, 360, 73, 25);
  window.show();
  return app.exec();
}
