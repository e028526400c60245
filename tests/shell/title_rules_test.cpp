// SPDX-License-Identifier: GPL-2.0-or-later
// The application title from the executable's name, and the full-stop rule of the error display.
#include <QCoreApplication>
#include <QtTest>

#include "ui/shell/shell.h"
#include "ui/shell/title.h"

class TitleRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void titleFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("program name") << "/usr/bin/morvane"
                                  << "morvane";
    QTest::newRow("capitals with extension") << "/opt/x/CALC.EXE"
                                             << "Calc";
    QTest::newRow("cut at the first full stop") << "/opt/x/wind.load.v2.exe"
                                                << "wind";
    QTest::newRow("first letter keeps its case") << "/opt/x/mORVANE"
                                                 << "morvane";
    QTest::newRow("mixed case") << "/opt/x/MoRvAnE"
                                << "Morvane";
    QTest::newRow("full stop in a folder name") << "/opt/app.d/tool"
                                                << "tool";
    QTest::newRow("no folder") << "calc.exe"
                               << "calc";
    QTest::newRow("backslash is no separator") << "/opt/a\\B.exe"
                                               << "a\\b";
    QTest::newRow("digits and signs") << "/opt/7ZIP-GUI_x.bin"
                                      << "7zip-gui_x";
    QTest::newRow("non-ASCII first letter")
        << QString::fromUtf8("/opt/école") << QString::fromUtf8("école");
    QTest::newRow("name starting with a full stop") << "/opt/.hidden"
                                                    << "";
    QTest::newRow("empty path") << ""
                                << "";
    QTest::newRow("non-ASCII letters")
        << QString::fromUtf8("/opt/ÉCOLE.EXE") << QString::fromUtf8("École");
    QTest::newRow("Chinese name") << QString::fromUtf8("/opt/风荷载ABC.exe")
                                  << QString::fromUtf8("风荷载abc");
    QTest::newRow("first character outside the BMP")
        << QString::fromUtf8("/opt/\U0001D400BC") << QString::fromUtf8("\U0001D400bc");
  }
  void titleFromPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(shell::TitleFromExecutablePath(path), title);
  }

  void titleIsAtMost255Characters() {
    const QString name(300, QLatin1Char('A'));
    const QString title = shell::TitleFromExecutablePath(QStringLiteral("/x/") + name);
    QCOMPARE(title.size(), 255);
    QCOMPARE(title, QLatin1Char('A') + QString(254, QLatin1Char('a')));

    // A character outside the BMP at the limit is dropped whole, never split.
    const QString wide = QString(254, QLatin1Char('a')) + QString::fromUtf8("\U0001D400") + "z";
    const QString cut = shell::TitleFromExecutablePath(QStringLiteral("/x/") + wide);
    QCOMPARE(cut, QString(254, QLatin1Char('a')));
  }

  void applicationTitleComesFromThisExecutable() {
    QCOMPARE(shell::ApplicationTitle(),
             shell::TitleFromExecutablePath(QCoreApplication::applicationFilePath()));
    QCOMPARE(shell::ApplicationTitle(), QStringLiteral("title_rules_test"));
  }

  void fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("digit") << "error 42"
                           << "error 42.";
    QTest::newRow("quote of the conversion message")
        << "'abc' is not a valid floating point value"
        << "'abc' is not a valid floating point value.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("exclamation mark") << "计算高度输入有误!"
                                      << "计算高度输入有误!";
    QTest::newRow("space") << "trailing "
                           << "trailing ";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("slash sorts after the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("colon") << "a:"
                           << "a:.";
    QTest::newRow("closing quote") << "'x'"
                                   << "'x'";
    QTest::newRow("tilde") << "a~"
                           << "a~.";
    QTest::newRow("DEL") << QStringLiteral("a\x7f") << QStringLiteral("a\x7f.");
    QTest::newRow("Chinese character") << "风荷载"
                                       << "风荷载.";
    QTest::newRow("ideographic full stop") << "完成。"
                                           << "完成。.";
    QTest::newRow("character outside the BMP")
        << QString::fromUtf8("x\U0001F600") << QString::fromUtf8("x\U0001F600.");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only a full stop") << "."
                                      << ".";
  }
  void fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(shell::WithFullStop(message), shown);
  }
};

QTEST_GUILESS_MAIN(TitleRulesTest)
#include "title_rules_test.moc"
