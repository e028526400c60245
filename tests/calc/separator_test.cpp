// SPDX-License-Identifier: GPL-2.0-or-later
// The decimal separator comes from the user's numeric locale. The locales are compiled into a
// private folder (LOCPATH) so the test does not depend on what the machine has generated.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/number_text.h"

namespace {

class SeparatorFromLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("morvane-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    for (const char* name : {"de_DE", "en_US", "ps_AF"}) {
      const std::string cmd = std::string("localedef -i ") + name + " -f UTF-8 '" +
                              (dir_ / (std::string(name) + ".UTF-8")).string() +
                              "' >/dev/null 2>&1";
      [[maybe_unused]] int ignored = std::system(cmd.c_str());
    }
    setenv("LOCPATH", dir_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
    calc::SetDecimalSeparator('.');
  }
  static bool Available(const char* name) {
    return std::filesystem::exists(dir_ / (std::string(name) + ".UTF-8"));
  }
  static std::filesystem::path dir_;
};

std::filesystem::path SeparatorFromLocale::dir_;

TEST_F(SeparatorFromLocale, FollowsTheEnvironment) {
  struct Case {
    const char* variable;
    const char* locale;
    char expected;
    const char* needs;  // the compiled locale the case depends on, if any
  };
  const Case cases[] = {
      {"LC_ALL", "C", '.', nullptr},
      {"LC_ALL", "no_SUCH.UTF-8", '.', nullptr},  // a locale that cannot be loaded
      {"LC_ALL", "de_DE.UTF-8", ',', "de_DE"},
      {"LC_NUMERIC", "de_DE.UTF-8", ',', "de_DE"},
      {"LANG", "de_DE.UTF-8", ',', "de_DE"},
      {"LANG", "en_US.UTF-8", '.', "en_US"},
      {"LC_ALL", "ps_AF.UTF-8", '.', "ps_AF"},  // its decimal point is more than one byte
  };
  for (const Case& c : cases) {
    if (c.needs != nullptr && !Available(c.needs)) {
      ADD_FAILURE() << "localedef could not build " << c.needs;
      continue;
    }
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
    setenv(c.variable, c.locale, 1);
    calc::SetDecimalSeparator('?');
    calc::ReadDecimalSeparatorFromLocale();
    EXPECT_EQ(calc::DecimalSeparator(), c.expected) << c.variable << "=" << c.locale;
  }
}

TEST_F(SeparatorFromLocale, BothRulesFollowTheSeparatorRead) {
  if (!Available("de_DE")) GTEST_SKIP() << "localedef could not build de_DE";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  calc::ReadDecimalSeparatorFromLocale();
  EXPECT_EQ(calc::NumberToText(0.854), "0,854");
  EXPECT_EQ(calc::TextToNumber("0,854"), 0.854L);
  EXPECT_THROW(calc::TextToNumber("0.4"), std::exception);
}

// The separator read from the locale is only the default: a separator passed to a rule wins,
// and the shared one is not changed by it.
class SharedSeparator : public ::testing::Test {
 protected:
  void TearDown() override { calc::SetDecimalSeparator('.'); }
};

TEST_F(SharedSeparator, APassedSeparatorOverridesTheSharedOne) {
  calc::SetDecimalSeparator(',');
  struct Case {
    char passed;
    const char* text;  // 0.854 written with `passed`
  };
  const Case cases[] = {{'.', "0.854"}, {',', "0,854"}, {'\'', "0'854"}};
  for (const Case& c : cases) {
    EXPECT_EQ(calc::NumberToText(0.854, c.passed), c.text) << "separator " << c.passed;
    EXPECT_EQ(calc::TextToNumber(c.text, c.passed), 0.854L) << "separator " << c.passed;
  }
  EXPECT_EQ(calc::NumberToText(0.854), "0,854");
  EXPECT_EQ(calc::TextToNumber("0,854"), 0.854L);
  EXPECT_EQ(calc::DecimalSeparator(), ',');
}

}  // namespace
