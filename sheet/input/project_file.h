// SPDX-License-Identifier: GPL-2.0-or-later
// A project file (.morvane): every input of a building as canonical text. The design window
// saves and opens it; morvane-sheet --input reads it and computes the same sheet.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "sheet/input/reader.h"

namespace sheet {

// The "format" of a project file, distinct from the "morvane-sheet" documents of --json.
inline constexpr const char* kProjectFormat = "morvane-project";
// The layout this version writes, and the newest it reads. Version 2 names the opening's place
// by its façade; a version-1 file's wall word ("windward") is refused with the same message
// as on the command line, and the rest of such a file reads as before.
inline constexpr int kProjectSchemaVersion = 2;

// The longest text an input of a project may hold, in characters: a name of the report's title
// block (project, location, designer, ...) and any other input or height list. A longer text
// is refused when a file is read, never cut.
inline constexpr std::size_t kMaxProjectNameLength = 1000;
inline constexpr std::size_t kMaxProjectValueLength = 10000;
// The deepest a project file's JSON may nest; a project nests three levels.
inline constexpr int kMaxProjectFileDepth = 64;

// Whether a project holds the input `id`: an input of the option table's rows that say so, or
// the heights (a list of their own).
bool ProjectHolds(OptionId id);

// The longest text the input `option` ("project", "w0", "height") may hold.
std::size_t MaxProjectTextLength(std::string_view option);

// The inputs of a project. Each is keyed by the long option of morvane-sheet it stands for
// ("category", "w0", "curtain-wall", "project"), without "--", and holds its text in canonical
// notation: "." as decimal point whatever the locale, ";" between the items of a height list.
// A flag that is on holds "true"; an input not given is absent. Only the options that describe
// the building and its report may appear (no output format, no --help).
struct ProjectInputs {
  std::vector<std::pair<std::string, std::string>> values;  // option name → canonical text
  std::vector<std::string> heights;                         // each one --height value

  // The text of an input, if given.
  std::optional<std::string> Get(std::string_view option) const;
  // Sets an input; an empty text removes it.
  void Set(std::string_view option, std::string text);
  bool operator==(const ProjectInputs& other) const;
};

// A project file that cannot be read: unreadable, not JSON, of another format, of a newer
// schema_version, or with an input of the wrong kind. The message is in the user's language
// and says which.
class ProjectFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's text: a JSON object {"format", "schema_version", "inputs": {...}, "heights": [...]},
// UTF-8, keys in the option table's order, ending with a newline. Raises ProjectFileError for a
// text that is not UTF-8 or longer than its input may hold (MaxProjectTextLength), and
// std::logic_error for an input no project may hold.
std::string WriteProjectFile(const ProjectInputs& inputs);
// Reads a file's text. Raises ProjectFileError.
ProjectInputs ReadProjectFile(std::string_view text);
// Reads the file at `path` (whole). A named pipe, a terminal or another device is read only while
// it gives data within half a second; a socket is refused. Raises ProjectFileError, naming the
// file.
ProjectInputs LoadProjectFile(const std::string& path);

// The inputs the project stands for, for ReadRequest: numbers and height lists written in the
// notation of `decimalSeparator`, texts of the project block as they are.
NamedInputs NamedInputsOf(const ProjectInputs& inputs,
                          char decimalSeparator = calc::DecimalSeparator());

// A number or height list as typed with `decimalSeparator`, in canonical notation.
std::string CanonicalText(std::string_view typed, char decimalSeparator = calc::DecimalSeparator());
// A canonical text in the notation of `decimalSeparator`, for a field.
std::string LocalText(std::string_view canonical, char decimalSeparator = calc::DecimalSeparator());

}  // namespace sheet
