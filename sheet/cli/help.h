// SPDX-License-Identifier: GPL-2.0-or-later
// The help and the version of morvane-sheet.
#pragma once

#include <string>

#include "sheet/cli/options.h"

namespace sheet {

// The help, in the user's language, with the current decimal separator in its numbers and the
// preset names and values of both codes taken from the core's tables.
std::string HelpText();
std::string VersionText();

}  // namespace sheet
