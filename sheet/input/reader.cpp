// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/input/reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "sheet/input/number_argument.h"
#include "sheet/model/choices.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "sheet/text/utf8.h"

namespace sheet {

namespace {

using calc::code2012::Surface;

// The options of the outputs that need their own reading: a file name, or "-" for standard output.
constexpr OptionId kHtml = OptionOf(Output::kHtmlReport);
constexpr OptionId kPdf = OptionOf(Output::kPdfReport);
constexpr OptionId kXlsx = OptionOf(Output::kXlsx);
// OptionOf is evaluated at compile time for these four ids, so they need no search of
// OptionTable() and do not depend on any order of static initialisation.
constexpr OptionId kDocx = OptionOf(Output::kDocxReport);

// The text is the option as the user types it. Errors carry it in this form, and ReadRequest
// strips the leading "--" again to find the row of the input at fault, so the two must agree on
// the prefix. An id without a row raises std::logic_error from RowOf.
std::string NameOf(OptionId id) {
  return std::string("--") + RowOf(id).name;
}

// The words of a choice for the table: blank-separated.
template <typename Enum, std::size_t N>
std::string Words(const Choice<Enum> (&choices)[N]) {
  std::string words;
  // The blank goes in front of each word but the first, so the words A, B, C and D give "A B C D"
  // with nothing to trim. An empty list of choices would give an empty text.
  for (const std::string& word : WordsOf(choices)) words += (words.empty() ? "" : " ") + word;
  return words;
}

// Compares byte by byte, so a difference in length settles it at once. Bytes are passed to tolower
// as unsigned char because a negative char, such as a byte of a UTF-8 sequence where char is
// signed, would be undefined behaviour there.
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

// Anything that starts like a word is taken for a misspelt name rather than a bad number.
bool LooksLikeAWord(std::string_view text) {
  // A leading e or E does not count as a word, so a text such as "e5" goes on to the number reader
  // and gets its message instead of being called an unknown name. An empty text is no word either,
  // which also keeps text[0] from being read out of range.
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) && text[0] != 'e' &&
         text[0] != 'E';
}

// The Expected... functions share one signature, a text from a Code, so that a row of
// OptionTable() can point to them. Through such a pointer the default argument is lost, which is
// why ExpectedOf passes a code itself. They translate and format when called, so the text follows
// the language and decimal separator in force at that moment.
std::string ExpectedCategory(Code = Code::k2001) {
  return WordList(WordsOf(kCategoryChoices));
}
std::string ExpectedW0(Code = Code::k2001) {
  return Fill(_("the basic wind pressure w0 in kN/m², a number such as {example}"),
              {{"example", LocalNumber("0.4")}});
}
// Unlike its neighbours this one looks at its code: both the preset names and the example differ,
// -1.4 for 2012 and 1.2 for 2001. Callers that know the code must pass it, because the default
// lists the 2001 presets.
std::string ExpectedShape(Code code = Code::k2001) {
  return Fill(_("{presets} or a number such as {example}"),
              {{"presets", PresetNames(code)},
               {"example", LocalNumber(code == Code::k2012 ? "-1.4" : "1.2")}});
}
std::string ExpectedCode(Code = Code::k2001) {
  return WordList(WordsOf(kCodeChoices));
}
std::string ExpectedHeightToDepth(Code = Code::k2001) {
  return Fill(_("the building's height-to-depth ratio H/D, a number such as {example}"),
              {{"example", LocalNumber("0.75")}});
}
std::string ExpectedArea(Code = Code::k2001) {
  return Fill(_("the tributary area A in m², a number such as {example}"),
              {{"example", LocalNumber("10")}});
}
std::string ExpectedSurface(Code = Code::k2001) {
  return WordList(WordsOf(kSurfaceChoices));
}
std::string ExpectedInternal(Code = Code::k2001) {
  return Fill(_("closed, none or a number such as {example}"), {{"example", LocalNumber("-0.2")}});
}
std::string ExpectedTerrain(Code = Code::k2001) {
  return Fill(_("the terrain correction η of μz, a number such as {example}"),
              {{"example", LocalNumber("1.2")}});
}
std::string ExpectedOutputFile(Code = Code::k2001) {
  return _("a file name, or - for standard output");
}
std::string ExpectedDetail(Code = Code::k2001) {
  return _("one of the heights given with --height");
}
std::string ExpectedXlsx(Code = Code::k2001) {
  return _("a file name");
}
std::string ExpectedText(Code = Code::k2001) {
  return _("any text");
}
std::string ExpectedInput(Code = Code::k2001) {
  return _("a project file (.morvane)");
}
std::string ExpectedReportDate(Code = Code::k2001) {
  return _("a date YYYY-MM-DD such as 2024-03-01");
}

std::string ExpectedRoof(Code = Code::k2012) {
  return WordList(WordsOf(kRoofChoices));
}
std::string ExpectedSlope(Code = Code::k2012) {
  return Fill(_("the roof slope α in degrees from 0 to 90, a number such as {example}"),
              {{"example", LocalNumber("15")}});
}
std::string ExpectedSign(Code = Code::k2012) {
  return WordList(WordsOf(kSignChoices));
}
std::string ExpectedOpening(Code = Code::k2012) {
  return Fill(_("the dominant opening's area over the area of its wall, greater than 0 and at "
                "most 1, such as {example}"),
              {{"example", LocalNumber("0.2")}});
}
std::string ExpectedOpeningAt(Code = Code::k2012) {
  return Fill(_("the façade of the opening: {facades}, or a name given with --facade-names"),
              {{"facades", WordList(WordsOf(kFacadeChoices))}});
}
std::string ExpectedOpeningFrom(Code = Code::k2012) {
  return Fill(_("the distance in m of the opening's centre from the façade's left end seen from "
                "outside, 0 up to the façade's length, a number such as {example}"),
              {{"example", LocalNumber("4.5")}});
}
std::string ExpectedWindOn(Code = Code::k2012) {
  return Fill(_("the façade the wind strikes: {facades}, or a name given with --facade-names"),
              {{"facades", WordList(WordsOf(kFacadeChoices))}});
}
std::string ExpectedFacadeNames(Code = Code::k2012) {
  return _(
      "four different names of 1 to 40 characters, separated by commas, for B1, D1, B2 and "
      "D2 clockwise in plan, such as A,1,F,8");
}
std::string ExpectedHill(Code = Code::k2012) {
  return WordList(WordsOf(kHillChoices));
}
std::string ExpectedHillHeight(Code = Code::k2012) {
  return Fill(_("the full height H of the hill or slope in m, a number such as {example}"),
              {{"example", LocalNumber("50")}});
}
std::string ExpectedHillSlope(Code = Code::k2012) {
  return Fill(_("the windward slope tan α of the hill, a number such as {example}"),
              {{"example", LocalNumber("0.25")}});
}
// The limits stand here for the message alone. ParseGamma makes the check, in hundredths from 100
// to 200, so a change of the range has to be made in both places.
std::string ExpectedGamma(Code = Code::k2012) {
  return Fill(
      _("the partial factor γw, a number from {low} to {high} with at most two decimals "
        "such as {example}"),
      {{"low", LocalNumber("1.0")}, {"high", LocalNumber("2.0")}, {"example", LocalNumber("1.5")}});
}
std::string ExpectedBuildingHeight(Code = Code::k2012) {
  return Fill(_("the building's height H in m, up to the roof's highest point, a number such as "
                "{example}"),
              {{"example", LocalNumber("60")}});
}
std::string ExpectedWidth(Code = Code::k2012) {
  return Fill(_("the plan side B of the building in m, a number such as {example}"),
              {{"example", LocalNumber("40")}});
}
std::string ExpectedDepth(Code = Code::k2012) {
  return Fill(_("the plan side D of the building in m, a number such as {example}"),
              {{"example", LocalNumber("30")}});
}
std::string ExpectedMemberArea(Code = Code::k2012) {
  // The example is joined with the first separator that ParseMemberAreas accepts at the moment, so
  // the list shown can be typed back as it stands. With ";" in front it reads "2;6;15". The limit
  // of 8 in the message is checked there too and must be changed together with it.
  const std::string list(1, HeightListSeparators().front());
  return Fill(_("the tributary areas A of the members in m², up to {most} different numbers "
                "greater than 0 such as {example}"),
              {{"most", "8"}, {"example", "2" + list + "6" + list + "15"}});
}

// Fits ExpectedHeights, which is called without a code, to the signature that the rows of
// OptionTable() hold.
std::string ExpectedHeightsOf(Code) {
  return ExpectedHeights();
}

// Always asks for the 2001 wording, which matters for --shape alone; the code paths for shapes
// therefore call ExpectedShape with the code in hand. A row without such a function, as a flag
// has, gives an empty text.
std::string ExpectedOf(OptionId id) {
  const OptionRow& row = RowOf(id);
  return row.expected != nullptr ? row.expected(Code::k2001) : std::string();
}

const char* SurfaceName(Surface surface) {
  const Choice<Surface>* choice = ChoiceOf(kSurfaceChoices, surface);
  // A surface without a word of its own falls back to the first choice, so the result is never
  // null and can be put into a message or a std::string directly.
  return choice != nullptr ? choice->word : kSurfaceChoices[0].word;
}

// A number that must be greater than 0.
double ParsePositive(std::string_view text, OptionId id) {
  const double value = ParseNumber(text, NameOf(id), ExpectedOf(id));
  // Written as a negation so that a NaN, for which every comparison is false, is refused along
  // with 0 and negative numbers. The message quotes the text as typed rather than the number read
  // from it.
  if (!(value > 0.0)) {
    throw ArgumentError::OfValue(NameOf(id),
                                 Fill(_("{value} is not greater than 0; expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedOf(id)}}));
  }
  return value;
}

// The inputs as read: the last value of each input (in the order given), whether each flag was
// given, and the heights of every --height.
struct CommandLine {
  // Holds options that take an argument; a flag leaves no entry here and shows up in `given`
  // alone. A repeated option overwrites its earlier text, so the last one counts.
  std::map<OptionId, std::optional<std::string>> values;
  std::set<OptionId> given;
  // Heights add up over every --height instead of replacing one another. This is the flat list of
  // all rows, while heightTexts and heightNumbers hold one entry per --height at matching places:
  // the text as typed and the numbers it gave.
  std::vector<double> heights;
  std::vector<std::string> heightTexts;
  std::vector<std::vector<double>> heightNumbers;
  // Category and w0 are read in LineOf already. Their zeros mean "not read", and RequireInputs
  // refuses a request without the two options before ParseSheet copies them.
  std::int32_t category = 0;
  double w0 = 0.0;

  // Returns a reference to the stored entry, or to one shared empty optional when the option was
  // not given. Callers keep that reference, or a reference to the text inside, so the CommandLine
  // must outlive them and stay unchanged while they read.
  const std::optional<std::string>& Value(OptionId id) const {
    static const std::optional<std::string> kNone;
    const auto value = values.find(id);
    return value != values.end() ? value->second : kNone;
  }
  // The test to use for flags, for which Value is always empty. It is also true for an option
  // given with an empty text.
  bool Given(OptionId id) const { return given.count(id) != 0; }
};

// Step 1: takes the inputs in the order given. The values that do not depend on the code are
// read at once, so the first bad one is the one reported; the rest wait for step 2. `at` is the
// place of the input being read.
CommandLine LineOf(const NamedInputs& inputs, std::optional<std::size_t>& at) {
  CommandLine line;
  for (std::size_t i = 0; i < inputs.given.size(); ++i) {
    const auto& [id, text] = inputs.given[i];
    // Set before the input is read, so that when a parser below throws, ReadRequest still knows
    // which input was at fault.
    at = i;
    line.given.insert(id);
    // A row without an argument is a flag; any text that came with it is not kept.
    if (RowOf(id).argument != nullptr) line.values[id] = text;
    if (id == OptionId::kCategory) {
      // Each occurrence is parsed, not just the last, so a bad earlier --category or --w0 is
      // refused even when a good one follows it.
      line.category = ParseCategory(text);
    } else if (id == OptionId::kW0) {
      line.w0 = ParseNumber(text, NameOf(OptionId::kW0), ExpectedW0());
    } else if (id == OptionId::kHeight) {
      // AppendHeights adds to the common list, so the numbers of this one --height are the tail
      // that starts at the old size. With "10" and then "20:40:10", `before` is 1 at the second,
      // the list becomes 10, 20, 30, 40, and the second entry of heightNumbers is 20, 30, 40.
      const std::size_t before = line.heights.size();
      AppendHeights(text, line.heights);
      line.heightTexts.push_back(text);
      line.heightNumbers.emplace_back(line.heights.begin() + static_cast<std::ptrdiff_t>(before),
                                      line.heights.end());
    }
  }
  // From here on errors come from inputs checked against each other, which have no single place in
  // the list; an index left over would point ReadRequest at the last input.
  at.reset();
  return line;
}

// The file of an output (--html FILE, --pdf FILE, ...): a file name, or "-" for standard output;
// a workbook is binary, so never "-".
void RequireOutputFile(OptionId id, std::string_view path) {
  // An empty name is refused for every output. Whether "-" clashes with another output is not
  // decided here but in ReadFormat, which knows what else goes to standard output.
  if (path.empty()) {
    throw ArgumentError(Fill(_("{option} is empty; expected {expected}"),
                             {{"option", NameOf(id)}, {"expected", ExpectedOf(id)}}),
                        NameOf(id));
  }
  if (id == kXlsx && path == "-") {
    throw ArgumentError::OfValue(
        NameOf(kXlsx),
        Fill(_("a workbook is binary and is not written to standard output; expected {expected}"),
             {{"expected", ExpectedXlsx()}}));
  }
}

// Step 2: at most one output format on standard output.
Format ReadFormat(const CommandLine& line, std::optional<std::string>& htmlPath,
                  std::optional<std::string>& pdfPath, std::optional<std::string>& docxPath) {
  // The outputs chosen by a flag go to standard output, at most one of them.
  const OptionRow* chosen = nullptr;
  for (const OptionRow& row : OptionTable()) {
    // Passes over rows that are no output, outputs that take a file name and flags that were not
    // given. What remains writes to standard output without further argument.
    if (!row.output || OutputOf(*row.output).argument != nullptr || !line.Given(row.id)) continue;
    // --excel is the CSV for Excel, so --csv may stand with it.
    if (*row.output == Output::kExcelCsv && chosen != nullptr && *chosen->output == Output::kCsv) {
      // The later row takes over, so --csv with --excel ends in the format of --excel. This relies
      // on --csv standing before --excel in the table; in the reverse order the pair would be
      // refused below.
      chosen = &row;
      continue;
    }
    if (chosen != nullptr) {
      throw ArgumentError(Fill(_("{first} and {second} cannot be used together"),
                               {{"first", NameOf(chosen->id)}, {"second", NameOf(row.id)}}));
    }
    chosen = &row;
  }
  // HTML, PDF and Word are handled in this fixed order, and each "-" is tested against the outputs
  // taken before it. A clash is thus found however the options were typed: for "--pdf - --html -",
  // htmlPath becomes "-" first and the PDF is then refused. A real file name never clashes, so
  // several files may be written beside one output on standard output.
  if (const auto& html = line.Value(kHtml)) {
    RequireOutputFile(kHtml, *html);
    if (*html == "-" && chosen != nullptr) {
      throw ArgumentError(Fill(_("{first} and {second} cannot be used together"),
                               {{"first", "--html -"}, {"second", NameOf(chosen->id)}}));
    }
    htmlPath = *html;
  }
  if (const auto& pdf = line.Value(kPdf)) {
    RequireOutputFile(kPdf, *pdf);
    // Standard output takes one document.
    if (*pdf == "-" && (chosen != nullptr || (htmlPath && *htmlPath == "-"))) {
      throw ArgumentError(Fill(
          _("{first} and {second} cannot be used together"),
          {{"first", "--pdf -"}, {"second", chosen != nullptr ? NameOf(chosen->id) : "--html -"}}));
    }
    pdfPath = *pdf;
  }
  if (const auto& docx = line.Value(kDocx)) {
    RequireOutputFile(kDocx, *docx);
    const bool stdoutTaken =
        chosen != nullptr || (htmlPath && *htmlPath == "-") || (pdfPath && *pdfPath == "-");
    if (*docx == "-" && stdoutTaken) {
      // Names the output that holds standard output already. At most one of the three can, since
      // the earlier checks have refused any pair among them.
      const std::string other = chosen != nullptr              ? NameOf(chosen->id)
                                : htmlPath && *htmlPath == "-" ? "--html -"
                                                               : "--pdf -";
      throw ArgumentError(Fill(_("{first} and {second} cannot be used together"),
                               {{"first", "--docx -"}, {"second", other}}));
    }
    docxPath = *docx;
  }
  // Text is the default when no output flag was given, and that holds too when the only outputs
  // are files.
  if (chosen == nullptr) return Format::kText;
  return WrittenAs(*chosen->output).value_or(Format::kText);
}

Code ParseCode(std::string_view text) {
  if (const Choice<Code>* choice = ChoiceNamed(kCodeChoices, text)) return choice->value;
  if (text.empty()) {
    throw ArgumentError(
        Fill(_("--code is empty; expected {expected}"), {{"expected", ExpectedCode()}}),
        NameOf(OptionId::kCode));
  }
  throw ArgumentError::OfValue(NameOf(OptionId::kCode),
                               Fill(_("unknown code {code}; expected {expected}"),
                                    {{"code", Quoted(text)}, {"expected", ExpectedCode()}}));
}

Code ReadCode(const CommandLine& line) {
  const auto& text = line.Value(OptionId::kCode);
  // Without --code the sheet is by the 2012 code, and the checks of the 2012 options and shape
  // presets then follow from that.
  return text ? ParseCode(*text) : Code::k2012;
}

// Step 3: the inputs every sheet needs.
void RequireInputs(const CommandLine& line, Code code) {
  // The order here is the order in which missing inputs are reported, one at a time. Later steps
  // dereference the texts of these options without asking again, so an option taken off this list
  // needs its own check wherever it is read.
  const std::pair<OptionId, std::string> required[] = {
      {OptionId::kCategory, ExpectedCategory()},
      {OptionId::kW0, ExpectedW0()},
      {OptionId::kShape, ExpectedShape(code)},
      {OptionId::kHeight, ExpectedHeights()},
  };
  for (const auto& [id, expected] : required) {
    // The zone summary computes every zone, and its wall rows default to the building's height.
    const bool zones = line.Given(OptionId::kZones);
    // Only shape and height are waived under --zones; category and w0 are still needed.
    // ReadBuilding later fills in the height when none was given.
    if (zones && (id == OptionId::kShape || id == OptionId::kHeight)) continue;
    if (!line.Given(id)) {
      throw ArgumentError(Fill(_("missing {option}; expected {expected}"),
                               {{"option", NameOf(id)}, {"expected", expected}}),
                          NameOf(id));
    }
  }
}

// A shape coefficient of --code 2001, a preset of the 2012 code refused by name.
double ParseShape2001(std::string_view text) {
  // The 2012 presets are searched before the 2001 ones in ParseShape, so a name that stood in both
  // tables would be refused under --code 2001. Keep the names of the two tables apart when adding
  // a preset.
  for (const calc::code2012::LocalPreset& p : calc::code2012::LocalPresets()) {
    if (EqualsIgnoringCase(text, p.name)) {
      throw ArgumentError::OfValue(
          NameOf(OptionId::kShape),
          Fill(_("{name} is a preset of --code 2012; expected {expected}"),
               {{"name", Quoted(text)}, {"expected", ExpectedShape(Code::k2001)}}));
    }
  }
  return ParseShape(text);
}

// Step 4 (2001): no option of the 2012 calculation, and a 2001 shape coefficient.
void ReadInputs2001(const CommandLine& line, Options& options) {
  // This loop must run before --shape is dereferenced below. With --zones RequireInputs does not
  // ask for a shape, so the text may be absent; but --zones belongs to the 2012 group itself and
  // is refused here first.
  for (const OptionRow& o : OptionTable()) {
    if (o.group == OptionGroup::kCode2012 && line.Given(o.id)) {
      throw ArgumentError(Fill(_("{option} applies to --code 2012 only; this sheet is by --code "
                                 "2001"),
                               {{"option", NameOf(o.id)}}),
                          NameOf(o.id));
    }
  }
  const std::string& text = *line.Value(OptionId::kShape);
  options.inputs.shape = ParseShape2001(text);
  // ParseShape returns the value alone, so the table is searched once more to keep the preset's
  // name in the table's own spelling. For a number nothing matches and shapeName stays empty.
  for (const calc::ShapePreset& p : calc::ShapePresets()) {
    if (EqualsIgnoringCase(text, p.name)) options.inputs.shapeName = p.name;
  }
}

// The external local coefficient of the 2012 calculation, and the surface it acts on. A preset
// names a zone of Table 8.3.3, whose value the roof (--roof, --slope), the building's H/D and
// the case (--sign) choose.
// The 2012 preset --shape names, or nullptr for a number. Raises ArgumentError for a 2001
// preset and for a word that names none.
const calc::code2012::LocalPreset* LocalPresetOf(std::string_view text) {
  // The 2012 table is searched first, then the 2001 table for a clearer refusal, and only then is
  // the text judged as a word. The order gives the most exact message: "wrong code" before
  // "unknown name".
  for (const calc::code2012::LocalPreset& p : calc::code2012::LocalPresets()) {
    if (EqualsIgnoringCase(text, p.name)) return &p;
  }
  for (const calc::ShapePreset& p : calc::ShapePresets()) {
    if (EqualsIgnoringCase(text, p.name)) {
      throw ArgumentError::OfValue(
          NameOf(OptionId::kShape),
          Fill(_("{name} is a preset of --code 2001; expected {expected}"),
               {{"name", Quoted(text)}, {"expected", ExpectedShape(Code::k2012)}}));
    }
  }
  if (LooksLikeAWord(text)) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kShape),
        Fill(_("unknown local shape coefficient preset {name}; expected "
               "{expected}"),
             {{"name", Quoted(text)}, {"expected", ExpectedShape(Code::k2012)}}));
  }
  // Null says that the text names no preset and does not start like a word. It has not been
  // checked as a number yet; the caller does that with ParseShapeNumber2012.
  return nullptr;
}

double ParseShapeNumber2012(std::string_view text) {
  return ParseNumber(text, NameOf(OptionId::kShape), ExpectedShape(Code::k2012));
}

// A preset brings its zone, surface and value with it, while a number is taken as it is. Needs
// --shape to be present, which RequireInputs has ensured for a sheet without --zones, and needs
// roof, sign and H/D to have been read into the options already.
void ReadLocalShape(const CommandLine& line, Options& options) {
  const std::string& text = *line.Value(OptionId::kShape);
  Inputs& in = options.inputs;
  Inputs2012& o = options.code2012;
  if (const calc::code2012::LocalPreset* preset = LocalPresetOf(text)) {
    const calc::code2012::LocalPreset& p = *preset;
    in.shapeName = p.name;
    o.surface = p.surface;
    o.zone = p.zone;
    in.surface = SurfaceName(p.surface);
    // Must come before the table is asked. The lookup below puts 1.0 in place of a missing H/D,
    // which is harmless for a zone that does not use the ratio but would give a wrong coefficient,
    // without any message, for one that does.
    if (calc::code2012::TakesHeightToDepth(p, o.roof.kind) && !o.heightToDepth) {
      throw ArgumentError(Fill(_("--shape: {name} needs --hd; expected --hd with {expected}"),
                               {{"name", p.name}, {"expected", ExpectedHeightToDepth()}}),
                          NameOf(OptionId::kHeightToDepth));
    }
    calc::code2012::LocalCoefficients values;
    try {
      // The table can refuse a combination of zone, roof and ratio by an exception of the
      // calculation. It is turned into an ArgumentError naming --shape, because ReadRequest
      // catches no other kind.
      values = calc::code2012::LocalCoefficientsOf(*o.zone, o.roof, o.heightToDepth.value_or(1.0));
    } catch (const calc::Exception& e) {
      throw ArgumentError::OfValue(
          NameOf(OptionId::kShape),
          Fill(_("{name}: {message}"), {{"name", p.name}, {"message", e.Message()}}));
    }
    if (values.TwoValued()) {
      // Both signs exist for this zone, so the case chosen by --sign, or the default case when it
      // was left out, always finds a value.
      in.shape = *values.In(o.loadCase);
    } else {
      // With a single value there is nothing to choose, so --sign is refused even when it names
      // the very case the zone has.
      if (line.Given(OptionId::kSign)) {
        throw ArgumentError::OfValue(
            NameOf(OptionId::kSign),
            Fill(_("{name} has one value only; leave --sign out"), {{"name", p.name}}));
      }
      // The load case is set from the value found rather than left at its default, so that the
      // case and the sign of the coefficient agree. A zone with a pressure value alone becomes
      // kPressure although suction is the default.
      o.loadCase =
          values.suction ? calc::code2012::LoadCase::kSuction : calc::code2012::LoadCase::kPressure;
      in.shape = values.suction ? *values.suction : values.pressure.value_or(0.0);
    }
    return;
  }
  // Here shapeName stays empty, and that is how ReadSurface tells a number from a preset
  // afterwards.
  if (line.Given(OptionId::kSign)) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kSign),
        _("a number given to --shape carries its own sign; leave --sign out"));
  }
  in.shape = ParseShapeNumber2012(text);
}

