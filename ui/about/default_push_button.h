// SPDX-License-Identifier: GPL-2.0-or-later
// The push button that is its window's default button outside a QDialog: Enter and Space click
// it while it has the focus, Enter held with Shift, Ctrl or Alt does nothing, and it is drawn
// with the default button's dark outline.
#pragma once

#include <QPushButton>

namespace about {

class DefaultPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit DefaultPushButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void initStyleOption(QStyleOptionButton* option) const override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace about
