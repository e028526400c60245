// SPDX-License-Identifier: GPL-2.0-or-later
// The bash completion script made at build time offers every option and the presets of the code
// chosen on the line, run in a real bash with the bash-completion helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../data/shape_preset_table.h"
#include "sheet/cli/help.h"
#include "sheet/cli/options.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;

const char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

// The words the completion offers for `line` (the word under the cursor is the last, possibly
// empty after a trailing blank).
std::set<std::string> Complete(const std::string& line) {
  const std::string base = ::testing::TempDir() + "completion-" + std::to_string(getpid());
  sheet_test::WriteFile(base + ".sh", std::string("source ") + kBashCompletion + "\nsource '" +
                                          MORVANE_SHEET_COMPLETION +
                                          "'\n"
                                          "COMP_LINE='" +
                                          line +
                                          "'\n"
                                          "read -r -a COMP_WORDS <<< \"$COMP_LINE\"\n"
                                          "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                                          "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                          "COMP_POINT=${#COMP_LINE}\n"
                                          "COMPREPLY=()\n"
                                          "_morvane_sheet 2>/dev/null\n"
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
  const std::string command = "bash --norc --noprofile " + base + ".sh >" + base + ".out";
  EXPECT_EQ(std::system(command.c_str()), 0) << line;
  std::istringstream out(sheet_test::ReadFile(base + ".out"));
  std::remove((base + ".sh").c_str());
  std::remove((base + ".out").c_str());
  std::set<std::string> words;
  for (std::string word; std::getline(out, word);) {
    if (!word.empty()) words.insert(word);
  }
  return words;
}

TEST_F(SheetTest, BashCompletionOffersEveryOptionAndPreset) {
  if (access(kBashCompletion, R_OK) != 0) GTEST_SKIP() << "bash-completion is not installed";

  const std::set<std::string> options = Complete("morvane-sheet --");
  // Every option of the table and nothing else, as the help names them; those with a value end
  // in "=".
  std::set<std::string> expected;
  for (const sheet::OptionRow& o : sheet::OptionTable()) {
    expected.insert(std::string("--") + o.name + (o.argument != nullptr ? "=" : ""));
  }
  EXPECT_EQ(options, expected);
  // The value of an option among words: each of its words, in either way of writing the option.
  for (const sheet::OptionRow& o : sheet::OptionTable()) {
    if (o.choices.empty()) continue;
    std::set<std::string> words;
    std::istringstream in(o.choices);
    for (std::string word; in >> word;) words.insert(word);
    EXPECT_EQ(Complete(std::string("morvane-sheet --") + o.name + " "), words) << o.name;
    if (o.shortName != 0) {
      EXPECT_EQ(Complete(std::string("morvane-sheet -") + o.shortName + " "), words) << o.name;
    }
  }
  EXPECT_EQ(Complete("morvane-sheet --cs"), std::set<std::string>{"--csv"});

  struct Case {
    const char* line;
    std::set<std::string> words;
  };
  std::set<std::string> presets2001, presets2012, roofPresets;
  for (const auto& p : preset_table::k2001) presets2001.insert(p.name);
  for (const auto& p : preset_table::k2012) {
    presets2012.insert(p.name);
    if (std::string(p.name).rfind("roof-r", 0) == 0) roofPresets.insert(p.name);
  }
  const Case cases[] = {
      {"morvane-sheet -c ", {"A", "B", "C", "D"}},
      {"morvane-sheet --shape ", presets2001},
      {"morvane-sheet --code 2001 -s ", presets2001},
      {"morvane-sheet --code 2012 --shape ", presets2012},
      {"morvane-sheet --code=2012 -s roof-r", roofPresets},
      {"morvane-sheet --code ", {"2001", "2012"}},
      {"morvane-sheet --surface ", {"wall", "roof"}},
      {"morvane-sheet --roof ", {"flat", "gable", "mono"}},
      {"morvane-sheet --sign ", {"suction", "pressure"}},
      {"morvane-sheet --hill ", {"peak", "slope"}},
      {"morvane-sheet --internal ", {"closed", "none"}},
      {"morvane-sheet --w0 ", {}},
      {"morvane-sheet --height ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Complete(c.line), c.words) << c.line;
}

}  // namespace

// The option table is the truth: an option that the help or the completion leaves out, or a row
// without its help text or its expectation, fails here.
TEST_F(SheetTest, EveryOptionOfTheTableIsInTheHelpAndTheCompletion) {
  const std::string help = sheet::HelpText();
  const std::set<std::string> completed = Complete("morvane-sheet --");
  for (const sheet::OptionRow& o : sheet::OptionTable()) {
    const std::string name = std::string("--") + o.name;
    EXPECT_NE(help.find(name + (o.argument != nullptr ? "=" : "")), std::string::npos)
        << name << " is missing from --help";
    if (o.shortName != 0) {
      EXPECT_NE(help.find(std::string("  -") + o.shortName + ", " + name), std::string::npos)
          << name << ": its short form is missing from --help";
    }
    if (access(kBashCompletion, R_OK) == 0) {
      EXPECT_EQ(completed.count(name + (o.argument != nullptr ? "=" : "")), 1u)
          << name << " is missing from the completion";
    }
    EXPECT_NE(o.help, nullptr) << name;
    EXPECT_EQ(o.argument != nullptr, o.expected != nullptr)
        << name << ": an option with a value says what it expects, a flag does not";
    EXPECT_EQ(&sheet::RowOf(o.id), &o) << name << ": found by its id";
  }
}
