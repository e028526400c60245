// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of morvane-sheet: what it asks for and how it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

inline constexpr const char* kProgramName = "morvane-sheet";

// The most rows one sheet may have, over all --height values together.
inline constexpr std::size_t kMaxRows = 10000;

enum class Format { kText, kCsv, kMarkdown };

enum class Action { kSheet, kHelp, kVersion };

struct Options {
  Action action = Action::kSheet;
  Format format = Format::kText;
  std::int32_t category = 0;  // 1 = A, 2 = B, 3 = C, 4 = D
  double w0 = 0.0;            // kN/m²
  double shape = 0.0;         // μs
  std::vector<double> heights;
};

// A bad command line. The message names the argument and what was expected; it carries no
// program name and no trailing newline.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments that follow the program name. Numbers are read with the number text rules
// and the current decimal separator. Raises ArgumentError for any bad argument.
Options ParseArguments(const std::vector<std::string>& args);

// The pieces of the command line, each usable on its own. All raise ArgumentError.
std::int32_t ParseCategory(std::string_view text);
double ParseShape(std::string_view text);
// Reads one number for `option` (a name such as "--w0"); `expected` ends the message.
double ParseNumber(std::string_view text, std::string_view option, std::string_view expected);
// Appends the heights of one --height value: items separated by ";" (and by "," unless "," is
// the decimal separator), each a number or a range START:STOP:STEP with STOP included.
void AppendHeights(std::string_view text, std::vector<double>& heights);

// The item separators of a height list under the current decimal separator, e.g. ",;" or ";".
std::string HeightListSeparators();
// What --height expects, for messages.
std::string ExpectedHeights();
// `example` with its "." replaced by the current decimal separator ("0.4" becomes "0,4").
std::string LocalNumber(std::string_view example);

}  // namespace sheet
