// SPDX-License-Identifier: GPL-2.0-or-later
// A radio group: a framed group of radio buttons in equal cells, column by column, with an item
// index. Its OnClick runs when the user selects an item that was not selected: on the release of
// a click over it, or when the item receives the focus from the keyboard (arrow keys); never for
// the selected item, for Space on it, or when the program sets the index.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

#include "ui/widgets/events.h"

namespace ui {

class RadioGroup;

// One item of a radio group. Its whole cell reacts to the mouse.
class RadioItem : public QRadioButton {
  Q_OBJECT

 public:
  RadioItem(const QString& caption, RadioGroup* group);

  RadioGroup* Group() const { return group_; }
  int Index() const;

 protected:
  bool hitButton(const QPoint& pos) const override;

 private:
  RadioGroup* group_;
};

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the items; none is selected afterwards.
  void SetItems(const QStringList& captions);
  int Count() const { return static_cast<int>(items_.size()); }
  RadioItem* Item(int index) const { return items_.value(index); }

  int Columns() const { return columns_; }
  void SetColumns(int columns);

  // The 0-based index of the selected item, -1 for none.
  int ItemIndex() const;
  // Selects an item without running OnClick.
  void SetItemIndex(int index);

  // Selects `index` as the user does: OnClick runs when the selection changed.
  void SelectByUser(int index);

  NotifyEvent OnClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ArrangeItems();
  void ItemClicked();

  QList<RadioItem*> items_;
  int columns_ = 1;
  int lastIndex_ = -1;  // the selection OnClick last saw, to tell a change from a repeat
};

}  // namespace ui
