// SPDX-License-Identifier: GPL-2.0-or-later
// Texts kept as data in the core reach the catalogue through the list in sheet/i18n.cpp; the
// list and the core's table must name the same texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/wind_load_2012.h"
#include "sheet/output/format.h"
#include "sheet/text/i18n.h"
#include "sheet/text/utf8.h"

namespace {

TEST(ForeignTexts, EveryZoneMeaningOfTheCoreIsListedForTranslation) {
  std::set<std::string> listed;
  for (const char* text : sheet::ForeignTexts()) listed.insert(text);
  std::set<std::string> core;
  for (const auto& preset : calc::code2012::LocalPresets()) core.insert(preset.meaning);
  for (const std::string& meaning : core) {
    EXPECT_EQ(listed.count(meaning), 1u) << "not in ForeignTexts(): " << meaning;
  }
  for (const std::string& text : listed) {
    EXPECT_EQ(core.count(text), 1u) << "no longer in the core's table: " << text;
  }
}

}  // namespace

namespace {

TEST(DisplayWidth, EastAsianWideCharactersTakeTwoColumns) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  const Case cases[] = {
      {"", 0},
      {"z (m)", 5},
      {"μz", 2},           // Greek: one column
      {"w0 (kN/m²)", 10},  // superscript two: one column
      {"βgz 依据", 8},     // CJK ideographs: two columns each
      {"修约前 wk (kN/m²)", 17},
      {"地面粗糙度类别：", 16},  // the fullwidth colon too
      {"（默认）", 8},           // fullwidth parentheses
      {"e\xCC\x81", 1},          // e with a combining acute accent
      {"\xFF"
       "a",
       2},              // a byte that is not UTF-8 counts as one column
      {"\xE4\xB8", 2},  // a cut-off character: each byte one column
  };
  for (const Case& c : cases) EXPECT_EQ(sheet::DisplayWidth(c.text), c.width) << c.text;
}

}  // namespace
