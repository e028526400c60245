// SPDX-License-Identifier: GPL-2.0-or-later
// The choices among words are written once: the option table, the reader, the words every output
// prints and the JSON Schema's enums agree with the choice tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calc/building_zones.h"
#include "calc/category.h"
#include "sheet/cli/options.h"
#include "sheet/input/reader.h"
#include "sheet/model/choices.h"
#include "sheet/model/input_lines.h"
#include "sheet_test_support.h"

namespace {

using nlohmann::json;
using sheet::OptionId;
using sheet_test::SheetTest;

// Every "enum" the schema gives to a property named `name`, wherever it stands.
void EnumsOf(const json& node, const std::string& name, std::vector<json>& found) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == name && value.is_object() && value.contains("enum")) {
        found.push_back(value["enum"]);
      }
      EnumsOf(value, name, found);
    }
  } else if (node.is_array()) {
    for (const json& item : node) EnumsOf(item, name, found);
  }
}

json Schema() {
  std::ifstream in(MORVANE_SHEET_SCHEMA);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

std::vector<std::string> Split(const std::string& words) {
  std::vector<std::string> list;
  std::istringstream in(words);
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

TEST_F(SheetTest, TheSchemaEnumsAreTheChoiceTablesWords) {
  const json schema = Schema();
  const struct {
    std::string property;
    std::vector<std::string> words;
    bool nullable = false;  // the enum starts with null, for an input not given
  } rows[] = {
      {"roof", sheet::WordsOf(sheet::kRoofChoices)},
      {"loadCase", sheet::WordsOf(sheet::kSignChoices)},
      {"surface", sheet::WordsOf(sheet::kSurfaceChoices, true), true},
      {"id", sheet::WordsOf(sheet::kCodeChoices)},  // the code's
      {"category", sheet::WordsOf(sheet::kCategoryChoices)},
      {"facade", sheet::WordsOf(sheet::kFacadeChoices)},
  };
  for (const auto& row : rows) {
    std::vector<json> enums;
    EnumsOf(schema, row.property, enums);
    ASSERT_FALSE(enums.empty()) << "no enum of " << row.property << " in the schema";
    json words = json::array();
    if (row.nullable) words.push_back(nullptr);
    for (const std::string& word : row.words) words.push_back(word);
    for (const json& e : enums) EXPECT_EQ(e, words) << row.property;
  }
}

TEST_F(SheetTest, TheOptionTableOffersTheChoiceTablesWordsAndTheReaderTakesThem) {
  const struct {
    OptionId id;
    std::vector<std::string> words;
    std::string expected;  // what a message says the value must be
    std::string unknown = "unknown value";
    std::vector<std::string> refused = {"sideways"};
  } rows[] = {
      {OptionId::kCategory,
       {"A", "B", "C", "D"},
       "A, B, C or D",
       "unknown ground roughness category",
       {"E", "AB"}},
      {OptionId::kOpeningAt,
       {"B1", "D1", "B2", "D2"},
       "the façade of the opening: B1, D1, B2 or D2, or a name given with --facade-names",
       "unknown façade",
       {}},
      {OptionId::kWindOn,
       {"B1", "D1", "B2", "D2"},
       "the façade the wind strikes: B1, D1, B2 or D2, or a name given with --facade-names",
       "unknown façade",
       {}},
      {OptionId::kRoof, sheet::WordsOf(sheet::kRoofChoices), "flat, gable or mono"},
      {OptionId::kSign, sheet::WordsOf(sheet::kSignChoices), "suction or pressure"},
      {OptionId::kHill, sheet::WordsOf(sheet::kHillChoices), "peak or slope"},
      {OptionId::kCode, {"2001", "2012"}, "2001 or 2012", "unknown code", {"2013", "gb"}},
      {OptionId::kInternal,
       {"closed", "none"},
       "closed, none or a number such as -0.2",
       "unknown internal pressure",
       {"sideways"}},
      // A projection is a preset's own surface, never given.
      {OptionId::kSurface,
       {"wall", "roof"},
       "wall or roof",
       "unknown surface",
       {"sideways", "projection"}},
  };
  for (const auto& row : rows) {
    const sheet::OptionRow& option = sheet::RowOf(row.id);
    EXPECT_EQ(Split(option.choices), row.words) << option.name;
    EXPECT_EQ(option.expected(sheet::Code::k2012), row.expected) << option.name;
    for (const std::string& word : row.words) {
      EXPECT_EQ(sheet::CheckValue(row.id, word, sheet::Code::k2012), std::nullopt) << word;
    }
    for (const std::string& word : row.refused) {
      EXPECT_EQ(sheet::CheckValue(row.id, word, sheet::Code::k2012),
                row.unknown + " '" + word + "'; expected " + row.expected)
          << option.name;
    }
  }
}

// The zone summary prints a façade by the core's name of it and a category by its letter: the
// same words as the choice tables'.
TEST_F(SheetTest, TheCoresWordsOfFacadesAndCategoriesAreTheChoiceTables) {
  const char* facades[] = {"B1", "D1", "B2", "D2"};
  ASSERT_EQ(std::size(sheet::kFacadeChoices), std::size(facades));
  for (std::size_t i = 0; i < std::size(facades); ++i) {
    EXPECT_STREQ(sheet::kFacadeChoices[i].word, facades[i]);
    EXPECT_STREQ(calc::code2012::FacadeId(sheet::kFacadeChoices[i].value), facades[i]);
    EXPECT_EQ(sheet::kFacadeChoices[i].value, calc::code2012::kFacades[i]);
  }
  const char letters[] = {'A', 'B', 'C', 'D'};
  ASSERT_EQ(std::size(sheet::kCategoryChoices), std::size(letters));
  for (std::size_t i = 0; i < std::size(letters); ++i) {
    EXPECT_EQ(sheet::kCategoryChoices[i].word, std::string(1, letters[i]));
    EXPECT_EQ(calc::CategoryLetter(sheet::kCategoryChoices[i].value), letters[i]);
    EXPECT_EQ(sheet::ParseCategory(std::string(1, static_cast<char>(letters[i] + 32))),
              static_cast<std::int32_t>(i) + 1);
  }
}

// The input line of an opening names its façade as the reader took it: a project's name first,
// then a standard name by the project's name of that façade.
TEST_F(SheetTest, TheOpeningsFacadeIsPrintedAsTheReaderTookIt) {
  const struct {
    const char* names;
    const char* at;
    const char* shown;
  } rows[] = {
      {"A,1,F,8", "d1", "1"},
      {"B1,D1,B2,D2", "d1", "d1"},  // the standard names: as typed
      {"A,1,F,8", "F", "F"},
      {"D1,B1,D2,B2", "B1", "B1"},  // the name of D1, not the standard B1 (named D1)
      {"D1,B1,D2,B2", "b1", "D1"},  // no name: the standard B1, named D1
  };
  for (const auto& row : rows) {
    const sheet::Options o = sheet::ParseArguments(
        {"-c", "B", "-w", "0.5", "--zones", "--building-height", "20", "--width", "30", "--depth",
         "15", "--opening", "0.3", "--facade-names", row.names, "--opening-at", row.at});
    bool found = false;
    for (const sheet::InputLine& line : sheet::InputLines(o.inputs)) {
      if (line.label != "Internal pressure coefficient μsi") continue;
      found = true;
      EXPECT_NE(line.value.find(std::string("in ") + row.shown + ","), std::string::npos)
          << row.names << " " << row.at << ": " << line.value;
    }
    EXPECT_TRUE(found) << row.names << " " << row.at;
  }
}

TEST_F(SheetTest, AChoiceIsReadInAnyCaseAndShownInTheWordsOfPeople) {
  EXPECT_EQ(sheet::ChoiceNamed(sheet::kRoofChoices, "GaBLe")->value,
            calc::code2012::RoofKind::kGable);
  EXPECT_EQ(sheet::ChoiceNamed(sheet::kRoofChoices, "gables"), nullptr);
  EXPECT_EQ(sheet::RoofKindWord("MONO"), "single-slope");
  EXPECT_EQ(sheet::RoofKindWord("gable"), "double-pitch");
  EXPECT_EQ(sheet::RoofKindWord("dome"), "dome");
  EXPECT_EQ(sheet::LoadCaseWord("Pressure"), "pressure");
  EXPECT_EQ(sheet::WordList({"a"}), "a");
  EXPECT_EQ(sheet::WordList({"a", "b"}), "a or b");
  EXPECT_EQ(sheet::WordList({"a", "b", "c", "d"}), "a, b, c or d");

  // The input lines say what the reader took, whatever the word's case; a number as given.
  const struct {
    const char* given;
    const char* line;
  } internals[] = {
      {"CLOSED", "closed building, ±0.2, whichever is worse with μsl"},
      {"None", "none (0)"},
      {"-0.3", "-0.3"},
  };
  for (const auto& c : internals) {
    sheet::Inputs in;
    in.code = sheet::Code::k2012;
    in.internalText = c.given;
    bool found = false;
    for (const sheet::InputLine& line : sheet::InputLines(in)) {
      if (line.label != "Internal pressure coefficient μsi") continue;
      found = true;
      EXPECT_EQ(line.value, c.line) << c.given;
    }
    EXPECT_TRUE(found) << c.given;
  }
  sheet::Inputs surface;
  surface.code = sheet::Code::k2012;
  surface.areaText = "6";
  surface.surface = "projection";
  bool found = false;
  for (const sheet::InputLine& line : sheet::InputLines(surface)) {
    if (line.label != "Tributary area A") continue;
    found = true;
    EXPECT_EQ(line.value, "6 m² (projection)");
  }
  EXPECT_TRUE(found);
}

}  // namespace
