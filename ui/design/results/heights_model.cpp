// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/results/heights_model.h"

#include <cstdint>
#include <utility>

#include "sheet/model/columns.h"
#include "ui/design/results/text_table_model.h"

namespace design {

namespace {

// Serves a table of heights from one of two sources: finished rows handed over by SetRows, or the
// copied request, cases and heights of SetEntries, from which RowAt calculates a row when a cell
// first needs it and keeps it until the next reset. Both setters fill failed_ with one flag per
// row, and it alone gives the row count, so counting rows calculates none. The view's requests
// come through data, which checks the flag before it fetches a row.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The columns coloured by the sign of their value.
bool IsLoadColumn(const sheet::Column* column) {
  using namespace sheet::columns;
  // Columns are recognised by address, so a copy of one of these would not be coloured.
  return column == &kWk || column == &kWd || column == &kWkUnrounded;
}

Sign SignOf(double value) {
  if (value < 0) return Sign::kSuction;
  if (value > 0) return Sign::kPressure;
  return Sign::kNone;
}

}  // namespace

HeightsModel::HeightsModel(QObject* parent) : QAbstractTableModel(parent) {}

void HeightsModel::SetColumns(const std::vector<const sheet::Column*>& columns) {
  // Only the pointers are kept: the columns must outlive their use in the model.
  columns_ = columns;
  headings_.clear();
  for (const sheet::Column* column : columns) headings_ << Q(column->Heading());
  suction_ = SignWash(Sign::kSuction);
  pressure_ = SignWash(Sign::kPressure);
}

void HeightsModel::SetRows(const std::vector<const sheet::Column*>& columns,
                           std::vector<sheet::Row> rows) {
  beginResetModel();
  SetColumns(columns);
  rows_ = std::move(rows);
  // An empty heights_ is what makes RowAt read rows_, so it has to be cleared here.
  heights_.clear();
  cases_.clear();
  caseOf_.clear();
  failed_.clear();
  for (const sheet::Row& row : rows_) failed_.push_back(row.Failed());
  written_.clear();
  endResetModel();
}

void HeightsModel::SetEntries(const std::vector<const sheet::Column*>& columns,
                              const sheet::ZoneSummary& summary,
                              const std::vector<std::size_t>& entries) {
  beginResetModel();
  SetColumns(columns);
  rows_.clear();
  heights_.clear();
  failed_.clear();
  written_.clear();
  cases_.clear();
  caseOf_.clear();
  // With no entries the old request stays, but it is not read, as there are then no rows.
  if (!entries.empty()) request_ = summary.request;
  heights_.reserve(entries.size());
  failed_.reserve(entries.size());
  caseOf_.reserve(entries.size());
  std::vector<std::uint32_t> held;  // the summary's cases held, in the order of cases_
  for (std::size_t i : entries) {
    const sheet::SummaryEntry& e = summary.entries[i];
    // Finds the case among those already held, so that each is copied once: entries of cases 7, 7,
    // 9, 7 give held {7, 9} and caseOf_ 0, 0, 1, 0.
    std::size_t c = 0;
    while (c < held.size() && held[c] != e.ofCase) ++c;
    if (c == held.size()) {
      held.push_back(e.ofCase);
      cases_.push_back(summary.cases[e.ofCase].ofCase);
    }
    caseOf_.push_back(c);
    // A copy, since the results view hands its old summary back to the next calculation to be
    // written over.
    heights_.push_back(summary.heights[e.height]);
    failed_.push_back(e.failed);
  }
  // The cache was cleared above, so these are all null pointers, which RowAt reads as not yet
  // calculated.
  written_.resize(failed_.size());
  endResetModel();
}

void HeightsModel::Clear() {
  SetRows({}, {});
}

// The row must be below the row count; nothing is checked here. The reference holds until the next
// reset, which drops the rows of either source.
const sheet::Row& HeightsModel::RowAt(std::size_t row) const {
  if (!heights_.empty()) {
    // A reference into the mutable cache, so the row calculated for one cell serves the row's
    // other cells too.
    std::unique_ptr<sheet::Row>& written = written_[row];
    if (!written) {
      written = std::make_unique<sheet::Row>(sheet::CalculateRow2012(
          request_, cases_[caseOf_[row]], sheet::RowAtHeightOf(request_, heights_[row])));
    }
    return *written;
  }
  return rows_[row];
}

int HeightsModel::ErrorColumn(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= failed_.size()) return -1;
  // Column 0 keeps the height, so the message starts in column 1: in a table of 12 columns the
  // view spans it over the remaining 11.
  return failed_[static_cast<std::size_t>(row)] ? 1 : -1;
}

int HeightsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(failed_.size());
}

int HeightsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant HeightsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto r = static_cast<std::size_t>(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  const bool failed = failed_[r];
  // A failed row: its height, then the message across the other columns.
  const bool isError = failed && column == 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::UserRole: {
      // These cells lie under the message's span; they return empty text without fetching the row.
      if (failed && column > 1) return QString();
      const sheet::Row& row = RowAt(r);
      if (isError) return Q(row.error);
      if (failed) return Q(row.values.z.text);
      const sheet::Column& c = *columns_[column];
      // The display role gives the text as shown, the user role the full text, which is what
      // CopyText puts on the clipboard.
      return Q(role == Qt::DisplayRole ? c.Shown(row) : c.Of(row).text);
    }
    case Qt::TextAlignmentRole:
      // The message reads from the left even where column 1 holds numbers.
      if (!isError && columns_[column]->numeric) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
      // Both tests come before RowAt, so a colour request calculates no row for a failed line or
      // an uncoloured column.
      if (failed || !IsLoadColumn(columns_[column])) return {};
      const Sign sign = SignOf(columns_[column]->Of(RowAt(r)).number);
      if (sign == Sign::kSuction) return suction_;
      if (sign == Sign::kPressure) return pressure_;
      return {};
    }
    case Qt::FontRole:
      return QVariant();
    default:
      return {};
  }
}

QVariant HeightsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    // The unit under its quantity ("wk" over "(kN/m²)"): a column is as narrow as its numbers.
    QString heading = headings_[section];
    // In "wk (kN/m²)" the match is at 2, and the space there becomes the line break. Only this
    // copy changes, and CopyText turns the break back into a space.
    const qsizetype unit = heading.indexOf(QLatin1String(" ("));
    if (unit > 0) heading[unit] = QLatin1Char('\n');
    return heading;
  }
  return {};
}

}  // namespace design
