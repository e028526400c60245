// SPDX-License-Identifier: GPL-2.0-or-later
// The main window where the decimal separator is not the full stop. The locales are compiled
// into a private folder (LOCPATH), so the test does not depend on what the machine has
// generated; the separator is read from the locale as the program reads it at start.
#include <QtTest>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "form_driver.h"

namespace {

std::filesystem::path g_locales;

bool CompileLocale(const char* name) {
  const std::string target = (g_locales / (std::string(name) + ".UTF-8")).string();
  const std::string command =
      std::string("localedef -i ") + name + " -f UTF-8 '" + target + "' >/dev/null 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
  return std::filesystem::exists(target);
}

// The separator the program reads at start from LC_ALL=`locale`.
char ReadSeparatorOf(const char* locale) {
  setenv("LC_ALL", locale, 1);
  calc::ReadDecimalSeparatorFromLocale();
  return calc::DecimalSeparator();
}

}  // namespace

class CommaLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::InitProgram();
    g_locales =
        std::filesystem::temp_directory_path() / ("morvane-ui-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_locales);
    QVERIFY2(CompileLocale("de_DE"), "localedef could not build de_DE.UTF-8");
    QVERIFY2(CompileLocale("en_US"), "localedef could not build en_US.UTF-8");
    setenv("LOCPATH", g_locales.c_str(), 1);
  }
  void cleanupTestCase() {
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    calc::SetDecimalSeparator('.');
    std::filesystem::remove_all(g_locales);
  }

  void startsWithoutErrorAndCalculates_data();
  void startsWithoutErrorAndCalculates();
  void keyFilterAdmitsTheSeparatorInForce_data();
  void keyFilterAdmitsTheSeparatorInForce();
  void typedCommaNumberIsStored();
  void comboBoxCompletesWithTheSeparator();
};

void CommaLocaleTest::startsWithoutErrorAndCalculates_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("pressure");   // Edit2 at start
  QTest::addColumn<QString>("custom");     // ComboBox1 at start
  QTest::addColumn<QStringList>("items");  // ComboBox1's list
  QTest::addColumn<QString>("load");       // Edit3 after Enter
  QTest::newRow("de_DE: comma") << "de_DE.UTF-8"
                                << "0,4"
                                << "2,0" << QStringList{"1,2", "2,0", "2,2"} << "1,036";
  QTest::newRow("en_US: full stop") << "en_US.UTF-8"
                                    << "0.4"
                                    << "2.0" << QStringList{"1.2", "2.0", "2.2"} << "1.036";
  QTest::newRow("C: full stop") << "C"
                                << "0.4"
                                << "2.0" << QStringList{"1.2", "2.0", "2.2"} << "1.036";
}

// The start-up of the program: the activation reads every field without an error box, and Enter
// at once calculates the load of the default inputs. The radio captions keep their full stops.
void CommaLocaleTest::startsWithoutErrorAndCalculates() {
  QFETCH(QString, locale);
  QFETCH(QString, pressure);
  QFETCH(QString, custom);
  QFETCH(QStringList, items);
  QFETCH(QString, load);
  ReadSeparatorOf(locale.toLatin1().constData());

  test::DialogCatcher dialogs;
  auto form = test::ShowFreshForm();
  QVERIFY2(dialogs.Count() == 0, qPrintable("error box at start: " + dialogs.Last()));
  QCOMPARE(form->Edit2->text(), pressure);
  QCOMPARE(form->ComboBox1->Text(), custom);
  QStringList shown;
  for (int i = 0; i < form->ComboBox1->count(); ++i) shown << form->ComboBox1->itemText(i);
  QCOMPARE(shown, items);
  QCOMPARE(form->RadioGroup2->Item(0)->text(), QString::fromUtf8("墙面区1.2"));
  QCOMPARE(calc::BasicPressure, 0.4);
  QCOMPARE(calc::CalcHeight, 50.0);

  test::Key(Qt::Key_Return);
  test::Settle();
  QCOMPARE(dialogs.Count(), 0);
  QCOMPARE(form->Edit3->text(), load);
  QCOMPARE(calc::WindLoad, 1.036);
}

