// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of morvane-sheet: what it asks for and how it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/wind_load_2012.h"
#include "sheet/heights.h"
#include "sheet/inputs.h"

namespace sheet {

inline constexpr const char* kProgramName = "morvane-sheet";

enum class Format { kText, kCsv, kMarkdown, kJson };

enum class Action { kSheet, kHelp, kVersion };

// The options of the command, in the order of the help.
enum class OptionId {
  kCategory,
  kW0,
  kShape,
  kHeight,
  kCode,
  kHeightToDepth,
  kArea,
  kSurface,
  kInternal,
  kTerrain,
  kCurtainWall,
  kCsv,
  kMarkdown,
  kJson,
  kHtml,
  kDetail,
  kHelp,
  kVersion,
};

// One option of the command line. The parser, the help and the shell completion are made from
// the table of these, so an option added here reaches all three.
struct OptionSpec {
  OptionId id;
  const char* name;      // long name, without "--"
  char shortName;        // 0 when the option has no short form
  const char* argument;  // the value's name in the help ("CATEGORY"); nullptr for a flag
  const char* choices;   // words the value may be, blank-separated ("2001 2012"); "" for any
  bool completesFiles;   // the value is a file name
};
const std::vector<OptionSpec>& OptionTable();

// The 2012 calculation's own options, read and checked.
struct Options2012 {
  calc::code2012::Surface surface = calc::code2012::Surface::kWall;
  bool hasArea = false;
  double area = 0.0;
  calc::code2012::InternalPressure internal = calc::code2012::InternalPressure::kClosed;
  double givenInternal = 0.0;
  double terrain = 1.0;
  std::optional<double> heightToDepth;
};

struct Options {
  Action action = Action::kSheet;
  Format format = Format::kText;
  Inputs inputs;
  Options2012 code2012;
  std::vector<double> heights;
  std::optional<std::string> htmlPath;  // --html FILE; "-" is standard output
  std::optional<double> detailHeight;   // --detail Z, one of the heights
  std::string detailText;               // Z as typed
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
// A shape coefficient of the 2001 code: a preset name or a number.
double ParseShape(std::string_view text);
// Reads one number for `option` (a name such as "--w0"); `expected` ends the message.
double ParseNumber(std::string_view text, std::string_view option, std::string_view expected);

// `example` with its "." replaced by the current decimal separator ("0.4" becomes "0,4").
std::string LocalNumber(std::string_view example);
// The preset names of a code, in the table's order, with "or" before the last: for messages.
std::string PresetNames(Code code);

}  // namespace sheet
