// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/options.h"

#include <getopt.h>

#include <cctype>
#include <optional>

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "sheet/quote.h"

namespace sheet {

namespace {

// getopt_long values of the options that have no short form.
enum : int { kOptCsv = 256, kOptMarkdown };

const option kLongOptions[] = {
    {"category", required_argument, nullptr, 'c'},
    {"w0", required_argument, nullptr, 'w'},
    {"shape", required_argument, nullptr, 's'},
    {"height", required_argument, nullptr, 'z'},
    {"csv", no_argument, nullptr, kOptCsv},
    {"markdown", no_argument, nullptr, kOptMarkdown},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// The leading ":" makes getopt_long report a missing value as ':' and print nothing itself.
const char kShortOptions[] = ":c:w:s:z:hV";

const char* const kShapeNames[] = {"wall", "corner", "roof", "projecting"};

std::string ExpectedCategory() {
  return "A, B, C or D";
}
std::string ExpectedW0() {
  return "the basic wind pressure w0 in kN/m², a number such as " + LocalNumber("0.4");
}
std::string ExpectedShape() {
  return "wall, corner, roof, projecting or a number such as " + LocalNumber("1.2");
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The long name of an option by its getopt value, for messages.
std::string NameOf(int value) {
  for (const option& o : kLongOptions) {
    if (o.name != nullptr && o.val == value) return std::string("--") + o.name;
  }
  return std::string("-") + static_cast<char>(value);
}

std::string ExpectedFor(int value) {
  switch (value) {
    case 'c':
      return ExpectedCategory();
    case 'w':
      return ExpectedW0();
    case 's':
      return ExpectedShape();
    default:
      return ExpectedHeights();
  }
}

// The core's message for a text that is no number, with the text quoted for a terminal: the core
// inserts it byte for byte, control bytes and all.
std::string NotANumberMessage(const calc::EConvertError& e, std::string_view text) {
  const std::string raw = "'" + std::string(text) + "'";
  const std::string& message = e.Message();
  if (message.compare(0, raw.size(), raw) == 0) return Quoted(text) + message.substr(raw.size());
  return message;
}

}  // namespace

std::string LocalNumber(std::string_view example) {
  std::string text(example);
  for (char& ch : text) {
    if (ch == '.') ch = calc::DecimalSeparator();
  }
  return text;
}

std::string ExpectedHeights() {
  const char list = HeightListSeparators().front();
  return std::string("a height in m such as 50, a list such as 10") + list + "20" + list +
         "30 or a range START:STOP:STEP such as 10:100:10";
}

std::string HeightListSeparators() {
  return calc::DecimalSeparator() == ',' ? ";" : ",;";
}

double ParseNumber(std::string_view text, std::string_view option, std::string_view expected) {
  const std::string tail = "; expected " + std::string(expected);
  if (text.empty()) throw ArgumentError(std::string(option) + " is empty" + tail);
  double value = 0.0;
  try {
    calc::StoreNumber(value, calc::TextToNumber(text));
  } catch (const calc::EConvertError& e) {
    throw ArgumentError(std::string(option) + ": " + NotANumberMessage(e, text) + tail);
  } catch (const calc::EOverflow& e) {
    throw ArgumentError(std::string(option) + ": " + Quoted(text) +
                        " is beyond the range of a double (" + e.Message() + ")" + tail);
  }
  return value;
}

std::int32_t ParseCategory(std::string_view text) {
  if (text.empty()) throw ArgumentError("--category is empty; expected " + ExpectedCategory());
  if (text.size() == 1) {
    const int letter = std::toupper(static_cast<unsigned char>(text[0]));
    if (letter >= 'A' && letter <= 'D') return calc::CategoryForIndex(letter - 'A');
  }
  throw ArgumentError("--category: unknown ground roughness category " + Quoted(text) +
                      "; expected " + ExpectedCategory());
}

double ParseShape(std::string_view text) {
  for (int index = 0; index < 4; ++index) {
    if (EqualsIgnoringCase(text, kShapeNames[index])) {
      double preset = 0.0;
      calc::ShapePresetForIndex(index, preset);
      return preset;
    }
  }
  // Anything that starts like a word is taken for a misspelt preset rather than a bad number.
  const bool word = !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
                    text[0] != 'e' && text[0] != 'E';
  if (word) {
    throw ArgumentError("--shape: unknown shape preset " + Quoted(text) + "; expected " +
                        ExpectedShape());
  }
  return ParseNumber(text, "--shape", ExpectedShape());
}

Options ParseArguments(const std::vector<std::string>& args) {
  // getopt_long wants a writable, null-terminated argv and may reorder its pointers.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.emplace_back(kProgramName);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  Options options;
  std::optional<std::int32_t> category;
  std::optional<double> w0;
  std::optional<double> shape;
  bool anyHeight = false;
  bool csv = false;
  bool markdown = false;

  opterr = 0;
  optind = 0;  // glibc: start a fresh scan
  int c;
  while ((c = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1) {
    switch (c) {
      case 'c':
        category = ParseCategory(optarg);
        break;
      case 'w':
        w0 = ParseNumber(optarg, "--w0", ExpectedW0());
        break;
      case 's':
        shape = ParseShape(optarg);
        break;
      case 'z':
        AppendHeights(optarg, options.heights);
        anyHeight = true;
        break;
      case kOptCsv:
        csv = true;
        break;
      case kOptMarkdown:
        markdown = true;
        break;
      case 'h':
        options.action = Action::kHelp;
        return options;
      case 'V':
        options.action = Action::kVersion;
        return options;
      case ':':
        throw ArgumentError(NameOf(optopt) + " needs a value; expected " + ExpectedFor(optopt));
      default: {
        // '?': an unknown option, or a value given to an option that takes none.
        if (optopt == kOptCsv || optopt == kOptMarkdown || optopt == 'h' || optopt == 'V') {
          throw ArgumentError(NameOf(optopt) + " takes no value");
        }
        if (optopt != 0) {
          throw ArgumentError("unknown option " +
                              Quoted(std::string("-") + static_cast<char>(optopt)));
        }
        std::string_view given = argv[optind - 1];
        given = given.substr(0, given.find('='));
        throw ArgumentError("unknown or ambiguous option " + Quoted(given));
      }
    }
  }
  if (optind < argc) {
    throw ArgumentError("unexpected argument " + Quoted(argv[optind]) +
                        "; heights are given with --height");
  }
  if (csv && markdown) throw ArgumentError("--csv and --markdown cannot be used together");
  if (!category) throw ArgumentError("missing --category; expected " + ExpectedCategory());
  if (!w0) throw ArgumentError("missing --w0; expected " + ExpectedW0());
  if (!shape) throw ArgumentError("missing --shape; expected " + ExpectedShape());
  if (!anyHeight) throw ArgumentError("missing --height; expected " + ExpectedHeights());

  options.category = *category;
  options.w0 = *w0;
  options.shape = *shape;
  options.format = csv ? Format::kCsv : markdown ? Format::kMarkdown : Format::kText;
  return options;
}

}  // namespace sheet