void CommaLocaleTest::keyFilterAdmitsTheSeparatorInForce_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::newRow("de_DE: comma kept") << "de_DE.UTF-8"
                                     << "0,5"
                                     << "0,5";
  QTest::newRow("de_DE: full stop dropped") << "de_DE.UTF-8"
                                            << "0.5"
                                            << "05";
  QTest::newRow("de_DE: letters, minus, space dropped") << "de_DE.UTF-8"
                                                        << "1a- ,2"
                                                        << "1,2";
  QTest::newRow("C: full stop kept") << "C"
                                     << "0.5"
                                     << "0.5";
  QTest::newRow("C: comma dropped") << "C"
                                    << "0,5"
                                    << "05";
}

// What typing leaves in a number field, by the separator in force.
void CommaLocaleTest::keyFilterAdmitsTheSeparatorInForce() {
  QFETCH(QString, locale);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  ReadSeparatorOf(locale.toLatin1().constData());
  test::DialogCatcher dialogs;
  auto form = test::ShowFreshForm();
  for (ui::Edit* field : {form->Edit1, form->Edit2}) {
    field->setFocus(Qt::OtherFocusReason);
    field->clear();
    test::Type(typed);
    QCOMPARE(field->text(), shown);
  }
  QCOMPARE(dialogs.Count(), 0);
}

// Typing "0,5" under de_DE stores 0.5 when the field is left, and the calculation uses it.
void CommaLocaleTest::typedCommaNumberIsStored() {
  QCOMPARE(ReadSeparatorOf("de_DE.UTF-8"), ',');
  test::DialogCatcher dialogs;
  auto form = test::ShowFreshForm();
  form->Edit2->setFocus(Qt::OtherFocusReason);
  form->Edit2->selectAll();
  test::Type(QStringLiteral("0,5"));
  QCOMPARE(form->Edit2->text(), QStringLiteral("0,5"));
  test::Click(form->Button1);  // leaves the field, then calculates
  test::Settle();
  QVERIFY2(dialogs.Count() == 0, qPrintable(dialogs.Last()));
  QCOMPARE(calc::BasicPressure, 0.5);
  // 1.036 * 0.5 / 0.4, rounded: 1.295 (an error of the separator would give 12.949 or 0).
  QCOMPARE(form->Edit3->text(), QStringLiteral("1,295"));
  QCOMPARE(calc::WindLoad, 1.295);
}

// The custom shape coefficient: "2" completes to "2,0" from the list, and the value enters the
// state.
void CommaLocaleTest::comboBoxCompletesWithTheSeparator() {
  QCOMPARE(ReadSeparatorOf("de_DE.UTF-8"), ',');
  test::DialogCatcher dialogs;
  auto form = test::ShowFreshForm();
  form->RadioGroup2->SelectByUser(4);  // converts "2,0" at once
  QVERIFY2(dialogs.Count() == 0, qPrintable(dialogs.Last()));
  QCOMPARE(calc::ShapeCoefficient, 2.0);
  QVERIFY(form->ComboBox1->isEnabled());
  form->ComboBox1->setFocus(Qt::OtherFocusReason);
  form->ComboBox1->SetText(QString());
  test::Type(QStringLiteral("2"));
  QCOMPARE(form->ComboBox1->Text(), QStringLiteral("2,0"));
  test::Key(Qt::Key_Backspace);
  test::Type(QStringLiteral(",5"));
  QCOMPARE(form->ComboBox1->Text(), QStringLiteral("2,5"));
  test::Click(form->Button1);
  test::Settle();
  QVERIFY2(dialogs.Count() == 0, qPrintable(dialogs.Last()));
  QCOMPARE(calc::ShapeCoefficient, 2.5);
}

QTEST_MAIN(CommaLocaleTest)
#include "comma_locale_test.moc"
