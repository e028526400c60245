// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/completion.h"

namespace ui {

namespace {

BoxText WithCaret(QString text, int caret, int currentItem) {
  BoxText result;
  result.text = std::move(text);
  result.selectionStart = caret;
  result.caret = caret;
  result.currentItem = currentItem;
  return result;
}

}  // namespace

BoxText CompleteTyped(const BoxText& box, QChar typed, const QStringList& items) {
  const bool selected = box.selectionLength > 0;
  if (typed == QLatin1Char('\b')) {
    if (selected) {
      return WithCaret(QString(box.text).remove(box.selectionStart, box.selectionLength),
                       box.selectionStart, -1);
    }
    if (box.caret == 0) return WithCaret(box.text, 0, -1);
    return WithCaret(QString(box.text).remove(box.caret - 1, 1), box.caret - 1, -1);
  }

  const QString candidate = (selected ? box.text.left(box.selectionStart) : box.text) + typed;
  for (int i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    if (!item.startsWith(candidate, Qt::CaseInsensitive)) continue;
    BoxText result;
    result.text = candidate + item.mid(candidate.size());
    result.selectionStart = static_cast<int>(candidate.size());
    result.selectionLength = static_cast<int>(result.text.size() - candidate.size());
    result.caret = static_cast<int>(result.text.size());
    result.currentItem = i;
    return result;
  }

  // No item fits: an ordinary insertion at the caret.
  QString text = box.text;
  int at = box.caret;
  if (selected) {
    text.remove(box.selectionStart, box.selectionLength);
    at = box.selectionStart;
  }
  text.insert(at, typed);
  return WithCaret(text, at + 1, box.currentItem);
}

}  // namespace ui
