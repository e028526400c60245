// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs of a sheet and how they are read: the option table, and one reader from the inputs
// as named texts (the command line's, a project file's, the design window's fields) to the
// request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/input/argument_error.h"
#include "sheet/input/heights.h"
#include "sheet/model/inputs.h"
#include "sheet/model/program.h"
#include "sheet/output/write.h"

namespace sheet {

enum class Action { kSheet, kHelp, kVersion };

// The options of the command. The option of an output is OptionOf(output), so an output of the
// list Outputs() brings its option with it.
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
  kRoof,
  kSlope,
  kSign,
  kOpening,
  kOpeningAt,
  kOpeningFrom,
  kWindOn,
  kHill,
  kHillHeight,
  kHillSlope,
  kGamma,
  kZones,
  kBuildingHeight,
  kWidth,
  kDepth,
  kMemberArea,
  kFacadeNames,
  kDetail,
  kProject,
  kLocation,
  kDesigner,
  kChecker,
  kApprover,
  kReportDate,
  kW0Source,
  kCategoryReason,
  kInput,
  kHelp,
  kVersion,
  kOutputs = 100,  // the first output's option; the others follow in the order of Output
};

// The option that asks for `output`.
constexpr OptionId OptionOf(Output output) {
  return static_cast<OptionId>(static_cast<int>(OptionId::kOutputs) + static_cast<int>(output));
}

// Whether a project file holds an input, and how it writes its text.
enum class Held {
  kNo,         // no input of a building: an output, --detail, --input, --help, --version
  kCanonical,  // a number, a list of numbers or a word: "." as decimal point, ";" between items
  kAsTyped,    // a text kept as typed, which may hold "," or "." (the façades' names)
  kName,       // a text of the report kept as typed, a shorter one (kMaxProjectNameLength)
};

// Which block of the help lists an option.
enum class OptionGroup {
  kGeneral,
  kCode2012,  // "With --code 2012 only"
};

// One option of the command line. The parser, the help (and so the manual page) and the shell
// completion are made from the table of these, so an option added here reaches all three.
struct OptionRow {
  OptionId id;
  const char* name;      // long name, without "--"
  char shortName;        // 0 when the option has no short form
  const char* argument;  // the value's name in the help ("CATEGORY"), translated; nullptr for a
                         // flag
  std::string choices;   // words the value may be, blank-separated ("2001 2012"); "" for any
  bool completesFiles;   // the value is a file name
  OptionGroup group;
  // The help text, translated; a line break starts an indented line. Placeholders: {sep} the
  // decimal separator, {list} the height list separator, {max} the most rows.
  const char* help;
  // What the value must be, for messages, in the user's language and notation; nullptr for a
  // flag. The code matters to --shape only.
  std::string (*expected)(Code code);
  // Whether and how a project file holds the input (and so whether the design window may show
  // it).
  Held held = Held::kNo;
  // The heading the report's title block prints the input under (English, marked for
  // translation), and where; nullptr for an input printed elsewhere.
  const char* titleHeading = nullptr;
  TitlePlace titlePlace = TitlePlace::kTitleBlock;
  // The output the option asks for; its name, value and help come from its entry in Outputs().
  std::optional<Output> output = std::nullopt;
};
const std::vector<OptionRow>& OptionTable();

// The row of an option.
const OptionRow& RowOf(OptionId id);
// The help text of an option as the help prints it, placeholders filled, in the user's language.
std::string OptionHelp(const OptionRow& row);
// The row of an option by its long name without "--" ("w0"); nullptr for no option.
const OptionRow* RowNamed(std::string_view name);

// The command line as read: the sheet to calculate (inputs, 2012 inputs, heights) and what to
// do with it.
struct Options : SheetRequest {
  Action action = Action::kSheet;
  Format format = Format::kText;          // on standard output: text, CSV, Markdown or JSON
  std::optional<std::string> htmlPath;    // --html FILE; "-" is standard output
  std::optional<std::string> pdfPath;     // --pdf FILE; "-" is standard output
  std::optional<std::string> xlsxPath;    // --xlsx FILE, never standard output
  std::optional<std::string> docxPath;    // --docx FILE; "-" is standard output
  std::optional<std::string> inputPath;   // --input FILE
  std::optional<std::string> reportDate;  // --report-date, a real date YYYY-MM-DD
  std::optional<double> detailHeight;     // --detail Z, one of the heights
  std::string detailText;                 // Z as typed
};

// The inputs as named texts in the user's notation, in the order given: the options of the command
// line, the inputs of a project file, the fields of the design window. A flag is given with an
// empty text; --height may be given more than once, each a list of its own; of any other input
// the last text given counts.
struct NamedInputs {
  std::vector<std::pair<OptionId, std::string>> given;

  void Add(OptionId id, std::string text);
  bool Has(OptionId id) const;
  // The last text given for `id`.
  std::optional<std::string> Value(OptionId id) const;
};

// An input refused, and why.
struct InputFault {
  std::optional<OptionId> input;  // absent when no single input is at fault
  std::string reason;             // what is wrong, without the input's name before it
  std::string message;            // the whole message, for the command line
  // For a value read in the order given (category, w0, heights): its place in
  // NamedInputs::given. A reader of the command line tells such a fault before a bad option
  // given after it.
  std::optional<std::size_t> at;
};

// The request, or what keeps the inputs from being one.
struct ReadResult {
  std::optional<Options> request;
  std::vector<InputFault> faults;  // empty when there is a request
};

// Reads the inputs into the request of the sheet, in steps: first the values that do not depend
// on the code (category, w0, heights) in the order given, then the output, the code, the inputs
// of each code, --detail, the title block. Numbers are read with the number text rules and the
// current decimal separator. The faults hold the first fault met; the action is kSheet.
ReadResult ReadRequest(const NamedInputs& inputs);

// What is wrong with `text` as the value of option `id` on its own, in the words of
// the reason ReadRequest would give: not a number, out of range, an unknown
// word. nullopt when the value is fine alone (or the option takes any text, or none); what it
// means beside other options is ReadRequest's to say. The code matters to --shape and --w0.
std::optional<std::string> CheckValue(OptionId id, std::string_view text, Code code);

// The pieces of the command line, each usable on its own. All raise ArgumentError.
std::int32_t ParseCategory(std::string_view text);
// A shape coefficient of the 2001 code: a preset name or a number.
double ParseShape(std::string_view text);
// The preset names of a code, in the table's order, with "or" before the last: for messages.
std::string PresetNames(Code code);
// --facade-names: four names, separated by ",", each 1 to 40 characters and each once.
std::array<std::string, 4> ParseFacadeNames(std::string_view text);
// A façade named by the project's names or by its standard name (B1, D1, B2, D2).
calc::code2012::Facade ParseFacade(std::string_view text, const std::array<std::string, 4>& names,
                                   OptionId id);
// --member-area: a list of at most 8 different areas greater than 0, in m².
std::vector<double> ParseMemberAreas(std::string_view text, std::vector<std::string>* texts);
// --report-date: a date of the Gregorian calendar written YYYY-MM-DD (years 0001 to 9999).
std::string ParseReportDate(std::string_view text);

}  // namespace sheet
