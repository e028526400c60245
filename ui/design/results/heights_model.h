// SPDX-License-Identifier: GPL-2.0-or-later
// The Heights tab's table: every column of the sheet, one row per height, each cell written when
// the view asks for it (a tall building has a thousand rows, of which a screenful is seen). A
// zone's rows are written from the numbers of its case and heights, through the sheet's own
// CalculateRow2012, so that they read as the sheet and its exports give them. The model holds
// what it shows: the results it came from may be calculated again behind a hidden tab.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QStringList>
#include <memory>
#include <vector>

#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"

namespace design {

class HeightsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit HeightsModel(QObject* parent = nullptr);

  // Each replaces the whole table in one reset: a sheet's rows as they are, or the rows of
  // `entries` of `summary` (one zone, case and element at each of its heights), or none.
  void SetRows(const std::vector<const sheet::Column*>& columns, std::vector<sheet::Row> rows);
  void SetEntries(const std::vector<const sheet::Column*>& columns,
                  const sheet::ZoneSummary& summary, const std::vector<std::size_t>& entries);
  void Clear();
  // The column a failed row's message starts in, or -1 for a calculated row.
  int ErrorColumn(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  void SetColumns(const std::vector<const sheet::Column*>& columns);
  const sheet::Row& RowAt(std::size_t row) const;

  std::vector<const sheet::Column*> columns_;
  QStringList headings_;
  std::vector<bool> failed_;  // by row
  // A sheet's rows, or what a zone case's rows are written from.
  std::vector<sheet::Row> rows_;
  sheet::SheetRequest request_;
  std::vector<sheet::RowOfCase> cases_;
  std::vector<std::size_t> caseOf_;                           // by row, an index into cases_
  std::vector<sheet::HeightSteps> heights_;                   // by row
  mutable std::vector<std::unique_ptr<sheet::Row>> written_;  // by row, when asked for
  QBrush suction_;
  QBrush pressure_;
};

}  // namespace design