Surface ParseSurface(std::string_view text) {
  if (const Choice<Surface>* choice = ChoiceNamed(kSurfaceChoices, text)) return choice->value;
  throw ArgumentError::OfValue(NameOf(OptionId::kSurface),
                               Fill(_("unknown surface {surface}; expected {expected}"),
                                    {{"surface", Quoted(text)}, {"expected", ExpectedSurface()}}));
}

// --surface: required for a number with --area, and never against a preset's own surface.
void ReadSurface(const CommandLine& line, Options& options) {
  Inputs& in = options.inputs;
  const auto& text = line.Value(OptionId::kSurface);
  if (text) {
    const Surface surface = ParseSurface(*text);
    // A filled shapeName means a preset, whose surface ReadLocalShape has already stored. A
    // --surface that agrees with it passes; one that differs is refused, as the zone's coefficient
    // belongs to its own kind of surface.
    if (!in.shapeName.empty() && surface != options.code2012.surface) {
      throw ArgumentError::OfValue(NameOf(OptionId::kSurface),
                                   Fill(_("{surface} does not match --shape {name}, a {own} "
                                          "coefficient; leave --surface out for a preset"),
                                        {{"surface", Quoted(*text)},
                                         {"name", in.shapeName},
                                         {"own", SurfaceName(options.code2012.surface)}}));
    }
    options.code2012.surface = surface;
    in.surface = SurfaceName(surface);
  } else if (in.shapeName.empty() && line.Given(OptionId::kArea)) {
    // The area reduction differs between wall and roof, and a bare number does not tell which it
    // is. Without --area the missing surface is accepted and the default stands.
    throw ArgumentError(_("--area: a number given to --shape needs --surface wall or roof, for "
                          "the area reduction of its kind"),
                        NameOf(OptionId::kSurface));
  }
}

