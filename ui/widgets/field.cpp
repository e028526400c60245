// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/field.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

QByteArray TypedCharacters(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  if (alt) return {};  // system keys type nothing into a field
  const int key = event.key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QByteArray(1, control ? '\n' : '\r');
    case Qt::Key_Escape:
      return QByteArray(1, '\x1b');
    case Qt::Key_Backspace:
      return QByteArray(1, control ? '\x7f' : '\b');
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return {};
    default:
      break;
  }
  if (control) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      return QByteArray(1, static_cast<char>(key - Qt::Key_A + 1));
    switch (key) {
      case Qt::Key_BracketLeft:
        return QByteArray(1, '\x1b');
      case Qt::Key_Backslash:
        return QByteArray(1, '\x1c');
      case Qt::Key_BracketRight:
        return QByteArray(1, '\x1d');
      default:
        return {};
    }
  }
  const QString text = event.text();
  if (text.isEmpty()) return {};
  for (const QChar c : text) {
    // Keys such as Delete report a control character as their text; they type nothing.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
  }
  return text.toUtf8();
}

FilteredKey FilterKeyPress(const KeyPressEvent& handler, QObject* sender, const QKeyEvent& event) {
  FilteredKey result;
  const QByteArray typed = TypedCharacters(event);
  if (typed.isEmpty()) return result;
  result.typesCharacters = true;
  for (const char original : typed) {
    char key = original;
    Fire(handler, sender, key);
    if (key != original) result.changed = true;
    if (key != '\0') result.characters.append(key);
  }
  return result;
}

namespace {

// Runs `handler` for every byte of the committed text; true when all passed unchanged.
bool CommittedTextPasses(const KeyPressEvent& handler, QObject* sender,
                         const QInputMethodEvent& event) {
  bool passed = true;
  for (const char original : event.commitString().toUtf8()) {
    char key = original;
    Fire(handler, sender, key);
    if (key != original) passed = false;
  }
  return passed;
}

}  // namespace

void FilterInputMethodEvent(const KeyPressEvent& handler, QObject* sender, QInputMethodEvent* event,
                            const std::function<void(QInputMethodEvent*)>& deliver) {
  if (event->commitString().isEmpty() || CommittedTextPasses(handler, sender, *event)) {
    deliver(event);
    return;
  }
  QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
  deliver(&withoutCommit);
  event->accept();
}

}  // namespace ui
