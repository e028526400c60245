// SPDX-License-Identifier: GPL-2.0-or-later
// The results of the design window: the Zones, Heights and Pictures tabs over the sheet's model.
#pragma once

#include <QString>
#include <QWidget>

#include "sheet/input/reader.h"
#include "sheet/model/sheet.h"

namespace design {

class ResultsView : public QWidget {
  Q_OBJECT

 public:
  explicit ResultsView(QWidget* parent = nullptr);
  ~ResultsView() override;

  // Calculates `request` with the sheet's model and shows it in every tab: Zones (the governing
  // table of the zone summary, the whole building's and each façade's lines on top, the columns
  // of direction and roof case last), Heights (every column of the sheet for the zone and case
  // selected in Zones) and Pictures (the report's own drawings). By the 2001 code: a banner that
  // the code is superseded, the per-height table only, the zone tabs disabled with a note.
  void ShowResults(const sheet::Options& request);
  // Empties and greys every tab and shows "inputs incomplete: {reason}" above them, so that no
  // number of earlier inputs stays in sight.
  void ShowIncomplete(const QString& reason);
  // The width the Zones table needs in full, or with `upToWd` up to its wd column, measured on a
  // typical building in the view's fonts.
  int NeededWidth(bool upToWd) const;
  // Gives the keyboard focus to the table of the tab shown (its tab page when it has none).
  // Returns false while there are no results to go to.
  bool FocusResults();
  // Shows the next (1) or previous (-1) tab that can be chosen, round the end.
  void StepTab(int step);
  // The table of the current tab as tab-separated text with its headings, for Excel or WPS: the
  // selected range, or all of it when nothing is selected; numbers as the sheet's full texts.
  QString CopyText() const;
  // The sheet the results show, as ShowResults calculated it, for the exports; nullptr while
  // none is shown.
  const sheet::Sheet* CurrentSheet() const;

 private:
  struct Members;
  Members* members_;
};

}  // namespace design
