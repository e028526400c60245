// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/results/sized_delegate.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace design {

namespace {

// Enough for every cell a table shows at a time, and for what it showed before an edit.
constexpr qsizetype kMostSizes = 20000;
constexpr std::size_t kMostFonts = 16;

}  // namespace

// Mixes the same fields that operator== compares. A field missing here only adds collisions, but
// one missing from operator== would let differing cells share a size.
size_t qHash(const SizedDelegate::Key& key, size_t seed) {
  return qHashMulti(seed, key.text, key.font, key.icon, key.features, key.decorationSize.width(),
                    key.decorationSize.height(), key.decorationPosition, key.alignment, key.elide,
                    key.style);
}

QSize SizedDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A size the model gives is taken as it is.
  if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem cell = option;
  // Fills in the model's text, icon and font for this index, so the key is read from cell and not
  // from option.
  initStyleOption(&cell, index);
  std::size_t font = 0;
  while (font < fonts_.size() && !(fonts_[font] == cell.font)) ++font;
  if (font == fonts_.size()) {
    // Keys hold indexes into fonts_, so both are emptied together: a size left behind would be
    // found under whichever font next took its index. The seventeenth distinct font triggers this
    // and becomes font 0.
    if (fonts_.size() >= kMostFonts) {
      fonts_.clear();
      sizes_.clear();
      font = 0;
    }
    fonts_.push_back(cell.font);
  }
  Key key;
  key.text = cell.text;
  key.font = font;
  key.icon = cell.icon.isNull() ? 0 : cell.icon.cacheKey();
  key.features = static_cast<int>(cell.features);
  key.decorationSize = cell.decorationSize;
  key.decorationPosition = static_cast<int>(cell.decorationPosition);
  key.alignment = static_cast<int>(cell.displayAlignment);
  key.elide = static_cast<int>(cell.textElideMode);
  key.style = cell.widget != nullptr ? cell.widget->style() : nullptr;
  const auto known = sizes_.constFind(key);
  if (known != sizes_.cend()) return *known;
  if (sizes_.size() >= kMostSizes) sizes_.clear();
  // Gets the untouched option, as the base class runs initStyleOption itself.
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  sizes_.insert(key, size);
  return size;
}

}  // namespace design
