// SPDX-License-Identifier: GPL-2.0-or-later
// Two ordinary program windows for the shell tests: a main window with two fields and a button,
// and a second, modeless window with a field of its own.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace shell_test {

struct MainWindow : QWidget {
  MainWindow() {
    setWindowTitle(QStringLiteral("风荷载计算"));
    setFixedSize(442, 408);
    first = new QLineEdit(this);
    first->setGeometry(20, 20, 100, 21);
    second = new QLineEdit(this);
    second->setGeometry(20, 50, 100, 21);
    button = new QPushButton(QStringLiteral("Go"), this);
    button->setGeometry(20, 80, 75, 25);
    move(281, 185);
  }
  QLineEdit* first;
  QLineEdit* second;
  QPushButton* button;
};

struct SecondWindow : QWidget {
  SecondWindow() : QWidget(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(323, 267);
    field = new QLineEdit(this);
    field->setGeometry(10, 10, 100, 21);
    button = new QPushButton(QStringLiteral("OK"), this);
    button->setGeometry(119, 228, 75, 25);
  }
  QLineEdit* field;
  QPushButton* button;
};

}  // namespace shell_test
