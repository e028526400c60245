// SPDX-License-Identifier: GPL-2.0-or-later
// Texts kept as data in the core (zone and preset meanings) are marked for translation
// where the core defines them; each of them must have its translation in the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/output/format.h"
#include "sheet/text/i18n.h"
#include "sheet/text/utf8.h"

namespace {

// The quoted text of a catalogue line ("..."), its escapes undone.
std::string Unquoted(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  std::string text;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] == '\\' && i + 1 < close) {
      const char c = line[++i];
      text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      text += line[i];
    }
  }
  return text;
}

// msgid → msgstr of the singular messages of a .po file, fuzzy ones left out.
std::map<std::string, std::string> Catalogue(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::map<std::string, std::string> messages;
  std::string line, id, str, field;
  bool fuzzy = false;
  auto finish = [&] {
    if (field == "msgstr" && !fuzzy) messages[id] = str;
    id.clear();
    str.clear();
    field.clear();
    fuzzy = false;
  };
  while (std::getline(in, line)) {
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
    if (line.rfind("msgid ", 0) == 0) {
      field = "msgid";
      id = Unquoted(line);
    } else if (line.rfind("msgstr ", 0) == 0) {
      field = "msgstr";
      str = Unquoted(line);
    } else if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
      field = "plural";
    } else if (line.rfind('"', 0) == 0) {
      if (field == "msgid") id += Unquoted(line);
      if (field == "msgstr") str += Unquoted(line);
    } else if (line.empty()) {
      finish();
    }
  }
  finish();
  return messages;
}

TEST(CoreTexts, EveryMeaningIsTranslated) {
  std::vector<std::string> texts;
  for (const auto& preset : calc::ShapePresets()) texts.emplace_back(preset.meaning);
  for (const auto& preset : calc::code2012::LocalPresets()) texts.emplace_back(preset.meaning);
  const std::map<std::string, std::string> catalogue =
      Catalogue(std::string(MORVANE_PO_DIR) + "/zh_CN.po");
  for (const std::string& text : texts) {
    const auto found = catalogue.find(text);
    ASSERT_NE(found, catalogue.end()) << "not in po/zh_CN.po (not marked with N_?): " << text;
    EXPECT_FALSE(found->second.empty()) << "untranslated in po/zh_CN.po: " << text;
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
      // ASCII before and after the characters beyond it, each counted in its own way
      {"0.45 依据 m", 11},
      {"ab\xE4\xB8", 4},
      {"x\xCC\x81y", 2},
      {"\t\x01 \x7F", 4},  // controls and DEL: one column each, as before
  };
  for (const Case& c : cases) EXPECT_EQ(sheet::DisplayWidth(c.text), c.width) << c.text;
}

}  // namespace
