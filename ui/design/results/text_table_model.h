// SPDX-License-Identifier: GPL-2.0-or-later
// A read-only table of texts for the results view: each cell as shown (the report's precision)
// and in full (the sheet's text, under Qt::UserRole, for Copy). A heading shows its unit on a
// second line. Every text, brush and font is
// made when the table is set, so that data() allocates nothing.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

namespace design {

// The sign a value cell is coloured by.
enum class Sign : signed char { kNone, kSuction, kPressure };

// The colour of a value cell of `sign` (none for kNone): a wash of the report's blue or red over
// the palette's base.
QBrush SignWash(Sign sign);

struct TextTable {
  QStringList headings;
  std::vector<bool> numeric;  // right-aligned columns
  struct Line {
    std::vector<QString> shown;
    std::vector<QString> full;
    std::vector<Sign> signs;  // per cell; empty for none
    QString error;            // a failed row: the cells up to z, then this text across the rest
    QString toolTip;          // of the whole line; empty for none
    bool marked = false;      // governs the building: bold, marked in the first column
  };
  std::vector<Line> lines;
  QString markText;  // what the mark says, for screen readers and the tooltip
};

class TextTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TextTableModel(QObject* parent = nullptr);

  // Replaces the whole table in one reset.
  void SetTable(TextTable table);
  const TextTable& Table() const { return table_; }
  // The column a failed line's error starts in, or -1 for a calculated line.
  int ErrorColumn(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  TextTable table_;
  QBrush suction_;
  QBrush pressure_;
  QFont bold_;
  QIcon mark_;
};

}  // namespace design
