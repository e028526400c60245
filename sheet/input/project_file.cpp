// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/input/project_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "sheet/input/reader.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Larger than any project; a bigger file is not one, and is not read whole.
constexpr std::size_t kMaxProjectFileBytes = 1024 * 1024;
// A pipe or device is read while each piece comes within kDataWait, and for kWholeWait at most.
constexpr std::chrono::milliseconds kDataWait{500};
constexpr std::chrono::milliseconds kWholeWait{5000};

// The rows of the options a project may hold, in the option table's order.
std::vector<const OptionRow*> ProjectRows() {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : OptionTable()) {
    if (row.held != Held::kNo) rows.push_back(&row);
  }
  return rows;
}

const OptionRow* ProjectRowNamed(std::string_view name) {
  const OptionRow* row = RowNamed(name);
  return row != nullptr && row->held != Held::kNo ? row : nullptr;
}

[[noreturn]] void Refuse(const std::string& message) {
  throw ProjectFileError(message);
}

// Line and column (from 1, in bytes) of a byte offset, for messages.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

void CheckUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeUtf8(text.substr(i), codePoint);
    if (length == 0) {
      const auto [line, column] = LineAndColumn(text, i);
      Refuse(Fill(_("not valid UTF-8 at line {line}, column {column}"),
                  {{"line", std::to_string(line)}, {"column", std::to_string(column)}}));
    }
    i += length;
  }
}

std::string TooLargeMessage() {
  return Fill(_("larger than {size} MiB; a project file is smaller"),
              {{"size", std::to_string(kMaxProjectFileBytes / (1024 * 1024))}});
}

// Refuses a document that is not a project of a version this program reads.
void CheckFormat(const json& document) {
  if (!document.is_object()) Refuse(_("not a Morvane project: not a JSON object"));
  const auto format = document.find("format");
  if (format == document.end()) {
    const auto program = document.find("program");
    if (program != document.end() && program->is_object() &&
        program->value("name", json()) == kProgramName) {
      Refuse(_("a morvane-sheet output (--json), not a Morvane project"));
    }
    Refuse(_("not a Morvane project: it has no \"format\""));
  }
  if (*format != kProjectFormat) {
    Refuse(Fill(_("not a Morvane project: its format is {format}, not {project}"),
                {{"format", Quoted(format->dump())}, {"project", kProjectFormat}}));
  }
  const auto version = document.find("schema_version");
  if (version == document.end() || !version->is_number_integer() || *version < 1) {
    Refuse(_("not a Morvane project: \"schema_version\" is missing or not a whole number from 1"));
  }
  if (*version > kProjectSchemaVersion) {
    Refuse(
        Fill(_("made by a newer version of Morvane (schema_version {version}; this version "
               "reads {supported}); open it with that version"),
             {{"version", version->dump()}, {"supported", std::to_string(kProjectSchemaVersion)}}));
  }
}

// An argument ends at a zero byte: the rest of the text would be dropped unseen.
void RefuseZeroByte(const std::string& text) {
  if (text.find('\0') != std::string::npos) {
    Refuse(Fill(_("the text {text} holds a zero byte (\\u0000)"), {{"text", Quoted(text)}}));
  }
}

// Characters of a valid UTF-8 text: the bytes that begin one.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A text longer than its field holds is refused rather than cut.
void RefuseTooLong(std::string_view option, const std::string& text) {
  const std::size_t max = MaxProjectTextLength(option);
  const std::size_t length = CharacterCount(text);
  if (length > max) {
    Refuse(Fill(_("the input {name} is {length} characters long; it may be at most {max}"),
                {{"name", Quoted(option)},
                 {"length", std::to_string(length)},
                 {"max", std::to_string(max)}}));
  }
}

