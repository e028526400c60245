// SPDX-License-Identifier: GPL-2.0-or-later
// A number given on the command line, read by the core's number text rules.
#pragma once

#include <string_view>

#include "sheet/input/argument_error.h"

namespace sheet {

// Reads one number for `option` ("--w0") with the current decimal separator; `expected` ends the
// message. Raises ArgumentError for an empty text, a text that is no number and a value beyond
// the double range.
double ParseNumber(std::string_view text, std::string_view option, std::string_view expected);
// The same for a part of the value of `option`, named by `part` ("START of the range '1:x:2'"),
// which the reason begins with.
double ParseNumberPart(std::string_view text, std::string_view option, std::string_view part,
                       std::string_view expected);

}  // namespace sheet
