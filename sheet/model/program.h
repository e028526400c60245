// SPDX-License-Identifier: GPL-2.0-or-later
// The program's name and version as every output names them.
#pragma once

#include <string>

namespace sheet {

inline constexpr const char* kProgramName = "morvane-sheet";

// The program's version, e.g. "1.0".
std::string ProgramVersion();

}  // namespace sheet
