// SPDX-License-Identifier: GPL-2.0-or-later
// An editable drop-down combo box with an exit event, a key filter and completion of typed
// characters against its items. Up and Down in the closed box pick the previous or next item;
// picking an item, from the list or with the keys, replaces the whole text.
#pragma once

#include <QComboBox>

#include "ui/widgets/completion.h"
#include "ui/widgets/field.h"

namespace ui {

class ComboBox : public QComboBox, public Field {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr);

  QWidget* FocusWidget() override { return this; }

  QString Text() const { return currentText(); }
  void SetText(const QString& text);

  // The current item, -1 for none.
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index);

  // The text, selection, caret and current item as the completion sees them, and back.
  BoxText State() const;
  void SetState(const BoxText& state);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Type(QChar typed);
  void Pick(int index);
  QStringList Items() const;
};

}  // namespace ui
