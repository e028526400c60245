// SPDX-License-Identifier: GPL-2.0-or-later
// Every reference of the core's clause table as each language writes it, in the notation of the
// codes themselves: the expected texts are written out here, not made by the code under test.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string>

#include "calc/clauses.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/i18n.h"

namespace {

using calc::Clause;

// The messages of `language` from the build tree's catalogue while it lives, English after.
class InLanguage {
 public:
  explicit InLanguage(const char* language) {
    sheet::_("Table {number}");  // the program binds its catalogue on first use; rebind it here
    const char* previous = std::getenv("LANGUAGE");
    if (previous != nullptr) savedLanguage_ = previous;
    hadLanguage_ = previous != nullptr;
    savedLocale_ = std::setlocale(LC_MESSAGES, nullptr);
    // LANGUAGE counts only where the messages locale is not plain "C".
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", language, 1);
    bindtextdomain("morvane", MORVANE_CATALOGUE_DIR);
    Forget();
  }
  ~InLanguage() {
    if (hadLanguage_) {
      setenv("LANGUAGE", savedLanguage_.c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
    std::setlocale(LC_MESSAGES, savedLocale_.c_str());
    Forget();
  }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;

 private:
  // gettext keeps what it found until the domain is set again.
  static void Forget() { textdomain(textdomain(nullptr)); }

  std::string savedLanguage_;
  bool hadLanguage_ = false;
  std::string savedLocale_;
};

struct Expected {
  Clause clause;
  const char* clauseEn;
  const char* referenceEn;
  const char* clauseZh;
  const char* referenceZh;
};

// clang-format off
const Expected kReferences[] = {
    {Clause::k2001HeightVariation,
     "Table 7.2.1 (its formula, commentary on 7.2.1)",
     "GB 50009-2001 Table 7.2.1 (its formula, commentary on 7.2.1)",
     "表7.2.1（条文说明第7.2.1条的计算式）",
     "GB 50009-2001 表7.2.1（条文说明第7.2.1条的计算式）"},
    {Clause::k2001Gust,
     "Table 7.5.1 (its formula, commentary on 7.5.1)",
     "GB 50009-2001 Table 7.5.1 (its formula, commentary on 7.5.1)",
     "表7.5.1（条文说明第7.5.1条的计算式）",
     "GB 50009-2001 表7.5.1（条文说明第7.5.1条的计算式）"},
    {Clause::kCharacteristicLoad,
     "formula (8.1.1-2)", "GB 50009-2012 formula (8.1.1-2)",
     "式（8.1.1-2）", "GB 50009-2012 式（8.1.1-2）"},
    {Clause::kBasicPressure,
     "clause 8.1.2", "GB 50009-2012 clause 8.1.2",
     "第8.1.2条", "GB 50009-2012 第8.1.2条"},
    {Clause::kHeightVariation,
     "Table 8.2.1 (its formula, commentary on 8.2.1)",
     "GB 50009-2012 Table 8.2.1 (its formula, commentary on 8.2.1)",
     "表8.2.1（条文说明第8.2.1条的计算式）",
     "GB 50009-2012 表8.2.1（条文说明第8.2.1条的计算式）"},
    {Clause::kTerrainCorrection,
     "clause 8.2.2", "GB 50009-2012 clause 8.2.2",
     "第8.2.2条", "GB 50009-2012 第8.2.2条"},
    {Clause::kLocalShape,
     "Table 8.3.3", "GB 50009-2012 Table 8.3.3",
     "表8.3.3", "GB 50009-2012 表8.3.3"},
    {Clause::kProjections,
     "clause 8.3.3 item 2", "GB 50009-2012 clause 8.3.3 item 2",
     "第8.3.3条第2款", "GB 50009-2012 第8.3.3条第2款"},
    {Clause::kAreaReduction,
     "clause 8.3.4", "GB 50009-2012 clause 8.3.4",
     "第8.3.4条", "GB 50009-2012 第8.3.4条"},
    {Clause::kInternalPressure,
     "clause 8.3.5", "GB 50009-2012 clause 8.3.5",
     "第8.3.5条", "GB 50009-2012 第8.3.5条"},
    {Clause::kDominantOpening,
     "clause 8.3.5 item 2", "GB 50009-2012 clause 8.3.5 item 2",
     "第8.3.5条第2款", "GB 50009-2012 第8.3.5条第2款"},
    {Clause::kGustFactor,
     "Table 8.6.1 (its formula, commentary on 8.6.1)",
     "GB 50009-2012 Table 8.6.1 (its formula, commentary on 8.6.1)",
     "表8.6.1（条文说明第8.6.1条的计算式）",
     "GB 50009-2012 表8.6.1（条文说明第8.6.1条的计算式）"},
    {Clause::kGeneralBasicPressure,
     "clause 4.6.2", "GB 55001-2021 clause 4.6.2",
     "第4.6.2条", "GB 55001-2021 第4.6.2条"},
    {Clause::kGeneralGustMinimum,
     "clause 4.6.5 item 2", "GB 55001-2021 clause 4.6.5 item 2",
     "第4.6.5条第2款", "GB 55001-2021 第4.6.5条第2款"},
    {Clause::kGeneralPartialFactor,
     "clause 3.1.13", "GB 55001-2021 clause 3.1.13",
     "第3.1.13条", "GB 55001-2021 第3.1.13条"},
    {Clause::kPartialFactor,
     "clause 8.2.9", "GB 50068-2018 clause 8.2.9",
     "第8.2.9条", "GB 50068-2018 第8.2.9条"},
    {Clause::kCurtainWallMinimum,
     "clause 5.3.2", "JGJ 102-2003 clause 5.3.2",
     "第5.3.2条", "JGJ 102-2003 第5.3.2条"},
};
// clang-format on

TEST(ClauseText, EveryReferenceOfTheTableInBothLanguages) {
  ASSERT_EQ(std::size(kReferences), calc::ClauseReferences().size())
      << "a clause of the table has no expected texts here";
  for (std::size_t i = 0; i < std::size(kReferences); ++i) {
    EXPECT_EQ(calc::ClauseReferences()[i].clause, kReferences[i].clause)
        << "row " << i << ": the table follows the order of Clause";
  }
  for (const Expected& e : kReferences) {
    EXPECT_EQ(sheet::ClauseText(e.clause), e.clauseEn);
    EXPECT_EQ(sheet::ReferenceText(e.clause), e.referenceEn);
  }
  InLanguage chinese("zh_CN");
  ASSERT_NE(sheet::MessageLanguage(), "en") << "the zh_CN catalogue of the build was not found";
  for (const Expected& e : kReferences) {
    EXPECT_EQ(sheet::ClauseText(e.clause), e.clauseZh) << e.clauseEn;
    EXPECT_EQ(sheet::ReferenceText(e.clause), e.referenceZh) << e.referenceEn;
  }
}

// A table named alone, where a text speaks of the table and not of its formula.
TEST(ClauseText, TableAloneInBothLanguages) {
  struct Row {
    Clause clause;
    const char* en;
    const char* zh;
  };
  const Row rows[] = {{Clause::kGustFactor, "Table 8.6.1", "表8.6.1"},
                      {Clause::kLocalShape, "Table 8.3.3", "表8.3.3"}};
  for (const Row& r : rows) EXPECT_EQ(sheet::TableText(r.clause), r.en);
  InLanguage chinese("zh_CN");
  for (const Row& r : rows) EXPECT_EQ(sheet::TableText(r.clause), r.zh) << r.en;
}

}  // namespace
