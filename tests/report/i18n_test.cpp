// SPDX-License-Identifier: GPL-2.0-or-later
// Texts kept as data in the core reach the catalogue through the list in sheet/i18n.cpp; the
// list and the core's table must name the same texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/wind_load_2012.h"
#include "sheet/i18n.h"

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
