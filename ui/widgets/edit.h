// SPDX-License-Identifier: GPL-2.0-or-later
// A one-line edit field with an exit event and a key filter. Entering it with Tab or Shift+Tab
// (or an arrow key) selects its whole text; a left click only places the caret.
#pragma once

#include <QLineEdit>

#include "ui/widgets/field.h"

namespace ui {

class Edit : public QLineEdit, public Field {
  Q_OBJECT

 public:
  explicit Edit(QWidget* parent = nullptr);

  QWidget* FocusWidget() override { return this; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace ui
