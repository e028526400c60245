// SPDX-License-Identifier: GPL-2.0-or-later
// Printing through lp: the printer's and the file's names reach lp as they are, never through a
// shell; no lp, or an lp that refuses, is a message for the user.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/design/printing.h"

// Checks SendToPrinter against shell scripts named lp: an empty string means the job was taken,
// anything else is the message for the user. WriteLp installs a script and puts its folder ahead
// of the saved PATH, and cleanup restores that PATH after each test.
class DesignPrintingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(bin_.isValid());
    path_ = qgetenv("PATH");
  }
  void cleanup() { qputenv("PATH", path_); }

  void namesReachLpAsTheyAre() {
    const QString log = bin_.filePath("arguments");
    WriteLp("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n");
    // A shell would run the part after the semicolon and create the file "injected"; the log must
    // instead show the whole name as one argument.
    const QString printer = "Office; touch " + bin_.filePath("injected");
    const QString file = bin_.filePath("$(touch x) report.pdf");
    QCOMPARE(design::SendToPrinter(printer, file), QString());
    QFile arguments(log);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(arguments.readAll()), "-d\n" + printer + "\n" + file + "\n");
    QVERIFY(!QFile::exists(bin_.filePath("injected")));
  }

  void anLpThatRefusesIsReported() {
    WriteLp("#!/bin/sh\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    const QString failure = design::SendToPrinter("Nowhere", bin_.filePath("r.pdf"));
    QVERIFY2(failure.contains("'Nowhere'") &&
                 failure.contains("lp: The printer or class does not exist."),
             qPrintable(failure));
  }

  void whatLpSaysIsOneEscapedLineOfAReadableLength() {
    // The last line here is 100000 x's, so the message must be cut to under 400 characters while
    // keeping the end of that line.
    WriteLp(
        "#!/bin/sh\nprintf 'first\\n\\033[2Jlast \\342\\200\\256 line\\n\\n' >&2\n"
        "head -c 100000 /dev/zero | tr '\\0' x >&2\nexit 1\n");
    QString failure = design::SendToPrinter("Office", bin_.filePath("r.pdf"));
    QVERIFY2(!failure.contains('\n') && failure.size() < 400, qPrintable(failure));
    QVERIFY2(failure.endsWith(QString(100, 'x') + "'"), qPrintable(failure));
    // Without the x's, the trailing blank line is skipped and the last line with text is quoted.
    // Its escape byte and the three bytes of U+202E, which reverses text direction, come out as
    // octal.
    WriteLp("#!/bin/sh\nprintf 'first\\n\\033[2Jlast \\342\\200\\256 line\\n\\n' >&2\nexit 1\n");
    failure = design::SendToPrinter("Office", bin_.filePath("r.pdf"));
    QCOMPARE(failure,
             "The printer 'Office' did not take the report: $'\\033[2Jlast "
             "\\342\\200\\256 line'");
  }

  void withoutCupsTheMessageSaysWhatToInstall() {
    qputenv("PATH", bin_.filePath("empty").toLocal8Bit());
    const QString failure = design::SendToPrinter("Office", bin_.filePath("r.pdf"));
    QVERIFY2(failure.contains("CUPS") && failure.contains("cups-client"), qPrintable(failure));
  }

 private:
  // A stand-in for lp, first on PATH.
  void WriteLp(const QString& script) {
    QFile lp(bin_.filePath("lp"));
    QVERIFY(lp.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lp.write(script.toUtf8());
    lp.close();
    QVERIFY(lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Built from the saved path, so repeated calls do not pile up entries, and the scripts still
    // find head and tr.
    qputenv("PATH", bin_.path().toLocal8Bit() + ":" + path_);
  }

  QTemporaryDir bin_;
  QByteArray path_;
};

QTEST_GUILESS_MAIN(DesignPrintingTest)
#include "design_printing_test.moc"
