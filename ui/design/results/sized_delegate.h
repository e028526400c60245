// SPDX-License-Identifier: GPL-2.0-or-later
// The delegate of the results' tables: Qt's own, remembering the size of each cell's contents. A
// table sized to its contents measures its cells again after every edit; most texts (labels,
// heights, coefficients) are the ones it showed before, and are measured once.
#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <vector>

namespace design {

class SizedDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // As QStyledItemDelegate measures it, for a cell of the same text, font, icon and features.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Everything the style sizes a cell by: its text, font, icon and their sizes, what the cell
  // has, the elision and the alignment, and the style.
  struct Key {
    QString text;
    std::size_t font = 0;  // its index in fonts_
    qint64 icon = 0;       // the icon's cache key, 0 for none
    int features = 0;
    QSize decorationSize;
    int decorationPosition = 0;
    int alignment = 0;
    int elide = 0;
    const void* style = nullptr;
    bool operator==(const Key& o) const {
      return text == o.text && font == o.font && icon == o.icon && features == o.features &&
             decorationSize == o.decorationSize && decorationPosition == o.decorationPosition &&
             alignment == o.alignment && elide == o.elide && style == o.style;
    }
  };

 private:
  mutable std::vector<QFont> fonts_;  // the fonts met, a table has one or two
  mutable QHash<Key, QSize> sizes_;
};

size_t qHash(const SizedDelegate::Key& key, size_t seed = 0);

}  // namespace design
