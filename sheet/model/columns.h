// SPDX-License-Identifier: GPL-2.0-or-later
// The columns of a sheet, each described once: every output (text, CSV, Markdown, JSON, the
// report) walks these descriptors. A new column is one descriptor here, its value in RowValues
// and the translation of its heading.
#pragma once

#include <string>
#include <vector>

#include "sheet/model/inputs.h"
#include "sheet/model/sheet.h"
#include "sheet/text/decimal_display.h"

namespace sheet {

struct Column {
  const char* key;         // stable English key: CSV and JSON field name ("mu_z")
  const char* heading;     // display heading with its unit, English; Heading() translates it
  const char* csvHeading;  // the CSV heading, the same in every language
  const char* unit;        // "m", "kN/m²", or "" for a coefficient or a label
  DisplayRule display;     // how the report shows the value
  bool numeric;            // false for a label column (beta_gz_rule)
  Quantity RowValues::*value;

  std::string Heading() const;
  const Quantity& Of(const Row& row) const { return row.values.*value; }
  // The value as the report shows it.
  std::string Shown(const Row& row) const { return Displayed(Of(row).text, display); }
};

namespace columns {
extern const Column kZ, kZc, kEta, kMuZ, kMuF, kBetaGz, kBetaGzRule, kMuS, kMuSl, kMuSlArea, kMuSi,
    kMuNet, kW0, kW0Used, kWkUnrounded, kWk, kWd;
}  // namespace columns

// The columns of each code, in order.
//   2001: z, mu_z, mu_f, beta_gz, mu_s, w0, wk_unrounded, wk
//   2012: z, z_c, eta, mu_z, beta_gz, beta_gz_rule, mu_sl, mu_sl_area, mu_si, mu_net, w0_used,
//         wk_unrounded, wk, wd
const std::vector<const Column*>& ColumnsOf(Code code);

// The values of a row in the order of `columns`: all of a calculated row, z alone of a failed
// one.
std::vector<Quantity> CellsOf(const Row& row, const std::vector<const Column*>& columns);

}  // namespace sheet
