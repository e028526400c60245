// SPDX-License-Identifier: GPL-2.0-or-later
// The whole command: arguments in, sheet or message out, exit status back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sheet/cli/options.h"
#include "sheet/output/report_html.h"

namespace sheet {

// Exit statuses of morvane-sheet.
inline constexpr int kExitOk = 0;         // every row calculated
inline constexpr int kExitRowFailed = 1;  // a row failed, or the sheet could not be written
inline constexpr int kExitBadArguments = 2;

// Runs the command on the arguments that follow the program name: the sheet, the help or the
// version goes to `out`, a message for a bad argument to `err`. Returns the exit status.
// Uses the calculation state and the current decimal separator.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What the report of `options` is written with: the program's version, --report-date or else
// ReportDate (a warning for the user in `dateWarning`, else empty), the row of --detail.
ReportInfo ReportInfoOf(const Options& options, std::string& dateWarning);

}  // namespace sheet
