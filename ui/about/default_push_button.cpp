// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/default_push_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

namespace about {

DefaultPushButton::DefaultPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
  // A QPushButton that is default clicks on Enter; outside a dialog it is not auto-default,
  // so it keeps being the default button when its window is inactive.
  setDefault(true);
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
}

void DefaultPushButton::initStyleOption(QStyleOptionButton* option) const {
  QPushButton::initStyleOption(option);
  // The style draws the default outline and then the button face inside the default indicator
  // margin, which it reserves only for auto-default buttons: without this the face would cover
  // the outline.
  if (isDefault()) option->features |= QStyleOptionButton::AutoDefaultButton;
}

void DefaultPushButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    event->accept();  // does nothing
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace about
