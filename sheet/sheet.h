// SPDX-License-Identifier: GPL-2.0-or-later
// A calculation sheet: one calculation of the wind load per height, every value as a number and
// as its text, with the notes on limits and minimums. Every output is written from this model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet/inputs.h"
#include "sheet/options.h"

namespace sheet {

struct Column {
  std::string key;      // stable English key: CSV and JSON field name ("z", "mu_z", "wk", ...)
  std::string heading;  // display heading with its unit, in the user's language ("z (m)")
  bool numeric = true;  // false for a text column (beta_gz_rule)
};

struct Cell {
  std::string text;   // as NumberToText writes the number, or the label of a text column
  double number = 0;  // the double behind the text; NaN for a text column
};

struct Row {
  std::vector<Cell> cells;         // one per column; a failed row has only the z cell
  std::string error;               // the core's message, byte for byte; empty when calculated
  std::string errorCode;           // "zero-divide", "invalid-operation", "overflow",
                                   // "height-not-positive", "error"; empty when calculated
  std::vector<std::string> notes;  // notes on this row, in the user's language
  bool Failed() const { return !error.empty(); }
};

struct Sheet {
  Inputs inputs;
  std::vector<Column> columns;
  std::vector<Row> rows;
  std::vector<std::string> notes;  // notes on the whole sheet, in the user's language
  bool AnyFailed() const;
};

// The columns of each code, in order.
//   2001: z, mu_z, mu_f, beta_gz, mu_s, w0, wk_unrounded, wk
//   2012: z, z_c, mu_z, beta_gz, beta_gz_rule, mu_sl, mu_sl_area, mu_si, mu_net, w0_used,
//         wk_unrounded, wk
std::vector<Column> ColumnsOf(Code code);

// One row by the 2001 formulas: sets the calculation state to the inputs and calculates, as the
// calculate command of the window does; the row holds the texts the window would show.
Row CalculateRow(std::int32_t category, double w0, double shape, double z);
// One row by the 2012 formulas.
Row CalculateRow2012(const Options& options, double z);

Sheet CalculateSheet(const Options& options);

// The letter of a roughness category (1 to 4).
char CategoryLetter(std::int32_t category);
// The code and its edition in full, in the user's language.
std::string CodeTitle(Code code);

}  // namespace sheet
