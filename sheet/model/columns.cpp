// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/columns.h"

#include "sheet/text/i18n.h"

namespace sheet {

std::string Column::Heading() const {
  return _(heading);
}

namespace columns {

using R = DisplayRule;
// clang-format off
//                   key             heading                        CSV heading             unit     display       numeric value
const Column kZ          {"z",            N_("z (m)"),                   "z (m)",                "m",     R::kAsTyped, true,  &RowValues::z};
const Column kZc         {"z_c",          N_("zc (m)"),                  "zc (m)",               "m",     R::kAsTyped, true,  &RowValues::zc};
const Column kEta        {"eta",          N_("η"),                       "η",                    "",      R::kAtMost4, true,  &RowValues::eta};
const Column kMuZ        {"mu_z",         N_("μz"),                      "μz",                   "",      R::kFixed4,  true,  &RowValues::muz};
const Column kMuF        {"mu_f",         N_("μf"),                      "μf",                   "",      R::kFixed4,  true,  &RowValues::muf};
const Column kBetaGz     {"beta_gz",      N_("βgz"),                     "βgz",                  "",      R::kFixed4,  true,  &RowValues::betagz};
const Column kBetaGzRule {"beta_gz_rule", N_("βgz by"),                  "βgz by",               "",      R::kAsTyped, false, &RowValues::betagzRule};
const Column kMuS        {"mu_s",         N_("μs"),                      "μs",                   "",      R::kAsTyped, true,  &RowValues::mus};
const Column kMuSl       {"mu_sl",        N_("μsl"),                     "μsl",                  "",      R::kAtMost4, true,  &RowValues::musl};
const Column kMuSlArea   {"mu_sl_area",   N_("μsl(A)"),                  "μsl(A)",               "",      R::kFixed4,  true,  &RowValues::muslArea};
const Column kMuSi       {"mu_si",        N_("μsi"),                     "μsi",                  "",      R::kAsTyped, true,  &RowValues::musi};
const Column kMuNet      {"mu_net",       N_("μsl−μsi"),                 "μsl−μsi",              "",      R::kFixed4,  true,  &RowValues::net};
const Column kW0         {"w0",           N_("w0 (kN/m²)"),              "w0 (kN/m²)",           "kN/m²", R::kAsTyped, true,  &RowValues::w0};
const Column kW0Used     {"w0_used",      N_("w0 used (kN/m²)"),         "w0 used (kN/m²)",      "kN/m²", R::kAsTyped, true,  &RowValues::w0Used};
const Column kWkUnrounded{"wk_unrounded", N_("wk unrounded (kN/m²)"),    "wk unrounded (kN/m²)", "kN/m²", R::kFixed4,  true,  &RowValues::wkUnrounded};
const Column kWk         {"wk",           N_("wk (kN/m²)"),              "wk (kN/m²)",           "kN/m²", R::kFixed3,  true,  &RowValues::wk};
const Column kWd         {"wd",           N_("wd (kN/m²)"),              "wd (kN/m²)",           "kN/m²", R::kFixed3,  true,  &RowValues::wd};
// clang-format on

}  // namespace columns

const std::vector<const Column*>& ColumnsOf(Code code) {
  using namespace columns;
  static const std::vector<const Column*> k2001 = {&kZ,   &kMuZ, &kMuF,         &kBetaGz,
                                                   &kMuS, &kW0,  &kWkUnrounded, &kWk};
  static const std::vector<const Column*> k2012 = {
      &kZ,        &kZc,   &kEta,   &kMuZ,    &kBetaGz,      &kBetaGzRule, &kMuSl,
      &kMuSlArea, &kMuSi, &kMuNet, &kW0Used, &kWkUnrounded, &kWk,         &kWd};
  return code == Code::k2012 ? k2012 : k2001;
}

std::vector<Quantity> CellsOf(const Row& row, const std::vector<const Column*>& columns) {
  std::vector<Quantity> cells;
  for (const Column* column : columns) {
    cells.push_back(column->Of(row));
    if (row.Failed()) break;
  }
  return cells;
}

}  // namespace sheet
