// SPDX-License-Identifier: GPL-2.0-or-later
// Shortening a message to fit its box: the middle of the quoted text gives way to an ellipsis,
// its start and end and everything around it stay; a text that fits is unchanged.
#include <QtTest>

#include "ui/shell/fit_text.h"

namespace {

// A box that holds at most `limit` characters.
auto AtMost(qsizetype limit) {
  return [limit](const QString& text) { return text.size() <= limit; };
}

const QString kEllipsis{QChar(shell::kEllipsis)};

}  // namespace

class FitTextTest : public QObject {
  Q_OBJECT

 private slots:
  void shortensTheQuotedMiddle_data();
  void shortensTheQuotedMiddle();
  void neverSplitsASurrogatePair();
  void aTextBeyondTheBoundIsNotMeasured();
};

void FitTextTest::shortensTheQuotedMiddle_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("expected");
  const QString tail = QStringLiteral("' is not a valid floating point value.");
  QTest::newRow("fits: unchanged") << "'0.4' is not a valid floating point value." << 1000
                                   << "'0.4' is not a valid floating point value.";
  QTest::newRow("exactly at the limit") << "'abcdef'" << 8 << "'abcdef'";
  QTest::newRow("quoted middle cut, ends kept alike")
      << "'abcdefghij'" << 9 << "'abc" + kEllipsis + "hij'";
  QTest::newRow("one character less: one fewer at each end")
      << "'abcdefghij'" << 8 << "'ab" + kEllipsis + "ij'";
  QTest::newRow("text around the quote kept")
      << "'" + QString(100, QLatin1Char('7')) + "1234" + tail << int(tail.size()) + 4
      << "'7" + kEllipsis + "4" + tail;
  QTest::newRow("an apostrophe inside the quoted text")
      << "'it's 1.2.3.4.5'!" << 12 << "'it's" + kEllipsis + ".4.5'!";
  QTest::newRow("no quote: the middle of the whole text")
      << "Invalid floating point operation" << 11 << "Inval" + kEllipsis + "ation";
  QTest::newRow("nothing fits: no quoted character kept")
      << "'abcdefghij' is bad" << 3 << "'" + kEllipsis + "' is bad";
  QTest::newRow("a lone apostrophe: the whole text")
      << "don't stop" << 5 << "do" + kEllipsis + "op";
}

void FitTextTest::shortensTheQuotedMiddle() {
  QFETCH(QString, text);
  QFETCH(int, limit);
  QFETCH(QString, expected);
  QCOMPARE(shell::ShortenToFit(text, AtMost(limit)), expected);
}

void FitTextTest::neverSplitsASurrogatePair() {
  const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E, two UTF-16 units
  const QString text = "'" + clef.repeated(20) + "'";
  for (int limit = 3; limit < text.size(); ++limit) {
    const QString shown = shell::ShortenToFit(text, AtMost(limit));
    QVERIFY2(shown.size() <= limit, qPrintable(QString::number(limit)));
    QVERIFY2(shown.isValidUtf16(),
             qPrintable(QStringLiteral("limit %1: %2").arg(limit).arg(shown)));
  }
}

void FitTextTest::aTextBeyondTheBoundIsNotMeasured() {
  const QString huge = "'" + QString(1 << 20, QLatin1Char('1')) + "' is not a valid value";
  qsizetype longestMeasured = 0;
  const auto fits = [&longestMeasured](const QString& text) {
    longestMeasured = std::max(longestMeasured, text.size());
    return text.size() <= 500;
  };
  const QString shown = shell::ShortenToFit(huge, fits, 4000);
  QVERIFY(longestMeasured <= 4000);
  QVERIFY(shown.size() <= 500 && shown.size() >= 498);
  QVERIFY(shown.startsWith(QStringLiteral("'111")));
  QVERIFY(shown.endsWith(QStringLiteral("11' is not a valid value")));
  QVERIFY(shown.contains(kEllipsis));
}

QTEST_MAIN(FitTextTest)
#include "fit_text_test.moc"