ProjectInputs InputsOf(const json& document) {
  ProjectInputs inputs;
  if (const auto values = document.find("inputs"); values != document.end()) {
    if (!values->is_object()) Refuse(_("\"inputs\" is not a JSON object"));
    for (const auto& [name, value] : values->items()) {
      const OptionRow* row = ProjectRowNamed(name);
      if (row == nullptr) Refuse(Fill(_("unknown input {name}"), {{"name", Quoted(name)}}));
      if (!value.is_string()) {
        Refuse(Fill(_("the input {name} is not a text"), {{"name", Quoted(name)}}));
      }
      const std::string& text = value.get_ref<const std::string&>();
      RefuseZeroByte(text);
      RefuseTooLong(name, text);
      if (row->argument == nullptr && text != "true") {
        Refuse(Fill(_("the input {name} is a switch; its text is \"true\" or it is left out"),
                    {{"name", Quoted(name)}}));
      }
      inputs.Set(name, text);
    }
  }
  if (const auto heights = document.find("heights"); heights != document.end()) {
    const bool texts =
        heights->is_array() &&
        std::all_of(heights->begin(), heights->end(), [](const json& h) { return h.is_string(); });
    if (!texts) Refuse(_("\"heights\" is not a list of texts"));
    for (const json& h : *heights) {
      inputs.heights.push_back(h.get<std::string>());
      RefuseZeroByte(inputs.heights.back());
      RefuseTooLong("height", inputs.heights.back());
    }
  }
  return inputs;
}

// Each character of `text` mapped: `from` to `to`, and `alsoFrom` (if not 0) to `alsoTo`.
std::string Replaced(std::string_view text, char from, char to, char alsoFrom, char alsoTo) {
  std::string result(text);
  for (char& c : result) {
    if (c == from) {
      c = to;
    } else if (alsoFrom != 0 && c == alsoFrom) {
      c = alsoTo;
    }
  }
  return result;
}

}  // namespace

bool ProjectHolds(OptionId id) {
  return id == OptionId::kHeight || RowOf(id).held != Held::kNo;
}

std::size_t MaxProjectTextLength(std::string_view option) {
  const OptionRow* row = RowNamed(option);
  return row != nullptr && row->held == Held::kName ? kMaxProjectNameLength
                                                    : kMaxProjectValueLength;
}

std::optional<std::string> ProjectInputs::Get(std::string_view option) const {
  for (const auto& [name, text] : values) {
    if (name == option) return text;
  }
  return std::nullopt;
}

void ProjectInputs::Set(std::string_view option, std::string text) {
  const auto at = std::find_if(values.begin(), values.end(),
                               [option](const auto& value) { return value.first == option; });
  if (text.empty()) {
    if (at != values.end()) values.erase(at);
  } else if (at != values.end()) {
    at->second = std::move(text);
  } else {
    values.emplace_back(std::string(option), std::move(text));
  }
}

bool ProjectInputs::operator==(const ProjectInputs& other) const {
  if (heights != other.heights || values.size() != other.values.size()) return false;
  for (const auto& [name, text] : values) {
    if (other.Get(name) != text) return false;
  }
  return true;
}

std::string WriteProjectFile(const ProjectInputs& inputs) {
  for (const auto& value : inputs.values) {
    if (ProjectRowNamed(value.first) == nullptr) {
      throw std::logic_error("a project input that no project may hold: " + value.first);
    }
  }
  // A text no file may hold is not written: the file could not be opened again.
  for (const auto& [name, text] : inputs.values) RefuseTooLong(name, text);
  for (const std::string& heights : inputs.heights) RefuseTooLong("height", heights);
  ordered_json document;
  document["format"] = kProjectFormat;
  document["schema_version"] = kProjectSchemaVersion;
  ordered_json values = ordered_json::object();
  for (const OptionRow* row : ProjectRows()) {
    if (const auto text = inputs.Get(row->name)) values[row->name] = *text;
  }
  document["inputs"] = values;
  document["heights"] = inputs.heights;
  try {
    return document.dump(2) + "\n";
  } catch (const json::type_error&) {
    Refuse(_("an input is not valid UTF-8"));
  }
}

