// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/options.h"

#include <getopt.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "sheet/input/project_file.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

namespace sheet {

namespace {

std::string NameOf(OptionId id) {
  return std::string("--") + RowOf(id).name;
}

// getopt_long's value of an option: its short letter, or a number above every character.
int GetoptValue(const OptionRow& o) {
  return o.shortName != 0 ? o.shortName : 256 + static_cast<int>(o.id);
}

const OptionRow* RowOfValue(int value) {
  for (const OptionRow& o : OptionTable()) {
    if (GetoptValue(o) == value) return &o;
  }
  return nullptr;
}

// getopt_long's tables, made from the option table.
struct GetoptTables {
  std::vector<option> longOptions;
  std::string shortOptions = ":";  // the leading ":" reports a missing value as ':', silently
};

GetoptTables MakeGetoptTables() {
  GetoptTables t;
  for (const OptionRow& o : OptionTable()) {
    t.longOptions.push_back(
        {o.name, o.argument != nullptr ? required_argument : no_argument, nullptr, GetoptValue(o)});
    if (o.shortName != 0) {
      t.shortOptions += o.shortName;
      if (o.argument != nullptr) t.shortOptions += ':';
    }
  }
  t.longOptions.push_back({nullptr, 0, nullptr, 0});
  return t;
}

ArgumentError UnknownOption(int value, const char* given) {
  const OptionRow* entry = RowOfValue(value);
  if (entry != nullptr && entry->argument == nullptr) {
    return ArgumentError(
        Fill(_("{option} takes no value"), {{"option", std::string("--") + entry->name}}),
        std::string("--") + entry->name);
  }
  if (value != 0) {
    return ArgumentError(Fill(_("unknown option {option}"),
                              {{"option", Quoted(std::string("-") + static_cast<char>(value))}}));
  }
  std::string_view text = given;
  text = text.substr(0, text.find('='));
  return ArgumentError(Fill(_("unknown or ambiguous option {option}"), {{"option", Quoted(text)}}));
}

// The program name and the arguments as getopt_long wants them: writable, null-terminated, and
// its pointers free to be reordered.
class Argv {
 public:
  explicit Argv(const std::vector<std::string>& args) {
    storage_.reserve(args.size() + 1);
    storage_.emplace_back(kProgramName);
    storage_.insert(storage_.end(), args.begin(), args.end());
    for (std::string& s : storage_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  int Count() const { return static_cast<int>(storage_.size()); }
  char** Data() { return pointers_.data(); }

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

// The command line as given: what to do, the options in order up to --help or --version, and
// the bad option or argument that ended it early.
struct CommandLine {
  Action action = Action::kSheet;
  NamedInputs inputs;
  std::optional<ArgumentError> stop;
};

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  Argv argv(args);
  const GetoptTables tables = MakeGetoptTables();
  CommandLine line;
  opterr = 0;
  optind = 0;  // glibc: start a fresh scan
  int c;
  while (line.action == Action::kSheet && !line.stop &&
         (c = getopt_long(argv.Count(), argv.Data(), tables.shortOptions.c_str(),
                          tables.longOptions.data(), nullptr)) != -1) {
    if (c == ':') {
      const OptionRow* entry = RowOfValue(optopt);
      const OptionRow& row = entry != nullptr ? *entry : RowOf(OptionId::kHeight);
      line.stop = ArgumentError(
          Fill(_("{option} needs a value; expected {expected}"),
               {{"option", NameOf(row.id)},
                {"expected", row.expected != nullptr ? row.expected(Code::k2001) : ""}}),
          NameOf(row.id));
      continue;
    }
    const OptionRow* entry = c == '?' ? nullptr : RowOfValue(c);
    if (entry == nullptr) {
      line.stop = UnknownOption(optopt, argv.Data()[optind - 1]);
    } else if (entry->id == OptionId::kHelp) {
      line.action = Action::kHelp;
    } else if (entry->id == OptionId::kVersion) {
      line.action = Action::kVersion;
    } else {
      line.inputs.Add(entry->id, optarg != nullptr ? std::string(optarg) : std::string());
    }
  }
  if (line.action == Action::kSheet && !line.stop && optind < argv.Count()) {
    line.stop =
        ArgumentError(Fill(_("unexpected argument {argument}; heights are given with --height"),
                           {{"argument", Quoted(argv.Data()[optind])}}));
  }
  return line;
}

// The message of the reader's fault.
ArgumentError ErrorOf(const InputFault& fault) {
  const std::string option = fault.input ? NameOf(*fault.input) : std::string();
  return ArgumentError(fault.message, option, fault.reason);
}

// The inputs of the project file of --input under the ones of the command line: only the
// file's values the command line leaves are read, so an overridden one may be bad.
NamedInputs FileInputsUnder(const NamedInputs& line, const std::string& path) {
  ProjectInputs inputs;
  try {
    inputs = LoadProjectFile(path);
  } catch (const ProjectFileError& e) {
    throw ArgumentError(e.what(), NameOf(OptionId::kInput));
  }
  for (const OptionRow& row : OptionTable()) {
    if (line.Has(row.id)) inputs.Set(row.name, "");
  }
  if (line.Has(OptionId::kHeight)) inputs.heights.clear();
  return NamedInputsOf(inputs);
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& args) {
  CommandLine line = ReadCommandLine(args);
  const std::optional<std::string> path = line.inputs.Value(OptionId::kInput);
  const bool sheet = line.action == Action::kSheet && !line.stop;
  NamedInputs file;
  std::optional<ArgumentError> fileFault;
  if (sheet && path) {
    try {
      file = FileInputsUnder(line.inputs, *path);
    } catch (const ArgumentError& e) {
      fileFault = e;
    }
  }
  // A bad value the reader reads in the order given is told before what ended the command line
  // after it, and before a project file that cannot be read.
  if (!sheet || fileFault) {
    const ReadResult early = ReadRequest(line.inputs);
    if (!early.faults.empty() && early.faults.front().at) throw ErrorOf(early.faults.front());
  }
  if (line.stop) throw *line.stop;
  if (fileFault) throw *fileFault;
  Options options;
  options.action = line.action;
  if (line.action != Action::kSheet) return options;
  NamedInputs all = line.inputs;
  all.given.insert(all.given.end(), file.given.begin(), file.given.end());
  ReadResult read = ReadRequest(all);
  if (!read.faults.empty()) {
    const InputFault& fault = read.faults.front();
    // A value of the project file is named with the file.
    if (fault.input && file.Has(*fault.input)) {
      throw ArgumentError(
          Fill(_("{file}: {message}"), {{"file", Quoted(*path)}, {"message", fault.message}}),
          NameOf(*fault.input));
    }
    throw ErrorOf(fault);
  }
  if (path) read.request->inputPath = *path;
  return std::move(*read.request);
}

}  // namespace sheet
