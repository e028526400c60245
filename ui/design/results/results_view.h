// SPDX-License-Identifier: GPL-2.0-or-later
// The results of the design window: the Zones, Heights and Pictures tabs over the sheet's model.
#pragma once

#include <QString>
#include <QWidget>

#include "sheet/cli/options.h"

namespace design {

class ResultsView : public QWidget {
  Q_OBJECT

 public:
  explicit ResultsView(QWidget* parent = nullptr);
  ~ResultsView() override;

  // Calculates `request` with the sheet's model and shows it in every tab: Zones (the governing
  // table of the zone summary), Heights (every column of the sheet for the zone and case selected
  // in Zones) and Pictures (the report's own drawings). By the 2001 code: a banner that the code
  // is superseded, the per-height table only, the zone tabs disabled with a note.
  void ShowResults(const sheet::Options& request);
  // Greys every tab and shows "inputs incomplete: {reason}" above them, so no number shown
  // looks current.
  void ShowIncomplete(const QString& reason);
  // The table of the current tab as tab-separated text with its headings, for Excel or WPS: the
  // selected range, or all of it when nothing is selected; numbers as the sheet's full texts.
  QString CopyText() const;

 private:
  struct Members;
  Members* members_;
};

}  // namespace design