ProjectInputs ReadProjectFile(std::string_view text) {
  if (text.size() > kMaxProjectFileBytes) Refuse(TooLargeMessage());
  CheckUtf8(text);
  // A key given twice would have one of its values dropped unseen. The nesting is limited
  // while the text is parsed: a deeper document is no project, and would take every function
  // that walks it recursively (its text for a message) deeper than the stack goes.
  struct TooDeep {};
  std::vector<std::set<std::string>> keys;
  std::optional<std::string> twice;
  auto check = [&keys, &twice](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) {
      if (depth >= kMaxProjectFileDepth) throw TooDeep{};
    }
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end) keys.pop_back();
    if (event == json::parse_event_t::key &&
        !keys.back().insert(parsed.get<std::string>()).second && !twice) {
      twice = parsed.get<std::string>();
    }
    return true;
  };
  json document;
  try {
    document = json::parse(text, check);
  } catch (const json::parse_error& e) {
    // The byte of the error is counted from 1.
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    Refuse(Fill(_("not a Morvane project: not JSON (error at line {line}, column {column})"),
                {{"line", std::to_string(line)}, {"column", std::to_string(column)}}));
  } catch (const json::out_of_range&) {
    Refuse(_("not a Morvane project: it holds a number beyond the range of numbers"));
  } catch (const json::exception&) {
    Refuse(_("not a Morvane project: not JSON"));
  } catch (const TooDeep&) {
    Refuse(Fill(_("not a Morvane project: nested deeper than {depth} levels"),
                {{"depth", std::to_string(kMaxProjectFileDepth)}}));
  }
  if (twice) Refuse(Fill(_("the key {key} is given twice"), {{"key", Quoted(*twice)}}));
  CheckFormat(document);
  return InputsOf(document);
}

ProjectInputs LoadProjectFile(const std::string& path) {
  auto fail = [&path](const std::string& message) -> ProjectFileError {
    return ProjectFileError(
        Fill(_("{file}: {message}"), {{"file", Quoted(path)}, {"message", message}}));
  };
  auto cannotRead = [&path](int error) {
    return ProjectFileError(Fill(_("cannot read {file}: {reason}"),
                                 {{"file", Quoted(path)}, {"reason", std::strerror(error)}}));
  };
  // Without waiting: opening a named pipe waits for a writer, for ever if none comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat status {};
    if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
      throw fail(_("a socket, not a file"));
    }
    throw cannotRead(error);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw cannotRead(errno);
  if (S_ISDIR(status.st_mode)) throw cannotRead(EISDIR);
  const bool regular = S_ISREG(status.st_mode);
  if (regular && static_cast<std::size_t>(status.st_size) > kMaxProjectFileBytes) {
    throw fail(TooLargeMessage());
  }
  // A pipe or a device tells no size: read one byte past the limit at most, and only while
  // it gives data within a moment (a pipe without a writer, a terminal nobody types in).
  const auto deadline = std::chrono::steady_clock::now() + kWholeWait;
  std::string text;
  char buffer[65536];
  while (text.size() <= kMaxProjectFileBytes) {
    if (!regular) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        throw fail(Fill(_("not read whole within {seconds} seconds"),
                        {{"seconds", std::to_string(kWholeWait.count() / 1000)}}));
      }
      struct pollfd ready {
        fd, POLLIN, 0
      };
      const int waited = ::poll(&ready, 1, static_cast<int>(std::min(left, kDataWait).count()));
      if (waited < 0 && errno != EINTR) throw cannotRead(errno);
      if (waited == 0 && left > kDataWait) {
        throw fail(_("nothing came to read within half a second"));
      }
      if (waited <= 0) continue;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw cannotRead(errno);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  try {
    return ReadProjectFile(text);
  } catch (const ProjectFileError& e) {
    throw fail(e.what());
  }
}

NamedInputs NamedInputsOf(const ProjectInputs& inputs, char decimalSeparator) {
  NamedInputs named;
  for (const OptionRow* row : ProjectRows()) {
    const auto text = inputs.Get(row->name);
    if (!text) continue;
    if (row->argument == nullptr) {
      if (*text == "true") named.Add(row->id, "");
      continue;
    }
    const bool asTyped = row->held != Held::kCanonical;
    named.Add(row->id, asTyped ? *text : LocalText(*text, decimalSeparator));
  }
  for (const std::string& heights : inputs.heights) {
    named.Add(OptionId::kHeight, LocalText(heights, decimalSeparator));
  }
  return named;
}

// The canonical notation: "." as decimal point, ";" between list items. Under a "." separator
// the typed "," separates list items; under a "," separator ";" does already.
std::string CanonicalText(std::string_view typed, char decimalSeparator) {
  if (decimalSeparator == ',') return Replaced(typed, ',', '.', 0, 0);
  return Replaced(typed, decimalSeparator, '.', ',', ';');
}

// The reverse: a "," in a canonical text is a list separator, so it stays one under ",".
std::string LocalText(std::string_view canonical, char decimalSeparator) {
  if (decimalSeparator == ',') return Replaced(canonical, '.', ',', ',', ';');
  return Replaced(canonical, '.', decimalSeparator, 0, 0);
}

}  // namespace sheet
