// SPDX-License-Identifier: GPL-2.0-or-later
// The design basis (设计依据): the codes a sheet's calculation used, each with its number, titles
// and edition. The list of codes is here and nowhere else.
#pragma once

#include <vector>

#include "sheet/model/inputs.h"

namespace sheet {

struct CodeDocument {
  const char* number;  // "GB 50009-2012"
  // The English title, marked for translation; the catalogue gives the code's own Chinese
  // title, so that a Chinese report prints the title the code bears.
  const char* title;
  const char* chineseTitle;  // the title the code bears: "建筑结构荷载规范"
  const char* edition;       // the year of the edition in use: "2012"
  bool superseded;           // withdrawn: kept for checking old calculations
};

// The codes `inputs` are calculated by, in the order a report lists them: GB 50009-2001 (2006
// edition, superseded) by --code 2001; else GB 50009-2012, GB 55001-2021 (its minimums and
// γ), GB 50068-2018 (γw) and, with --curtain-wall, JGJ 102-2003.
std::vector<CodeDocument> DesignBasis(const Inputs& inputs);

}  // namespace sheet
