// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/results/text_table_model.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <utility>

namespace design {

namespace {

// A light wash of `hue` over the palette's base, so that the palette's own text stays readable
// on a light and on a dark desktop alike.
QBrush Wash(const QColor& base, const QColor& hue) {
  const double amount = base.lightnessF() < 0.5 ? 0.35 : 0.22;
  auto mix = [amount](double from, double to) { return from + (to - from) * amount; };
  return QBrush(QColor::fromRgbF(static_cast<float>(mix(base.redF(), hue.redF())),
                                 static_cast<float>(mix(base.greenF(), hue.greenF())),
                                 static_cast<float>(mix(base.blueF(), hue.blueF()))));
}

// The mark of a line that governs the building: a right-pointing arrow, a shaft and its head,
// light on a round dark button, in the palette's selection colours. Drawn once for the program
// (no icon theme is searched for it) at the sizes a table's icons take on ordinary and doubled
// screens.
const QIcon& GovernsMark() {
  static const QIcon mark = [] {
    QIcon icon;
    const QPalette palette = QApplication::palette();
    const QColor button = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor arrowColour = palette.color(QPalette::Active, QPalette::HighlightedText);
    for (const int size : {16, 24, 32, 48}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(size / 16.0, size / 16.0);
      painter.setPen(Qt::NoPen);
      painter.setBrush(button);
      painter.drawEllipse(QRectF(1.0, 1.0, 13.0, 13.0));
      QPainterPath arrow;
      arrow.moveTo(3.0, 6.0);  // the shaft
      arrow.lineTo(8.0, 6.0);
      arrow.lineTo(8.0, 3.0);  // the head
      arrow.lineTo(12.5, 7.5);
      arrow.lineTo(8.0, 12.0);
      arrow.lineTo(8.0, 9.0);
      arrow.lineTo(3.0, 9.0);
      arrow.closeSubpath();
      painter.fillPath(arrow, arrowColour);
      painter.end();
      icon.addPixmap(pixmap);
    }
    return icon;
  }();
  return mark;
}

}  // namespace

QBrush SignWash(Sign sign) {
  if (sign == Sign::kNone) return {};
  // The report's drawings: blue for suction, red for pressure.
  const QColor base = QApplication::palette().color(QPalette::Base);
  return Wash(base, sign == Sign::kSuction ? QColor(0x1f, 0x4e, 0x9c) : QColor(0xc0, 0x39, 0x2b));
}

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::SetTable(TextTable table) {
  beginResetModel();
  table_ = std::move(table);
  suction_ = SignWash(Sign::kSuction);
  pressure_ = SignWash(Sign::kPressure);
  bold_ = QApplication::font();
  bold_.setBold(true);
  if (mark_.isNull()) mark_ = GovernsMark();
  endResetModel();
}

int TextTableModel::ErrorColumn(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= table_.lines.size()) return -1;
  const TextTable::Line& line = table_.lines[static_cast<std::size_t>(row)];
  return line.error.isEmpty() ? -1 : static_cast<int>(line.shown.size());
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.lines.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.headings.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= table_.lines.size()) return {};
  const TextTable::Line& line = table_.lines[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  const bool isError = !line.error.isEmpty() && column == line.shown.size();
  switch (role) {
    case Qt::DisplayRole:
      if (isError) return line.error;
      return column < line.shown.size() ? line.shown[column] : QString();
    case Qt::UserRole:
      if (isError) return line.error;
      return column < line.full.size() ? line.full[column] : QString();
    case Qt::TextAlignmentRole:
      if (!isError && column < table_.numeric.size() && table_.numeric[column]) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (column < line.signs.size()) {
        if (line.signs[column] == Sign::kSuction) return suction_;
        if (line.signs[column] == Sign::kPressure) return pressure_;
      }
      return {};
    case Qt::FontRole:
      return line.marked ? QVariant(bold_) : QVariant();
    case Qt::DecorationRole:
      return line.marked && column == 0 ? QVariant(mark_) : QVariant();
    case Qt::ToolTipRole:
      if (line.marked && column == 0) return table_.markText;
      return line.toolTip.isEmpty() ? QVariant() : QVariant(line.toolTip);
    case Qt::AccessibleDescriptionRole:
      return line.marked && column == 0 ? QVariant(table_.markText) : QVariant();
    case Qt::AccessibleTextRole:
      if (line.marked && column == 0) {
        return QStringLiteral("%1 (%2)").arg(line.shown.empty() ? QString() : line.shown[0],
                                             table_.markText);
      }
      return {};
    default:
      return {};
  }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= table_.headings.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    // The unit under its quantity ("wk" over "(kN/m²)"): a column is as narrow as its numbers.
    QString heading = table_.headings[section];
    const qsizetype unit = heading.indexOf(QLatin1String(" ("));
    if (unit > 0) heading[unit] = QLatin1Char('\n');
    return heading;
  }
  return {};
}

}  // namespace design
