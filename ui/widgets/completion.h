// SPDX-License-Identifier: GPL-2.0-or-later
// The completion of the combo box's text against its items, one typed character at a time.
//
// Backspace deletes the selected text, or the character before the caret when nothing is
// selected; the box has no current item afterwards. Any other character forms a candidate: the
// text before the selection followed by the character when part of the text is selected, the
// whole text followed by it otherwise (wherever the caret stands). The first item, in list
// order, that begins with the candidate (letter case ignored) becomes the current item: the text
// becomes the candidate followed by the rest of that item, with the rest selected and the caret
// at its end. When no item fits, the character is inserted at the caret, replacing the selection.
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

struct BoxText {
  QString text;
  int selectionStart = 0;   // where the selection begins (the caret when nothing is selected)
  int selectionLength = 0;  // 0: nothing selected
  int caret = 0;
  int currentItem = -1;  // -1: none

  bool operator==(const BoxText& other) const {
    return text == other.text && selectionStart == other.selectionStart &&
           selectionLength == other.selectionLength && caret == other.caret &&
           currentItem == other.currentItem;
  }
};

// The box after `typed` ('\b' for Backspace) was typed into `box`.
BoxText CompleteTyped(const BoxText& box, QChar typed, const QStringList& items);

}  // namespace ui
