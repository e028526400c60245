// SPDX-License-Identifier: GPL-2.0-or-later
// Bash completion for morvane-sheet, written from the command's own option table and the core's
// preset tables, so that every option added later is completed too.
#pragma once

#include <string>

namespace sheet {

// The completion script: a function _morvane_sheet bound to morvane-sheet with `complete -F`.
// It completes the long options (those with a value with "=" and no space), the values that are
// words (categories, codes, surfaces, internal pressures), the shape presets of the code given
// with --code (2001 when none is given), and file names for options that take a file.
// Needs the bash-completion package's helpers (_init_completion, _filedir).
std::string BashCompletionScript();

}  // namespace sheet