// --internal into `o`: closed, none or a number.
void ParseInternal(std::string_view text, Inputs2012& o) {
  // Three readings are tried in turn: a known word, then anything that starts like a word as a
  // misspelling, then a number. "-0.2" matches no word and starts with no letter, so it ends as
  // kGiven with the value -0.2.
  if (const auto* choice = ChoiceNamed(kInternalChoices, text)) {
    o.internal = choice->value;
  } else if (LooksLikeAWord(text)) {
    throw ArgumentError::OfValue(NameOf(OptionId::kInternal),
                                 Fill(_("unknown internal pressure {value}; expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedInternal()}}));
  } else {
    o.internal = calc::code2012::InternalPressure::kGiven;
    o.givenInternal = ParseNumber(text, NameOf(OptionId::kInternal), ExpectedInternal());
  }
}

void ReadInternal(const CommandLine& line, Options& options) {
  const auto& text = line.Value(OptionId::kInternal);
  // When --internal is absent the default of Inputs2012 is left as it is and no text is recorded,
  // so an empty internalText marks the default.
  if (!text) return;
  options.inputs.internalText = *text;
  ParseInternal(*text, options.code2012);
}

// The place of `text` among `words` (any case), or -1.
int WordIndex(std::string_view text, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* word : words) {
    // The first match wins, and case is ignored. The callers here use only whether the result is
    // at least 0, not which word it was.
    if (EqualsIgnoringCase(text, word)) return i;
    ++i;
  }
  return -1;
}

// Marked noreturn so that ParseChoice can dereference the choice right after its null test without
// a further branch.
[[noreturn]] void ThrowUnknownWord(OptionId id, const std::string& text) {
  throw ArgumentError::OfValue(NameOf(id),
                               Fill(_("unknown value {value}; expected {expected}"),
                                    {{"value", Quoted(text)}, {"expected", ExpectedOf(id)}}));
}

[[noreturn]] void ThrowNotTogether(OptionId first, OptionId second) {
  // Carries no option name, since neither of the two inputs is wrong by itself.
  throw ArgumentError(Fill(_("{first} and {second} cannot be used together"),
                           {{"first", NameOf(first)}, {"second", NameOf(second)}}));
}

// An option that only means something beside another.
void RequireWith(const CommandLine& line, OptionId id, OptionId needed, const std::string& what) {
  // Looks only at whether the options were given, not at their values, so it can run before either
  // is parsed and reports a missing partner ahead of a bad number.
  if (line.Given(id) && !line.Given(needed)) {
    throw ArgumentError(Fill(_("{option} applies with {needed} only; expected {what}"),
                             {{"option", NameOf(id)}, {"needed", NameOf(needed)}, {"what", what}}),
                        NameOf(id));
  }
}

// A number inside [low, high].
double ParseWithin(std::string_view text, OptionId id, double low, double high) {
  const double value = ParseNumber(text, NameOf(id), ExpectedOf(id));
  // Both ends belong to the range. The negated test refuses a NaN as well.
  if (!(value >= low && value <= high)) {
    throw ArgumentError::OfValue(NameOf(id),
                                 Fill(_("{value} is out of range; expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedOf(id)}}));
  }
  return value;
}

// The value of a word of `choices`, the word given to `id`.
template <typename Enum, std::size_t N>
Enum ParseChoice(const Choice<Enum> (&choices)[N], OptionId id, std::string_view text) {
  const Choice<Enum>* choice = ChoiceNamed(choices, text);
  // ThrowUnknownWord does not return, so the pointer is set on the next line.
  if (choice == nullptr) ThrowUnknownWord(id, std::string(text));
  return choice->value;
}

// The small parsers for single values are shared by the Read functions and by CheckOneValue. A
// value checked alone therefore gets the same answer and the same message as in a full request.
calc::code2012::RoofKind ParseRoof(std::string_view text) {
  return ParseChoice(kRoofChoices, OptionId::kRoof, text);
}

double ParseSlope(std::string_view text) {
  return ParseWithin(text, OptionId::kSlope, 0.0, 90.0);
}

calc::code2012::LoadCase ParseSign(std::string_view text) {
  return ParseChoice(kSignChoices, OptionId::kSign, text);
}

// --roof and --slope.
void ReadRoof(const CommandLine& line, Options& options) {
  using calc::code2012::RoofKind;
  Inputs& in = options.inputs;
  Inputs2012& o = options.code2012;
  // Leaves the default roof kind when --roof is absent. The slope's rule hangs on the kind, so the
  // roof has to be read first.
  if (const auto& text = line.Value(OptionId::kRoof)) {
    o.roof.kind = ParseRoof(*text);
    in.roofText = *text;
  }
  const bool sloped = o.roof.kind != RoofKind::kFlat;
  if (const auto& text = line.Value(OptionId::kSlope)) {
    // A slope is refused for a flat roof even when it is 0, because it would change nothing and
    // hints at a forgotten --roof.
    if (!sloped) {
      throw ArgumentError::OfValue(NameOf(OptionId::kSlope),
                                   _("the slope of a gable or mono roof; expected --roof gable or "
                                     "--roof mono with it"));
    }
    o.roof.slope = ParseSlope(*text);
    in.slopeText = *text;
    // "-0" is the flat slope 0: shown and worked as 0, without its sign.
    if (o.roof.slope == 0.0) {
      // This looks like an assignment without effect, but -0.0 compares equal to 0.0, so the
      // branch is taken for it and the assignment drops the sign.
      o.roof.slope = 0.0;
      // Keeps the printed text in step with the number: "-0" becomes "0" and "-0.0" becomes "0.0".
      if (text->front() == '-') in.slopeText = text->substr(1);
    }
  } else if (sloped) {
    // roofText can be dereferenced here because a roof other than the flat default comes from
    // --roof, which stored its text above.
    throw ArgumentError(Fill(_("--roof {roof} needs --slope; expected --slope with {expected}"),
                             {{"roof", *in.roofText}, {"expected", ExpectedSlope()}}),
                        NameOf(OptionId::kSlope));
  }
  // The roof is kept twice: o.roof serves the coefficient of one zone in ReadLocalShape,
  // o.building the layout of the whole building. The copy must be made before ReadBuilding hands
  // the building to ZonesOf.
  o.building.roof = o.roof.kind;
  o.building.slope = o.roof.slope;
}

void ReadSign(const CommandLine& line, Options& options) {
  const auto& text = line.Value(OptionId::kSign);
  if (!text) return;
  options.code2012.loadCase = ParseSign(*text);
  options.inputs.signText = *text;
}

double ParseOpeningFrom(std::string_view text) {
  const double metres = ParseNumber(text, NameOf(OptionId::kOpeningFrom), ExpectedOpeningFrom());
  // Only the lower limit can be tested here. The upper one is the length of the façade, which
  // depends on the building and is tested by CheckOpeningPlace.
  if (!(metres >= 0.0)) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kOpeningFrom),
        Fill(_("{value} is less than 0; expected {expected}"),
             {{"value", Quoted(text)}, {"expected", ExpectedOpeningFrom()}}));
  }
  return metres;
}

double ParseOpeningRatio(std::string_view text) {
  const double ratio = ParseNumber(text, NameOf(OptionId::kOpening), ExpectedOpening());
  // A ratio of 1, a wall that is wholly open, is allowed; 0 is not, since an opening without area
  // is no opening.
  if (!(ratio > 0.0 && ratio <= 1.0)) {
    throw ArgumentError::OfValue(NameOf(OptionId::kOpening),
                                 Fill(_("{value} must be greater than 0 and at most 1; "
                                        "expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedOpening()}}));
  }
  return ratio;
}

// --opening and --opening-at, --opening-from: a dominant opening in one wall (8.3.5-2). The
// place is checked against the building in ReadBuilding.
void ReadOpening(const CommandLine& line, Options& options) {
  // The two checks form a chain: --opening-from needs --opening-at, which needs --opening. They
  // stand before the early return so that a place given without any opening is refused instead of
  // being passed over.
  RequireWith(line, OptionId::kOpeningAt, OptionId::kOpening, ExpectedOpening());
  RequireWith(line, OptionId::kOpeningFrom, OptionId::kOpeningAt, ExpectedOpeningAt());
  const auto& text = line.Value(OptionId::kOpening);
  if (!text) return;
  // A dominant opening settles the internal pressure by itself, so a second statement of it
  // through --internal would contradict it.
  if (line.Given(OptionId::kInternal)) ThrowNotTogether(OptionId::kOpening, OptionId::kInternal);
  Inputs2012::DominantOpening opening;
  opening.ratio = ParseOpeningRatio(*text);
  // The band follows from the ratio and is stored beside it; code that changes the ratio has to
  // set the band again.
  opening.band = calc::code2012::OpeningBandOf(opening.ratio);
  if (const auto& at = line.Value(OptionId::kOpeningAt)) {
    // Uses the project's own façade names, so ReadFacadeNames must have run. When --opening-at is
    // absent the façade stays empty, which stands for an opening in an unnamed wall.
    opening.place.facade = ParseFacade(*at, options.inputs.facadeNames, OptionId::kOpeningAt);
    options.inputs.openingAtText = *at;
  }
  if (const auto& from = line.Value(OptionId::kOpeningFrom)) {
    opening.place.from = ParseOpeningFrom(*from);
    options.inputs.openingFromText = *from;
  }
  // The opening is stored once all its parts have been read, so options never hold a half-filled
  // one.
  options.code2012.opening = opening;
  options.inputs.openingText = *text;
}

// --facade-names.
void ReadFacadeNames(const CommandLine& line, Options& options) {
  const auto& text = line.Value(OptionId::kFacadeNames);
  if (!text) return;
  options.inputs.facadeNames = ParseFacadeNames(*text);
  options.inputs.facadeNamesText = *text;
}

calc::code2012::HillKind ParseHill(std::string_view text) {
  return ParseChoice(kHillChoices, OptionId::kHill, text);
}

double ParseHillSlope(std::string_view text) {
  // The largest finite double as upper limit means "0 or more" while still refusing infinity. A
  // slope of exactly 0 is accepted.
  return ParseWithin(text, OptionId::kHillSlope, 0.0, std::numeric_limits<double>::max());
}

// --hill, --hill-height and --hill-slope: η at the top of a hill or slope (8.2.2).
void ReadHill(const CommandLine& line, Options& options) {
  using calc::code2012::HillKind;
  const std::string withHill = _("--hill peak or --hill slope");
  // Both checks come before the early return; otherwise a height or slope of a hill given without
  // --hill would be ignored without a word.
  RequireWith(line, OptionId::kHillHeight, OptionId::kHill, withHill);
  RequireWith(line, OptionId::kHillSlope, OptionId::kHill, withHill);
  const auto& text = line.Value(OptionId::kHill);
  if (!text) return;
  const HillKind kind = ParseHill(*text);
  // A hill yields its own η for each height, so a fixed η from --terrain cannot stand beside it.
  if (line.Given(OptionId::kTerrain)) ThrowNotTogether(OptionId::kHill, OptionId::kTerrain);
  // After this loop both texts are known to be there, and the dereferences below depend on that.
  for (OptionId needed : {OptionId::kHillHeight, OptionId::kHillSlope}) {
    if (!line.Given(needed)) {
      throw ArgumentError(Fill(_("--hill needs {option}; expected {option} with {expected}"),
                               {{"option", NameOf(needed)}, {"expected", ExpectedOf(needed)}}),
                          NameOf(needed));
    }
  }
  calc::code2012::Hill hill;
  hill.kind = kind;
  hill.height = ParsePositive(*line.Value(OptionId::kHillHeight), OptionId::kHillHeight);
  const std::string& slope = *line.Value(OptionId::kHillSlope);
  hill.slope = ParseHillSlope(slope);
  options.code2012.hill = hill;
  options.inputs.hillText = *text;
  options.inputs.hillHeightText = *line.Value(OptionId::kHillHeight);
  options.inputs.hillSlopeText = slope;
}

// γw from 1.0 to 2.0: a factor outside that range is a typing error, not a choice.
calc::code2012::PartialFactor ParseGamma(std::string_view text) {
  calc::code2012::PartialFactor factor;
  try {
    // The factor is held in whole hundredths, which makes the range test exact: "1.5" gives 150
    // and passes, "2.01" gives 201 and is refused below. The exception of the calculation is
    // replaced by a message that names --gamma and tells the user what to type.
    factor = calc::code2012::ParsePartialFactor(text);
  } catch (const calc::Exception&) {
    throw ArgumentError::OfValue(NameOf(OptionId::kGamma),
                                 Fill(_("{value} is not a number with at most two decimals; "
                                        "expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedGamma()}}));
  }
  if (factor.hundredths < 100 || factor.hundredths > 200) {
    throw ArgumentError::OfValue(NameOf(OptionId::kGamma),
                                 Fill(_("{value} is out of range; expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedGamma()}}));
  }
  return factor;
}

void ReadGamma(const CommandLine& line, Options& options) {
  const auto& text = line.Value(OptionId::kGamma);
  if (!text) return;
  options.code2012.gamma = ParseGamma(*text);
  options.inputs.gammaText = *text;
}

// The building's H, B and D, each required.
void ReadBuildingSides(const CommandLine& line, Options& options, OptionId needing) {
  Inputs& in = options.inputs;
  Inputs2012& o = options.code2012;
  // Pairs each option with the field it fills. The pointers lead into options, so the loop writes
  // straight into the building, and the search for the side at fault further down reads the same
  // fields again.
  const std::pair<OptionId, double*> sides[] = {{OptionId::kBuildingHeight, &o.building.height},
                                                {OptionId::kWidth, &o.building.width},
                                                {OptionId::kDepth, &o.building.depth}};
  for (const auto& [id, value] : sides) {
    const auto& text = line.Value(id);
    if (!text) {
      throw ArgumentError(
          Fill(
              _("{needing} needs {option}; expected {option} with {expected}"),
              {{"needing", NameOf(needing)}, {"option", NameOf(id)}, {"expected", ExpectedOf(id)}}),
          NameOf(id));
    }
    *value = ParsePositive(*text, id);
  }
  // Copied after the loop, when all three are known to be present and positive. ReadBuilding
  // dereferences buildingHeightText on the strength of this.
  in.buildingHeightText = line.Value(OptionId::kBuildingHeight);
  in.widthText = line.Value(OptionId::kWidth);
  in.depthText = line.Value(OptionId::kDepth);
  // A building the layout cannot take (2H beyond the range of numbers) is refused here, so that
  // the summary never fails as a whole. The side at fault is named: the largest when it is near
  // the end of the numbers, else the smallest, too small beside the others for their ratios.
  try {
    // Called for its exception alone; the zones are not kept. Roof kind and slope must be in the
    // building already, and ReadRoof has put them there.
    calc::code2012::ZonesOf(o.building);
  } catch (const calc::Exception& e) {
    const auto largest =
        std::max_element(std::begin(sides), std::end(sides),
                         [](const auto& a, const auto& b) { return *a.second < *b.second; });
    const auto smallest =
        std::min_element(std::begin(sides), std::end(sides),
                         [](const auto& a, const auto& b) { return *a.second < *b.second; });
    // The limit is a thousandth of the largest double, about 1.8e305. Sides of 1e306, 40 and 30
    // blame the one of 1e306; sides of 60, 40 and 1e-320 are nowhere near the limit, so if the
    // layout refuses them the smallest is named.
    const bool tooLarge = *largest->second > std::numeric_limits<double>::max() / 1e3;
    const OptionId id = tooLarge ? largest->first : smallest->first;
    throw ArgumentError::OfValue(
        NameOf(id), Fill(tooLarge ? _("{value} is too large for the building's zones ({message}); "
                                      "expected {expected}")
                                  : _("{value} is too small beside the building's other sides "
                                      "for its zones ({message}); expected {expected}"),
                         {{"value", Quoted(*line.Value(id))},
                          {"message", e.Message()},
                          {"expected", ExpectedOf(id)}}));
  }
}

// --opening-from: the place lies on its façade.
void CheckOpeningPlace(const Options& options) {
  const Inputs2012& o = options.code2012;
  // Nothing to check unless an opening, its façade and its distance were all given. The building's
  // sides must have been read before this call, or the façade would still have its initial length.
  if (!o.opening || !o.opening->place.facade || !o.opening->place.from) return;
  const calc::code2012::Facade facade = *o.opening->place.facade;
  const double length = calc::code2012::FacadeLength(o.building, facade);
  // A distance equal to the length is accepted. On a façade 40 m long, 40 passes and 40.5 is
  // refused.
  if (*o.opening->place.from > length) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kOpeningFrom),
        Fill(_("{value} m lies beyond the façade {facade}, {length} m long; "
               "expected {expected}"),
             {{"value", Quoted(*options.inputs.openingFromText)},
              {"facade", options.inputs.facadeNames[static_cast<std::size_t>(facade)]},
              {"length", calc::NumberToText(length)},
              {"expected", ExpectedOpeningFrom()}}));
  }
}

// One zone's sheet with an opening in a named façade: the wind's façade and the building.
void ReadOneZoneBuilding(const CommandLine& line, Options& options) {
  // Without a façade for the opening, the direction of the wind has nothing to be related to in a
  // sheet of one zone.
  RequireWith(line, OptionId::kWindOn, OptionId::kOpeningAt, ExpectedOpeningAt());
  if (!line.Given(OptionId::kOpeningAt)) {
    // The building's sides would have no effect here, as no façade is named and no zones are laid
    // out, so each is refused rather than dropped in silence.
    for (OptionId id : {OptionId::kBuildingHeight, OptionId::kWidth, OptionId::kDepth}) {
      RequireWith(line, id, OptionId::kZones, _("--zones, or --opening-at with --wind-on"));
    }
    return;
  }
  const auto& windOn = line.Value(OptionId::kWindOn);
  if (!windOn) {
    throw ArgumentError(Fill(_("--opening-at names a façade: one zone's sheet needs --wind-on, "
                               "the façade the wind strikes; expected --wind-on with {expected}"),
                             {{"expected", ExpectedWindOn()}}),
                        NameOf(OptionId::kWindOn));
  }
  const calc::code2012::Facade facade =
      ParseFacade(*windOn, options.inputs.facadeNames, OptionId::kWindOn);
  // The cast carries the number over unchanged, so WindDirection and Facade must list the four
  // sides in the same order. A new order in one of them would turn the wind without any compiler
  // message.
  options.code2012.windOn = static_cast<calc::code2012::WindDirection>(facade);
  options.inputs.windOnText = *windOn;
  // The sides come first and the place second, because CheckOpeningPlace measures the façade from
  // them.
  ReadBuildingSides(line, options, OptionId::kOpeningAt);
  CheckOpeningPlace(options);
}

// --zones: the building, and the options that name one zone refused.
void ReadBuilding(const CommandLine& line, Options& options) {
  Inputs& in = options.inputs;
  Inputs2012& o = options.code2012;
  RequireWith(line, OptionId::kMemberArea, OptionId::kZones, _("--zones"));
  if (!line.Given(OptionId::kZones)) {
    ReadOneZoneBuilding(line, options);
    return;
  }
  in.zones = true;
  // These options describe one zone or one row, while the summary covers every zone and every wind
  // direction. Refusing them also means that ReadLocalShape and ReadSurface can be skipped under
  // --zones without losing an input.
  for (OptionId id : {OptionId::kShape, OptionId::kHeightToDepth, OptionId::kArea,
                      OptionId::kSurface, OptionId::kSign, OptionId::kDetail, OptionId::kWindOn}) {
    if (line.Given(id)) ThrowNotTogether(OptionId::kZones, id);
  }
  ReadBuildingSides(line, options, OptionId::kZones);
  CheckOpeningPlace(options);
  if (const auto& text = line.Value(OptionId::kMemberArea)) {
    // Fills the numbers and their texts together, item by item, so both lists have the same length
    // and order.
    o.memberAreas = ParseMemberAreas(*text, &in.memberAreaTexts);
    in.memberAreaText = *text;
  }
  // The wall rows: the heights given, each at most H, or H alone.
  if (options.heights.empty()) {
    // The three lists of heights are kept in step, as LineOf would have left them for a single
    // --height. With a building height typed as "60" they become 60, "60" and one group holding
    // 60.
    options.heights = {o.building.height};
    in.heightTexts = {*in.buildingHeightText};
    in.heightNumbers = {options.heights};
  }
  for (std::size_t i = 0; i < options.heights.size(); ++i) {
    // A height equal to H is allowed, so the default row set just above passes its own check. The
    // first height that is too large is the one reported.
    if (options.heights[i] > o.building.height) {
      throw ArgumentError::OfValue(
          NameOf(OptionId::kHeight),
          Fill(_("{z} m is above the building's height H = {h} m; "
                 "expected wall heights up to H"),
               {{"z", calc::NumberToText(options.heights[i])}, {"h", *in.buildingHeightText}}));
    }
  }
}

// The 2012 code raises w0 to its minimum, but a w0 of 0 or less is no pressure to raise.
void RequireW0Above0(double w0, std::string_view text) {
  // CheckOneValue calls this for the 2012 code only, just as the full reading does, so a field
  // checked alone and a whole request judge w0 alike.
  if (!(w0 > 0.0)) {
    throw ArgumentError::OfValue(NameOf(OptionId::kW0),
                                 Fill(_("{value} is not greater than 0; expected {expected}"),
                                      {{"value", Quoted(text)}, {"expected", ExpectedW0()}}));
  }
}

// Step 4 (2012): the options of the 2012 calculation, checked against each other.
void ReadInputs2012(const CommandLine& line, Options& options) {
  Inputs& in = options.inputs;
  Inputs2012& o = options.code2012;
  // Under the 2012 code w0 is tested here rather than in LineOf, because LineOf reads w0 before
  // the code is known and the 2001 path does not make this test.
  RequireW0Above0(in.w0, in.w0Text);
  if (const auto& text = line.Value(OptionId::kHeightToDepth)) {
    in.hdText = *text;
    o.heightToDepth = ParsePositive(*text, OptionId::kHeightToDepth);
  }
  if (const auto& text = line.Value(OptionId::kArea)) {
    in.areaText = *text;
    // The area is a plain number, so this flag tells "not given" apart from a value. The other
    // optional numbers here are absent or keep a default instead.
    o.hasArea = true;
    o.area = ParsePositive(*text, OptionId::kArea);
  }
  if (const auto& text = line.Value(OptionId::kTerrain)) {
    in.terrainText = *text;
    o.terrain = ParsePositive(*text, OptionId::kTerrain);
  }
  in.curtainWall = line.Given(OptionId::kCurtainWall);
  // The order of the following calls matters. Roof and sign choose the value ReadLocalShape takes
  // from the table; the façade names must be known before ReadOpening and ReadBuilding parse a
  // façade; the opening must be read before ReadBuilding checks its place on the wall.
  ReadRoof(line, options);
  ReadSign(line, options);
  ReadFacadeNames(line, options);
  ReadOpening(line, options);
  ReadHill(line, options);
  ReadGamma(line, options);
  ReadBuilding(line, options);
  // The summary takes the internal pressure too.
  ReadInternal(line, options);
  // The summary works out each zone's shape and surface itself, and ReadBuilding has refused
  // --shape and --surface with it, so dereferencing the shape text further on would find nothing.
  if (in.zones) return;
  ReadLocalShape(line, options);
  // Runs after ReadLocalShape because it compares --surface with the surface that a preset has
  // stored.
  ReadSurface(line, options);
}

// Step 6: the report's title block. Taken with every output: they are inputs of the report and
// change no number.
void ReadProject(const CommandLine& line, Options& options) {
  Project& project = options.inputs.project;
  project.name = line.Value(OptionId::kProject).value_or("");
  for (const OptionRow& row : OptionTable()) {
    // Rows with a heading go into the block in table order, and each adds an entry even when its
    // option was not given, then with an empty text. The project's name has a heading as well, so
    // it appears both here and in project.name.
    if (row.titleHeading == nullptr) continue;
    project.texts.push_back({row.titleHeading, row.titlePlace, line.Value(row.id).value_or("")});
  }
  // When no date is given reportDate is left alone, so whoever prints the report can still tell
  // that and put in the default.
  if (const auto& date = line.Value(OptionId::kReportDate)) {
    options.reportDate = ParseReportDate(*date);
  }
  options.inputs.w0Source = line.Value(OptionId::kW0Source);
  options.inputs.categoryReason = line.Value(OptionId::kCategoryReason);
}

// Step 5: --detail names one of the heights.
void ReadDetail(const CommandLine& line, Options& options) {
  const auto& text = line.Value(OptionId::kDetail);
  if (!text) return;
  // The worked row is part of the report only: a --detail that would change nothing is refused.
  if (!options.htmlPath && !options.pdfPath && !options.docxPath) {
    throw ArgumentError::OfValue(NameOf(OptionId::kDetail),
                                 Fill(_("{value} names the worked row of the report; expected "
                                        "--html FILE or --pdf FILE as well"),
                                      {{"value", Quoted(*text)}}));
  }
  const double z = ParseNumber(*text, NameOf(OptionId::kDetail), ExpectedDetail());
  for (double height : options.heights) {
    // An exact comparison of doubles is meant: the number has to be one of the rows, not near one.
    // The text need not match, so "10.0" finds the row that was given as "10".
    if (height == z) {
      // Keeps the number together with the text as typed here, which may be written differently
      // from the text of --height.
      options.detailHeight = z;
      options.detailText = *text;
      return;
    }
  }
  throw ArgumentError::OfValue(NameOf(OptionId::kDetail),
                               Fill(_("{value} is not one of the heights; expected {expected}"),
                                    {{"value", Quoted(*text)}, {"expected", ExpectedDetail()}}));
}

// The value of one option alone; raises what ParseArguments raises for it.
void CheckOneValue(OptionId id, std::string_view text, Code code) {
  // Outputs are settled by their row rather than by a case below, so a new output needs no change
  // in the switch. A flag has no value to check.
  if (RowOf(id).output) {
    if (RowOf(id).argument != nullptr) RequireOutputFile(id, text);
    return;
  }
  // Only what a value can show by itself is tested. Rules between options, such as --slope needing
  // a sloped roof, are left to ReadRequest, so a value that passes here can still be refused
  // there. The results are thrown away; what counts is whether a parser raises.
  switch (id) {
    case OptionId::kCategory:
      ParseCategory(text);
      break;
    case OptionId::kW0: {
      const double w0 = ParseNumber(text, NameOf(id), ExpectedW0());
      if (code == Code::k2012) RequireW0Above0(w0, text);
      break;
    }
    case OptionId::kShape:
      if (code == Code::k2001) {
        // The two codes accept different presets, so the same text can pass under one and fail
        // under the other. Under 2012 a null from LocalPresetOf means "not a preset", and the text
        // must then be a number.
        ParseShape2001(text);
      } else if (LocalPresetOf(text) == nullptr) {
        ParseShapeNumber2012(text);
      }
      break;
    case OptionId::kHeight: {
      // The heights go into a list of their own that is dropped, so limits on the sum over several
      // --height options cannot show here.
      std::vector<double> heights;
      AppendHeights(text, heights);
      break;
    }
    case OptionId::kCode:
      ParseCode(text);
      break;
    case OptionId::kHeightToDepth:
    case OptionId::kArea:
    case OptionId::kTerrain:
    case OptionId::kHillHeight:
    case OptionId::kBuildingHeight:
    case OptionId::kWidth:
    case OptionId::kDepth:
      ParsePositive(text, id);
      break;
    case OptionId::kMemberArea:
      ParseMemberAreas(text, nullptr);
      break;
    case OptionId::kFacadeNames:
      ParseFacadeNames(text);
      break;
    case OptionId::kWindOn:
    case OptionId::kOpeningAt:
      // A façade may bear a name given beside it; alone only the old wall words are refused.
      if (WordIndex(text, {"windward", "side-edge", "side", "leeward"}) >= 0 || text.empty()) {
        // The call is made for its error message. The temporary Inputs lives until the end of this
        // statement, so the reference to its names stays valid during the call.
        ParseFacade(text, Inputs().facadeNames, id);
      }
      break;
    case OptionId::kOpeningFrom:
      ParseOpeningFrom(text);
      break;
    case OptionId::kSurface:
      ParseSurface(text);
      break;
    case OptionId::kInternal: {
      Inputs2012 o;
      ParseInternal(text, o);
      break;
    }
    case OptionId::kRoof:
      ParseRoof(text);
      break;
    case OptionId::kSlope:
      ParseSlope(text);
      break;
    case OptionId::kSign:
      ParseSign(text);
      break;
    case OptionId::kOpening:
      ParseOpeningRatio(text);
      break;
    case OptionId::kHill:
      ParseHill(text);
      break;
    case OptionId::kHillSlope:
      ParseHillSlope(text);
      break;
    case OptionId::kGamma:
      ParseGamma(text);
      break;
    case OptionId::kDetail:
      // Checks for a number only, as the heights it would have to match are not known here.
      ParseNumber(text, NameOf(id), ExpectedDetail());
      break;
    case OptionId::kReportDate:
      ParseReportDate(text);
      break;
    // An option added with a value that can be wrong needs its own case above; without one it
    // lands here and every text is accepted.
    default:  // any text, or a flag
      break;
  }
}

}  // namespace

std::optional<std::string> CheckValue(OptionId id, std::string_view text, Code code) {
  try {
    // ArgumentError alone is turned into a reason. Anything else, such as the std::logic_error of
    // an id without a row, is a mistake in the program and passes through to the caller.
    CheckOneValue(id, text, code);
  } catch (const ArgumentError& e) {
    return e.reason();
  }
  return std::nullopt;
}

namespace {

// The option of an output, as its entry in Outputs() describes it.
OptionRow OutputRow(Output output) {
  const OutputEntry& entry = OutputOf(output);
  std::string (*expected)(Code) = nullptr;
  if (entry.argument != nullptr) {
    // A workbook has its own wording because RequireOutputFile refuses "-" for it, while the other
    // files may go to standard output. A flag takes no value and keeps a null pointer, which
    // ExpectedOf turns into an empty text.
    expected = output == Output::kXlsx ? &ExpectedXlsx : &ExpectedOutputFile;
  }
  OptionRow row{OptionOf(output),          entry.option,          0,          entry.argument, "",
                entry.argument != nullptr, OptionGroup::kGeneral, entry.help, expected};
  // This field is what marks a row as an output. ReadFormat and CheckOneValue go by it, and rows
  // written out by hand in the table leave it empty.
  row.output = output;
  return row;
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
  // The inputs that describe the building and its report are held by a project file; no
  // output, no height to work through.
  constexpr Held kCanonical = Held::kCanonical;
  // Used on the rows whose text is a façade's name or a list of such names. A comma there
  // separates names and is no decimal sign, so the text must not be rewritten like a number.
  constexpr Held kAsTyped = Held::kAsTyped;
  constexpr Held kName = Held::kName;
  constexpr TitlePlace kSignOff = TitlePlace::kSignOff;
  using G = OptionGroup;
  // In the order of the help, general options first.
  static const std::vector<OptionRow> table = [] {
    // The lambda runs once, at the first call of OptionTable(). Nothing it calls may come back to
    // the table, as NameOf and RowOf do, because entering the initialisation of a static local
    // again is undefined. N_ only marks a text for translation; the translating happens where it
    // is used, so the table does not freeze the language of the first call.
    std::vector<OptionRow> rows = {
        {OptionId::kCategory, "category", 'c', N_("CATEGORY"), Words(kCategoryChoices), false,
         G::kGeneral, N_("ground roughness category: A, B, C or D (any case)"), &ExpectedCategory,
         kCanonical},
        {OptionId::kW0, "w0", 'w', N_("NUMBER"), "", false, G::kGeneral,
         N_("basic wind pressure w0 in kN/m²"), &ExpectedW0, kCanonical},
        {OptionId::kShape, "shape", 's', N_("SHAPE"), "", false, G::kGeneral,
         N_("shape coefficient: a preset of the code (below) or a\nnumber"), &ExpectedShape,
         kCanonical},
        {OptionId::kHeight, "height", 'z', N_("HEIGHTS"), "", false, G::kGeneral,
         N_("heights z in m: one height (50), a list (10{list}20{list}30)\n"
            "or a range START:STOP:STEP (10:100:10, STOP\n"
            "included); may be repeated; at most {max} rows"),
         &ExpectedHeightsOf},
        {OptionId::kCode, "code", 0, N_("CODE"), Words(kCodeChoices), false, G::kGeneral,
         N_("2012 (the default): GB 50009-2012 with GB 55001-2021;\n"
            "2001: GB 50009-2001, superseded, the window's formulas"),
         &ExpectedCode, kCanonical},
        {OptionId::kHeightToDepth, "hd", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("the building's height-to-depth ratio H/D (for roof-ra)"), &ExpectedHeightToDepth,
         kCanonical},
        {OptionId::kArea, "area", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("tributary area A in m² of a member not directly loaded\n"
            "by wind: reduces μsl ({area_clause})"),
         &ExpectedArea, kCanonical},
        {OptionId::kSurface, "surface", 0, N_("SURFACE"), Words(kSurfaceChoices), false,
         G::kCode2012, N_("wall or roof, for a number given to --shape with --area"),
         &ExpectedSurface, kCanonical},
        {OptionId::kInternal, "internal", 0, N_("INTERNAL"), Words(kInternalChoices), false,
         G::kCode2012,
         N_("internal pressure μsi: closed (the default, ±{closed},\n"
            "whichever is worse), none, or a number"),
         &ExpectedInternal, kCanonical},
        {OptionId::kTerrain, "terrain", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("terrain correction η of μz (default {eta})"), &ExpectedTerrain, kCanonical},
        {OptionId::kCurtainWall, "curtain-wall", 0, nullptr, "", false, G::kCode2012,
         N_("a curtain wall: |wk| not less than {curtain} kN/m²"), nullptr, kCanonical},
        {OptionId::kRoof, "roof", 0, N_("ROOF"), Words(kRoofChoices), false, G::kCode2012,
         N_("the roof of the building: flat (the default), gable\n"
            "(double-pitch, wind across the ridge) or mono (single-slope,\n"
            "wind against its high side)"),
         &ExpectedRoof, kCanonical},
        {OptionId::kSlope, "slope", 0, N_("DEGREES"), "", false, G::kCode2012,
         N_("the roof slope α of a gable or mono roof, 0 to 90"), &ExpectedSlope, kCanonical},
        {OptionId::kSign, "sign", 0, N_("SIGN"), Words(kSignChoices), false, G::kCode2012,
         N_("the case of a zone the code gives two values: suction\n"
            "(the default) or pressure"),
         &ExpectedSign, kCanonical},
        {OptionId::kOpening, "opening", 0, N_("RATIO"), "", false, G::kCode2012,
         N_("a dominant opening in one wall: its area over the wall's\n"
            "area; {opening} or less is a closed building\n"
            "({opening_clause})"),
         &ExpectedOpening, kCanonical},
        {OptionId::kOpeningAt, "opening-at", 0, N_("FACADE"), Words(kFacadeChoices), false,
         G::kCode2012,
         N_("the façade of the dominant opening: B1, D1, B2, D2 or\n"
            "its name; without it every wall is taken, each case at\n"
            "the place worst for it"),
         &ExpectedOpeningAt, kAsTyped},
        {OptionId::kOpeningFrom, "opening-from", 0, N_("METRES"), "", false, G::kCode2012,
         N_("the distance of the opening's centre from the façade's\n"
            "left end seen from outside; without it each case takes\n"
            "the place on the façade worst for it"),
         &ExpectedOpeningFrom, kCanonical},
        {OptionId::kWindOn, "wind-on", 0, N_("FACADE"), Words(kFacadeChoices), false, G::kCode2012,
         N_("with --opening-at and one zone: the façade the wind\n"
            "strikes (the building's H, B and D are needed too)"),
         &ExpectedWindOn, kAsTyped},
        {OptionId::kHill, "hill", 0, N_("PLACE"), Words(kHillChoices), false, G::kCode2012,
         N_("the building stands at the top of a hill (peak) or of a\n"
            "slope: η by {hill_clause} for each height"),
         &ExpectedHill, kCanonical},
        {OptionId::kHillHeight, "hill-height", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("the full height H of the hill or slope in m"), &ExpectedHillHeight, kCanonical},
        {OptionId::kHillSlope, "hill-slope", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("tan α of the windward slope of the hill"), &ExpectedHillSlope, kCanonical},
        {OptionId::kGamma, "gamma", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("partial factor γw of the design value wd = γw·wk\n"
            "(default {gamma}; {jgj} as in reports by JGJ 102-2003)"),
         &ExpectedGamma, kCanonical},
        {OptionId::kZones, "zones", 0, nullptr, "", false, G::kCode2012,
         N_("every zone of the building, the wind on each of its four\n"
            "façades and both signs, panels and members, with the\n"
            "governing values"),
         nullptr, kCanonical},
        {OptionId::kBuildingHeight, "building-height", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("the building's height H in m"), &ExpectedBuildingHeight, kCanonical},
        {OptionId::kWidth, "width", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("the plan side B in m (façades B1 and B2)"), &ExpectedWidth, kCanonical},
        {OptionId::kDepth, "depth", 0, N_("NUMBER"), "", false, G::kCode2012,
         N_("the plan side D in m (façades D1 and D2)"), &ExpectedDepth, kCanonical},
        {OptionId::kMemberArea, "member-area", 0, N_("AREAS"), "", false, G::kCode2012,
         N_("with --zones: the tributary areas A of the members in\n"
            "m², a list of up to 8 (2{list}6{list}15), each a member of\n"
            "its own"),
         &ExpectedMemberArea, kCanonical},
        {OptionId::kFacadeNames, "facade-names", 0, N_("NAMES"), "", false, G::kCode2012,
         N_("the project's names of the façades B1, D1, B2, D2\n"
            "(clockwise in plan), separated by commas"),
         &ExpectedFacadeNames, kAsTyped},
    };
    // The outputs' options follow the building's, in the order of Outputs(); --detail follows the
    // report's.
    const OptionRow detail = {OptionId::kDetail,
                              "detail",
                              0,
                              N_("Z"),
                              "",
                              false,
                              G::kGeneral,
                              N_("the height whose numbers the report works through"),
                              &ExpectedDetail};
    // Kept apart from the first rows because the outputs come between them in the help. The rows
    // that also name a heading are the ones ReadProject copies into the title block, in this
    // order.
    const OptionRow after[] = {
        {OptionId::kProject, "project", 0, N_("TEXT"), "", false, G::kGeneral,
         N_("the project's name, in the report's title block and on\nevery printed page"),
         &ExpectedText, kName, N_("Project")},
        {OptionId::kLocation, "location", 0, N_("TEXT"), "", false, G::kGeneral,
         N_("where the building stands, in the report's title block"), &ExpectedText, kName,
         N_("Location")},
        {OptionId::kDesigner, "designer", 0, N_("NAME"), "", false, G::kGeneral,
         N_("who calculated, in the report's sign-off table"), &ExpectedText, kName,
         N_("Calculated by"), kSignOff},
        {OptionId::kChecker, "checker", 0, N_("NAME"), "", false, G::kGeneral,
         N_("who checked, in the report's sign-off table"), &ExpectedText, kName, N_("Checked by"),
         kSignOff},
        {OptionId::kApprover, "approver", 0, N_("NAME"), "", false, G::kGeneral,
         N_("who approved, in the report's sign-off table"), &ExpectedText, kName,
         N_("Approved by"), kSignOff},
        {OptionId::kReportDate, "report-date", 0, N_("DATE"), "", false, G::kGeneral,
         N_("the report's date YYYY-MM-DD (default today)"), &ExpectedReportDate, kName},
        {OptionId::kW0Source, "w0-source", 0, N_("TEXT"), "", false, G::kGeneral,
         N_("where w0 comes from, printed beside it (such as the\n"
            "code's table, the place and the return period)"),
         &ExpectedText, kName},
        {OptionId::kCategoryReason, "category-reason", 0, N_("TEXT"), "", false, G::kGeneral,
         N_("why the category was chosen, printed beside it"), &ExpectedText, kName},
        {OptionId::kInput, "input", 0, N_("FILE"), "", true, G::kGeneral,
         N_("read the inputs from a project file (.morvane);\n"
            "options given as well override them, and any\n"
            "--height replaces all of its heights"),
         &ExpectedInput},
        {OptionId::kHelp, "help", 'h', nullptr, "", false, G::kGeneral,
         N_("show this help and exit"), nullptr},
        {OptionId::kVersion, "version", 'V', nullptr, "", false, G::kGeneral,
         N_("show the version and exit"), nullptr},
    };
    // The outputs are described in Outputs() alone and turned into rows here, so a new output
    // appears among the options without a row being written by hand.
    for (const OutputEntry& entry : Outputs()) {
      rows.push_back(OutputRow(entry.output));
      // The row of --detail enters the table through this line only. Should the HTML report leave
      // Outputs(), --detail would lose its row and RowOf would raise for it.
      if (entry.output == Output::kHtmlReport) rows.push_back(detail);
    }
    rows.insert(rows.end(), std::begin(after), std::end(after));
    return rows;
  }();
  return table;
}

std::string OptionHelp(const OptionRow& row) {
  namespace c12 = calc::code2012;
  const std::string sep(1, calc::DecimalSeparator());
  const std::string list(1, HeightListSeparators().front());
  // Every row gets the same set of values and uses those its text names. Numbers that come from
  // the calculation's constants or from kMaxRows are filled in here, so the help changes with them
  // and no translation needs to repeat a number.
  return Fill(_(row.help), {{"sep", sep},
                            {"list", list},
                            {"max", std::to_string(kMaxRows)},
                            {"closed", LocalNumber(c12::kClosedInternal.text)},
                            {"eta", LocalNumber(c12::kDefaultTerrain.text)},
                            {"curtain", LocalNumber(c12::kLeastCurtainWallLoad.text)},
                            {"opening", LocalNumber(c12::kOpeningClosedUpTo.text)},
                            {"gamma", LocalNumber(c12::kPartialFactorOfWind.text)},
                            {"jgj", calc::NumberToText(c12::kPartialFactorOfJgj102.value)},
                            {"area_clause", ClauseText(calc::Clause::kAreaReduction)},
                            {"opening_clause", ClauseText(calc::Clause::kDominantOpening)},
                            {"hill_clause", ClauseText(calc::Clause::kTerrainCorrection)}});
}

const OptionRow& RowOf(OptionId id) {
  for (const OptionRow& row : OptionTable()) {
    if (row.id == id) return row;
  }
  // Not an ArgumentError, since no input can cause it: it means an OptionId was added without its
  // row, and it must not reach the user as a fault of what was typed.
  throw std::logic_error("an option without a row in the option table");
}

const OptionRow* RowNamed(std::string_view name) {
  for (const OptionRow& row : OptionTable()) {
    // The name is matched exactly, with case and without the leading "--". The pointer stays good
    // for the life of the program because the table is static and never changed.
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::string PresetNames(Code code) {
  // Takes the names from the tables that the shape parsers search, so the message cannot offer a
  // preset that is not accepted under the same code.
  std::vector<std::string> names;
  if (code == Code::k2012) {
    for (const auto& p : calc::code2012::LocalPresets()) names.emplace_back(p.name);
  } else {
    for (const auto& p : calc::ShapePresets()) names.emplace_back(p.name);
  }
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Splits at each comma and checks a name completely before taking the next, so the first bad name
// is the one reported. The place in the list becomes the index of the façade, which ParseFacade
// and CheckOpeningPlace use, so the order must be kept.
std::array<std::string, 4> ParseFacadeNames(std::string_view text) {
  const std::string option = NameOf(OptionId::kFacadeNames);
  std::array<std::string, 4> names;
  std::size_t count = 0, begin = 0;
  for (;;) {
    const std::size_t end = text.find(',', begin);
    const std::string_view name =
        text.substr(begin, end == std::string_view::npos ? end : end - begin);
    // Tested before the name itself is looked at, and it also protects the write into the array of
    // four. "A,1,F,8," with a comma at the end has a fifth, empty name and is refused here.
    if (count == names.size()) {
      throw ArgumentError::OfValue(option, Fill(_("more than four names; expected {expected}"),
                                                {{"expected", ExpectedFacadeNames()}}));
    }
    std::size_t characters = 0;
    // Counts characters rather than bytes, so "é" is one character of two bytes and the limit of
    // 40 is the same for every script. A length of 0 means the bytes are no valid UTF-8; the
    // refusal also keeps the loop from standing still.
    for (std::size_t i = 0; i < name.size();) {
      char32_t c = 0;
      const std::size_t length = DecodeUtf8(name.substr(i), c);
      if (length == 0 || IsControlCharacter(c)) {
        throw ArgumentError::OfValue(
            option, Fill(_("{name} is not a name; expected {expected}"),
                         {{"name", Quoted(name)}, {"expected", ExpectedFacadeNames()}}));
      }
      i += length;
      ++characters;
    }
    // An empty input reaches this too: the loop always runs once and finds a single empty name.
    if (characters == 0 || characters > 40) {
      throw ArgumentError::OfValue(
          option, Fill(_("{name} is empty or longer than 40 characters; expected {expected}"),
                       {{"name", Quoted(name)}, {"expected", ExpectedFacadeNames()}}));
    }
    // Searches only the names filled so far, since the rest of the array is still empty. Names are
    // compared exactly, so "a" and "A" count as two.
    if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count), name) !=
        names.begin() + static_cast<std::ptrdiff_t>(count)) {
      throw ArgumentError::OfValue(
          option, Fill(_("{name} is given twice; expected {expected}"),
                       {{"name", Quoted(name)}, {"expected", ExpectedFacadeNames()}}));
    }
    names[count++] = std::string(name);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  // Too many names were refused inside the loop, so this catches fewer than four, such as "A,1,F"
  // with a count of 3.
  if (count != names.size()) {
    throw ArgumentError::OfValue(
        option, Fill(_("{count} names; expected {expected}"),
                     {{"count", std::to_string(count)}, {"expected", ExpectedFacadeNames()}}));
  }
  return names;
}

calc::code2012::Facade ParseFacade(std::string_view text, const std::array<std::string, 4>& names,
                                   OptionId id) {
  using calc::code2012::Facade;
  for (Facade facade : calc::code2012::kFacades) {
    // The project's names are tried first and exactly as written, the fixed words only afterwards.
    // If a project calls its second façade "B1", then "B1" means that second façade and not the
    // one the fixed word stands for.
    if (text == names[static_cast<std::size_t>(facade)]) return facade;
  }
  if (const Choice<Facade>* choice = ChoiceNamed(kFacadeChoices, text)) return choice->value;
  std::string known;
  for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
  // Words for a wall's part in the wind, such as "windward", change their façade with each wind
  // direction. They get a message of their own, and the list it offers holds the project's names.
  const bool roleWord = WordIndex(text, {"windward", "side-edge", "side", "leeward"}) >= 0;
  throw ArgumentError::OfValue(
      NameOf(id), Fill(roleWord ? _("{value} is a wall's part in one wind direction, not a place; "
                                    "name the façade: {facades}")
                                : _("unknown façade {value}; expected one of {facades}"),
                       {{"value", Quoted(text)}, {"facades", known}}));
}

std::vector<double> ParseMemberAreas(std::string_view text, std::vector<std::string>* texts) {
  const OptionId id = OptionId::kMemberArea;
  const std::string separators = HeightListSeparators();
  std::vector<double> areas;
  std::size_t begin = 0;
  for (;;) {
    // The separators follow the number notation in force, so with ";" the text "2;6;15" gives
    // three items. When none is left, end is npos and the item runs to the end of the text.
    const std::size_t end = text.find_first_of(separators, begin);
    const std::string_view item =
        text.substr(begin, end == std::string_view::npos ? end : end - begin);
    const double area = ParsePositive(item, id);
    // Compared as numbers, so "2" and "2.0" count as the same area.
    if (std::find(areas.begin(), areas.end(), area) != areas.end()) {
      throw ArgumentError::OfValue(
          NameOf(id), Fill(_("{value} is given twice; expected {expected}"),
                           {{"value", Quoted(item)}, {"expected", ExpectedMemberArea()}}));
    }
    // Tested after the item has been parsed, so a ninth item that is no number is reported as such
    // and a valid ninth as one too many.
    if (areas.size() == 8) {
      throw ArgumentError::OfValue(NameOf(id),
                                   Fill(_("more than {most} areas; expected {expected}"),
                                        {{"most", "8"}, {"expected", ExpectedMemberArea()}}));
    }
    areas.push_back(area);
    // CheckOneValue passes null because it needs no texts. Entries are added as the items are
    // read, so after an error the list still holds those before the bad one.
    if (texts != nullptr) texts->emplace_back(item);
    if (end == std::string_view::npos) return areas;
    begin = end + 1;
  }
}

std::int32_t ParseCategory(std::string_view text) {
  // An empty text gets its own message, as quoting nothing as an "unknown category" would tell the
  // user little.
  if (text.empty()) {
    throw ArgumentError(
        Fill(_("--category is empty; expected {expected}"), {{"expected", ExpectedCategory()}}),
        NameOf(OptionId::kCategory));
  }
  if (const Choice<std::int32_t>* choice = ChoiceNamed(kCategoryChoices, text)) {
    return choice->value;
  }
  throw ArgumentError::OfValue(
      NameOf(OptionId::kCategory),
      Fill(_("unknown ground roughness category {category}; expected {expected}"),
           {{"category", Quoted(text)}, {"expected", ExpectedCategory()}}));
}

std::string ParseReportDate(std::string_view text) {
  auto digits = [text](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // -1 marks a character that is no digit. Every range test below begins at 1, so it fails
      // there and needs no separate check. This also refuses signs and blanks that a general
      // number reader might accept.
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  // The length is tested first, which keeps the fixed positions here and in `digits` inside the
  // text.
  bool real = text.size() == 10 && text[4] == '-' && text[7] == '-';
  if (real) {
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int daysIn[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index, so the short circuit keeps daysIn within
    // bounds. 2024-02-29 passes, because 2024 divides by 4 and not by 100; 1900-02-29 fails,
    // because 1900 divides by 100 but not by 400 and February then has 28 days.
    real = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn[month - 1];
  }
  if (!real) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kReportDate),
        Fill(_("{value} is not a date; expected {expected}"),
             {{"value", Quoted(text)}, {"expected", ExpectedReportDate()}}));
  }
  return std::string(text);
}

double ParseShape(std::string_view text) {
  // Presets come before numbers, and a word that matches none is called an unknown preset, not a
  // bad number. ParseShape2001 has already refused the names of the 2012 presets when the call
  // comes through it.
  for (const calc::ShapePreset& p : calc::ShapePresets()) {
    if (EqualsIgnoringCase(text, p.name)) return p.value;
  }
  if (LooksLikeAWord(text)) {
    throw ArgumentError::OfValue(
        NameOf(OptionId::kShape),
        Fill(_("unknown shape preset {name}; expected {expected}"),
             {{"name", Quoted(text)}, {"expected", ExpectedShape(Code::k2001)}}));
  }
  return ParseNumber(text, "--shape", ExpectedShape(Code::k2001));
}

namespace {

// Steps 2 to 6.
Options ParseSheet(const CommandLine& line) {
  Options options;

  // Sets the paths of the HTML, PDF and Word files besides returning the format; ReadDetail
  // depends on them. The workbook is read separately below because it can never take standard
  // output.
  options.format = ReadFormat(line, options.htmlPath, options.pdfPath, options.docxPath);
  if (const auto& xlsx = line.Value(kXlsx)) {
    RequireOutputFile(kXlsx, *xlsx);
    options.xlsxPath = *xlsx;
  }
  Inputs& in = options.inputs;
  in.code = ReadCode(line);
  // Must stand before the dereference of the w0 text below, which would be undefined for a request
  // without --w0.
  RequireInputs(line, in.code);
  in.category = line.category;
  in.w0 = line.w0;
  in.w0Text = *line.Value(OptionId::kW0);
  // Can be missing here, unlike w0, because --zones needs no shape.
  in.shapeText = line.Value(OptionId::kShape).value_or("");
  in.heightTexts = line.heightTexts;
  in.heightNumbers = line.heightNumbers;
  // Copied before the code's own reading, since ReadBuilding looks at the list to decide whether H
  // itself becomes the only row.
  options.heights = line.heights;
  if (in.code == Code::k2012) {
    ReadInputs2012(line, options);
  } else {
    ReadInputs2001(line, options);
  }
  // Comes after the inputs of the code, when the list of heights is final.
  ReadDetail(line, options);
  ReadProject(line, options);
  return options;
}

}  // namespace

ReadResult ReadRequest(const NamedInputs& inputs) {
  ReadResult result;
  std::optional<std::size_t> at;
  try {
    // LineOf finishes before ParseSheet starts, and `at` is filled by reference on the way. If
    // LineOf throws, it holds the place of the bad input; if ParseSheet throws, it is empty again.
    // The request is assigned only when both succeed.
    result.request = ParseSheet(LineOf(inputs, at));
  } catch (const ArgumentError& e) {
    InputFault fault;
    const std::string_view option = e.option();
    // An error between two options may name none, and then fault.input stays unset. Taking the
    // first two characters is well defined even for a shorter or empty text.
    if (option.substr(0, 2) == "--") {
      if (const OptionRow* row = RowNamed(option.substr(2))) fault.input = row->id;
    }
    fault.reason = e.reason();
    fault.message = e.what();
    fault.at = at;
    // Reading stops at the first error, so the list holds at most one fault, and either the
    // request or that fault is set.
    result.faults.push_back(std::move(fault));
  }
  return result;
}

void NamedInputs::Add(OptionId id, std::string text) {
  // Appends without looking for an earlier entry. Repeats are wanted: several --height add up, and
  // for other options the later one overrides, so the order of the calls matters.
  given.emplace_back(id, std::move(text));
}

bool NamedInputs::Has(OptionId id) const {
  return std::any_of(given.begin(), given.end(), [id](const auto& g) { return g.first == id; });
}

std::optional<std::string> NamedInputs::Value(OptionId id) const {
  std::optional<std::string> value;
  for (const auto& [input, text] : given) {
    // Goes on to the end instead of stopping at the first match, so the last value counts, as in
    // LineOf. For heights this gives the last --height alone, not all of them.
    if (input == id) value = text;
  }
  return value;
}

}  // namespace sheet
