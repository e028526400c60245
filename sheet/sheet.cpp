// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/sheet.h"

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"

namespace sheet {

const std::array<std::string, kColumns>& ColumnHeadings() {
  static const std::array<std::string, kColumns> headings = {
      "z (m)", "μz", "μf", "βgz", "μs", "w0 (kN/m²)", "wk unrounded (kN/m²)", "wk (kN/m²)",
  };
  return headings;
}

bool Sheet::AnyFailed() const {
  for (const Row& row : rows) {
    if (row.Failed()) return true;
  }
  return false;
}

char CategoryLetter(std::int32_t category) {
  return category >= 1 && category <= 4 ? static_cast<char>('A' + category - 1) : '?';
}

Row CalculateRow(std::int32_t category, double w0, double shape, double z) {
  calc::RoughnessCategory = category;
  calc::BasicPressure = w0;
  calc::ShapeCoefficient = shape;
  calc::CalcHeight = z;

  Row row;
  row.cells[0] = calc::NumberToText(calc::CalcHeight);
  try {
    calc::CalculateWindLoad();
    row.cells[1] = calc::NumberToText(calc::HeightCoefficient);
    row.cells[2] = calc::NumberToText(calc::FluctuationCoefficient);
    row.cells[3] = calc::NumberToText(calc::GustCoefficient);
    row.cells[4] = calc::NumberToText(calc::ShapeCoefficient);
    row.cells[5] = calc::NumberToText(calc::BasicPressure);
    row.cells[6] = calc::NumberToText(calc::LastUnroundedWindLoad());
    row.cells[7] = calc::NumberToText(calc::WindLoad);
  } catch (const calc::Exception& e) {
    // As after any error shown by the window: the next calculation starts from a clean unit.
    calc::fpu::InitEnvironment();
    row.error = e.Message();
  }
  return row;
}

Sheet CalculateSheet(const Options& options) {
  Sheet sheet;
  sheet.category = options.category;
  sheet.rows.reserve(options.heights.size());
  for (double z : options.heights) {
    sheet.rows.push_back(CalculateRow(options.category, options.w0, options.shape, z));
  }
  return sheet;
}

}  // namespace sheet
