// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/edit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  setAcceptDrops(false);
  setFrame(true);
}

void Edit::keyPressEvent(QKeyEvent* event) {
  const FilteredKey filtered = FilterKeyPress(OnKeyPress, this, *event);
  if (!filtered.typesCharacters) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (filtered.characters.isEmpty()) return;
  if (!filtered.changed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The handler replaced the character: the field receives the replacement instead.
  for (const char c : filtered.characters) {
    if (c == '\b') {
      backspace();
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {
      insert(QString::fromLatin1(&c, 1));
    }
  }
}

void Edit::inputMethodEvent(QInputMethodEvent* event) {
  FilterInputMethodEvent(OnKeyPress, this, event,
                         [this](QInputMethodEvent* e) { QLineEdit::inputMethodEvent(e); });
}

void Edit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    selectAll();
  }
}

}  // namespace ui
