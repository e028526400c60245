// SPDX-License-Identifier: GPL-2.0-or-later
// A calculation sheet: one calculation of the wind load per height, every value as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sheet/options.h"

namespace sheet {

// The columns of a sheet, in order: z, μz, μf, βgz, μs, w0, wk unrounded, wk.
inline constexpr std::size_t kColumns = 8;
// The column headings: symbol and unit (the coefficients have no unit).
const std::array<std::string, kColumns>& ColumnHeadings();

struct Row {
  // Each value as NumberToText writes it; a failed row has only z.
  std::array<std::string, kColumns> cells;
  // The message of the error that stopped the calculation; empty for a calculated row.
  std::string error;
  bool Failed() const { return !error.empty(); }
};

struct Sheet {
  std::int32_t category = 0;
  std::vector<Row> rows;
  bool AnyFailed() const;
};

// Sets the calculation state to the inputs and runs the calculation, as the calculate command
// of the window does; the row holds the texts the window would show.
Row CalculateRow(std::int32_t category, double w0, double shape, double z);

Sheet CalculateSheet(const Options& options);

// The letter of a roughness category (1 to 4).
char CategoryLetter(std::int32_t category);

}  // namespace sheet
