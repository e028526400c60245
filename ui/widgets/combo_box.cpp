// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/combo_box.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(8);
  setDuplicatesEnabled(true);
  lineEdit()->setCompleter(nullptr);  // the box completes by its own rule
  lineEdit()->setAcceptDrops(false);
  setAcceptDrops(false);
  // A pick from the list replaces the whole text and selects it.
  connect(this, &QComboBox::activated, this, [this](int index) { Pick(index); });
}

void ComboBox::SetText(const QString& text) {
  lineEdit()->setText(text);
}

void ComboBox::SetItemIndex(int index) {
  if (index >= 0 && index < count()) {
    setCurrentIndex(index);
  } else {
    BoxText state = State();
    state.currentItem = -1;
    SetState(state);
  }
}

QStringList ComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(itemText(i));
  return items;
}

BoxText ComboBox::State() const {
  const QLineEdit* edit = lineEdit();
  BoxText state;
  state.text = edit->text();
  state.caret = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    state.selectionStart = edit->selectionStart();
    state.selectionLength = edit->selectionLength();
  } else {
    state.selectionStart = state.caret;
  }
  state.currentItem = currentIndex();
  return state;
}

void ComboBox::SetState(const BoxText& state) {
  {
    // Changing the current index rewrites the text; the text is set afterwards.
    const QSignalBlocker blocker(this);
    if (state.currentItem != currentIndex()) setCurrentIndex(state.currentItem);
  }
  QLineEdit* edit = lineEdit();
  if (edit->text() != state.text) edit->setText(state.text);
  if (state.selectionLength > 0) {
    if (state.caret == state.selectionStart) {
      edit->setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
    } else {
      edit->setSelection(state.selectionStart, state.selectionLength);
    }
  } else {
    edit->setCursorPosition(state.caret);
  }
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  if (!alt && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
               key == Qt::Key_PageDown)) {
    event->accept();
    if (count() == 0) return;
    const int current = currentIndex();
    int target = 0;
    if (current >= 0) {
      if (key == Qt::Key_Up) target = std::max(0, current - 1);
      if (key == Qt::Key_Down) target = std::min(count() - 1, current + 1);
      if (key == Qt::Key_PageDown) target = count() - 1;
    }
    if (target != current) Pick(target);
    return;
  }

  const FilteredKey filtered = FilterKeyPress(OnKeyPress, this, *event);
  if (!filtered.typesCharacters) {
    QComboBox::keyPressEvent(event);
    return;
  }
  event->accept();
  for (const QChar typed : QString::fromUtf8(filtered.characters)) Type(typed);
}

void ComboBox::Type(QChar typed) {
  if (typed != QLatin1Char('\b') && typed.unicode() < 0x20) return;  // Enter, Escape, Ctrl+key
  SetState(CompleteTyped(State(), typed, Items()));
}

void ComboBox::Pick(int index) {
  if (index < 0 || index >= count()) return;
  BoxText state;
  state.text = itemText(index);
  state.selectionStart = 0;
  state.selectionLength = static_cast<int>(state.text.size());
  state.caret = state.selectionLength;
  state.currentItem = index;
  SetState(state);
}

void ComboBox::inputMethodEvent(QInputMethodEvent* event) {
  FilterInputMethodEvent(OnKeyPress, this, event,
                         [this](QInputMethodEvent* e) { QComboBox::inputMethodEvent(e); });
}

// The wheel does not change the item.
void ComboBox::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

}  // namespace ui
