// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/radio_group.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>

#include "ui/widgets/focus_order.h"

namespace ui {

RadioItem::RadioItem(const QString& caption, RadioGroup* group)
    : QRadioButton(caption, group), group_(group) {
  setAutoExclusive(true);
}

int RadioItem::Index() const {
  for (int i = 0; i < group_->Count(); ++i) {
    if (group_->Item(i) == this) return i;
  }
  return -1;
}

bool RadioItem::hitButton(const QPoint& pos) const {
  return rect().contains(pos);
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  setFlat(false);
  setAutoFillBackground(true);
}

void RadioGroup::SetItems(const QStringList& captions) {
  qDeleteAll(items_);
  items_.clear();
  for (const QString& caption : captions) {
    auto* item = new RadioItem(caption, this);
    connect(item, &QAbstractButton::clicked, this, &RadioGroup::ItemClicked);
    SetTabOrder(item, static_cast<int>(items_.size()));
    item->show();
    items_.append(item);
  }
  lastIndex_ = -1;
  ArrangeItems();
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  ArrangeItems();
}

int RadioGroup::ItemIndex() const {
  for (int i = 0; i < items_.size(); ++i) {
    if (items_[i]->isChecked()) return i;
  }
  return -1;
}

void RadioGroup::SetItemIndex(int index) {
  if (RadioItem* item = Item(index)) {
    item->setChecked(true);
  } else if (RadioItem* checked = Item(ItemIndex())) {
    checked->setAutoExclusive(false);
    checked->setChecked(false);
    checked->setAutoExclusive(true);
  }
  lastIndex_ = ItemIndex();
}

void RadioGroup::SelectByUser(int index) {
  RadioItem* item = Item(index);
  if (item == nullptr) return;
  item->setChecked(true);
  ItemClicked();
}

void RadioGroup::ItemClicked() {
  const int index = ItemIndex();
  if (index == lastIndex_) return;  // a click on the selected item, or Space on it
  lastIndex_ = index;
  Fire(OnClick, this);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) ArrangeItems();
}

// Equal cells, column by column, below the caption line: a cell is (width - 10) / columns wide
// and shares the height below the caption evenly among the rows, the rest split above and below.
void RadioGroup::ArrangeItems() {
  if (items_.isEmpty()) return;
  const int count = static_cast<int>(items_.size());
  const int perColumn = (count + columns_ - 1) / columns_;
  const int lineHeight = QFontMetrics(font()).height();
  const int cellWidth = (width() - 10) / columns_;
  const int spare = height() - lineHeight - 5;
  const int cellHeight = spare / perColumn;
  const int topMargin = lineHeight + 1 + (spare % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    const int left = (i / perColumn) * cellWidth + 8;
    const int top = (i % perColumn) * cellHeight + topMargin;
    items_[i]->setGeometry(left, top, cellWidth, cellHeight);
  }
}

}  // namespace ui
