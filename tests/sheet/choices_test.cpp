// SPDX-License-Identifier: GPL-2.0-or-later
// The choices among words are written once: the option table, the reader, the words every output
// prints and the JSON Schema's enums agree with the choice tables.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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
