// SPDX-License-Identifier: GPL-2.0-or-later
// A clause of the core's table as the user's language cites it, in the notation of the codes:
// "clause 4.6.5 item 2" / "第4.6.5条第2款", "formula (8.1.1-2)" / "式（8.1.1-2）", "Table 8.2.1" /
// "表8.2.1". Every output writes its references through these functions.
#pragma once

#include <string>

#include "calc/clauses.h"

namespace sheet {

// The clause alone, inside a text about its own code: "clause 8.3.4", "第8.3.4条".
std::string ClauseText(calc::Clause clause);

// The code and the clause: "GB 55001-2021 clause 4.6.5 item 2", "GB 55001-2021 第4.6.5条第2款".
std::string ReferenceText(calc::Clause clause);

// The table of a clause that gives one, without its formula: "Table 8.6.1", "表8.6.1".
std::string TableText(calc::Clause clause);

}  // namespace sheet
