// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/run.h"

#include <string_view>

#include "calc/number_text.h"
#include "sheet/format.h"
#include "sheet/options.h"
#include "sheet/sheet.h"

#ifndef MORVANE_VERSION
#define MORVANE_VERSION "unknown"
#endif

namespace sheet {

namespace {

// The help, with {sep} for the decimal separator, {list} for the list separator, {lists} for
// the words naming the list separators and {max} for the row cap.
const char kHelp[] =
    R"(Usage: morvane-sheet -c CATEGORY -w W0 -s SHAPE -z HEIGHTS [--csv | --markdown]
Print a calculation sheet of the characteristic wind load on a building
envelope, wk = βgz·μz·μs·w0, with every intermediate value, one row per height.

Options:
  -c, --category=CATEGORY  ground roughness category: A, B, C or D (any case)
  -w, --w0=NUMBER          basic wind pressure w0 in kN/m²
  -s, --shape=SHAPE        shape coefficient μs: wall (1{sep}2), corner (2{sep}0),
                           roof (2{sep}2), projecting (2{sep}0) or a number
  -z, --height=HEIGHTS     heights z in m: one height (50), a list (10{list}20{list}30)
                           or a range START:STOP:STEP (10:100:10, STOP
                           included); may be repeated; at most {max} rows
      --csv                comma-separated values (RFC 4180, CRLF line ends)
      --markdown           a Markdown table
  -h, --help               show this help and exit
  -V, --version            show the version and exit

The default output is a table aligned for the terminal. Its columns are z (m),
the height variation coefficient μz, the fluctuation coefficient μf, the gust
coefficient βgz, μs, w0 (kN/m²), the load before rounding and the load wk
rounded to 0{sep}001 (kN/m²). A row whose calculation fails shows the error in
place of its values.

Numbers are written with the decimal separator of the locale, here "{sep}", and
may carry an exponent (1E3). Heights in a list are separated by {lists}.

Exit status:
  0  every row was calculated
  1  a row failed, or the output could not be written
  2  a bad argument

Example:
  morvane-sheet --category C --w0 0{sep}4 --shape wall --height 10:100:10
)";

void ReplaceAll(std::string& text, std::string_view token, const std::string& by) {
  for (std::size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + by.size())) {
    text.replace(at, token.size(), by);
  }
}

}  // namespace

std::string HelpText() {
  const std::string lists = HeightListSeparators();
  std::string text = kHelp;
  ReplaceAll(text, "{sep}", std::string(1, calc::DecimalSeparator()));
  ReplaceAll(text, "{list}", std::string(1, lists.front()));
  ReplaceAll(text, "{lists}",
             lists.size() > 1 ? "\",\" or \";\"" : "\";\" (\",\" is the decimal separator)");
  ReplaceAll(text, "{max}", std::to_string(kMaxRows));
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + MORVANE_VERSION + "\n";
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const ArgumentError& e) {
    err << kProgramName << ": " << e.what() << "\n"
        << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitBadArguments;
  }

  switch (options.action) {
    case Action::kHelp:
      out << HelpText();
      break;
    case Action::kVersion:
      out << VersionText();
      break;
    case Action::kSheet: {
      const Sheet sheet = CalculateSheet(options);
      Write(out, sheet, options.format);
      out.flush();
      if (!out) {
        err << kProgramName << ": the sheet could not be written\n";
        return kExitRowFailed;
      }
      return sheet.AnyFailed() ? kExitRowFailed : kExitOk;
    }
  }
  out.flush();
  if (!out) return kExitRowFailed;
  return kExitOk;
}

}  // namespace sheet
