// SPDX-License-Identifier: GPL-2.0-or-later
// A push button: clicks when pressed and released over it, and on Space or Enter while it has
// the focus. No button is a default or cancel button; the one that has the focus is drawn with
// the default-button frame.
#pragma once

#include <QPushButton>

#include "ui/widgets/events.h"

namespace ui {

class PushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit PushButton(QWidget* parent = nullptr);

  NotifyEvent OnClick;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void UpdateDefaultFrame();
};

}  // namespace ui
