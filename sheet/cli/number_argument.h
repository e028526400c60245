// SPDX-License-Identifier: GPL-2.0-or-later
// A number given on the command line, read by the core's number text rules.
#pragma once

#include <string_view>

#include "sheet/cli/argument_error.h"

namespace sheet {

// Reads one number for `option` (a name such as "--w0", or one followed by ": " and the part of
// its value, which the error's option() leaves out) with the current decimal separator;
// `expected` ends the message. Raises ArgumentError for an empty text, a text that is no
// number and a value beyond the double range.
double ParseNumber(std::string_view text, std::string_view option, std::string_view expected);

}  // namespace sheet
