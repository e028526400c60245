// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of morvane-sheet: getopt's run over the option table into the named inputs,
// and the project file of --input under them.
#pragma once

#include <string>
#include <vector>

#include "sheet/input/reader.h"

namespace sheet {

// Reads the arguments that follow the program name. Numbers are read with the number text rules
// and the current decimal separator. --input FILE reads a project file first: the options on the
// command line override its inputs, and a --height there replaces all of its heights. Raises
// ArgumentError for any bad argument; a bad file or a bad value of the file is one, its message
// beginning with the file's name.
Options ParseArguments(const std::vector<std::string>& args);

}  // namespace sheet
