// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's PDF through a stand-in for Chromium: printed on a thread of its own while
// the window's events go on, cancelled or ended with the window without a process or a folder
// left; the report of Open report removed with the window.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <signal.h>

#include <functional>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "design_test_support.h"
#include "tests/shell/modal_helper.h"

using design::DesignWindow;
using design_test::SetFields;

namespace {

// Runs real design windows whose exports find their programs on a private PATH, where shell
// scripts play Chromium and, for the cancelled Word export, pandoc. ExportFile returns only when
// the export has ended but keeps the event loop turning, so a tick count, a Cancel click or a
// close during it has to be set up with timers before the call. The hanging scripts record two
// process ids in a file, which is both the signal that they are running and the list of what must
// be gone afterwards.
const QStringList kInputs = {"category=C", "w0=0.45", "building-height=60", "width=40", "depth=30"};

// A small PDF with one empty page, its cross-reference table at the offsets it names.
QByteArray MinimalPdf() {
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    // Each offset is taken just before its object is appended: the first is 9, the length of the
    // header line, and the second 58.
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) {
    // A cross-reference entry is exactly 20 bytes, so the offset is padded to ten digits and the
    // space before the newline counts; 9 becomes "0000000009 00000 n ".
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Signal 0 only asks whether the process exists. One that has died but was not yet reaped still
// answers, so its state is read from /proc, where Z means it has ended.
bool Gone(qint64 pid) {
  if (kill(static_cast<pid_t>(pid), 0) != 0) return true;
  const QByteArray stat = ReadAll(QString("/proc/%1/stat").arg(pid));
  // The state follows the program's name in parentheses; the name may itself hold a parenthesis,
  // so the last one counts. An empty read, from a process that went in between, gives -1 and also
  // means gone.
  const qsizetype close = stat.lastIndexOf(')');
  return close < 0 || stat.mid(close + 2, 1) == "Z";
}

// Calls `act` once `ready` holds, looking every few milliseconds from the event loop.
void When(std::function<bool()> ready, std::function<void()> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, act] {
    if (!ready()) return;
    // Stopped before `act`, which may run events of its own and would otherwise be called again by
    // the next tick.
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start();
}

}  // namespace

class DesignPdfTest : public QObject {
  Q_OBJECT

 public:
  // QTEST_MAIN calls this before it makes the application object.
  static void initMain() { design_test::IsolateSettings(); }

 public slots:
  // A public slot, so that QDesktopServices can call it by name while QTest, which runs the
  // private slots, does not take it for a test.
  void openUrl(const QUrl& url) { opened_ << url; }

 private slots:
  void initTestCase() {
    calc::fpu::InitEnvironment();
    QVERIFY(folder_.isValid());
    QDir(folder_.path()).mkpath("bin");
    QDir(folder_.path()).mkpath("tmp");
    // Replaces PATH rather than extending it, so an installed Chromium or pandoc is not found
    // unless a test links it in.
    qputenv("PATH", folder_.filePath("bin").toLocal8Bit());
    qputenv("TMPDIR", folder_.filePath("tmp").toLocal8Bit());
    QFile pdf(folder_.filePath("good.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(MinimalPdf());
  }

  void init() {
    calc::SetDecimalSeparator('.');
    QSettings().clear();
    // A pid file left by an earlier test would make When act before the new printer has started.
    QFile::remove(Pids());
  }

  void cleanup() {
    // TMPDIR points here, so a working folder that an export leaves behind fails the test that
    // made it.
    QCOMPARE(QDir(folder_.filePath("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
  }

  void aPdfIsPrintedWhileTheWindowGoesOn() {
    Printer("sleep 1; cat '" + folder_.filePath("good.pdf") + "' > \"$out\"");
    DesignWindow window;
    window.show();
    SetFields(window, kInputs);
    QVERIFY(window.Request().has_value());
    int ticks = 0;
    bool progressShown = false;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] {
      ++ticks;
      if (auto* progress = window.findChild<QProgressDialog*>("progress")) {
        progressShown = progressShown || progress->isVisible();
      }
    });
    ticker.start(20);
    const QString path = folder_.filePath("report.pdf");
    QVERIFY(window.ExportFile(design::ExportKind::kPdfReport, path));
    // A 20 ms ticker fires about 50 times during the script's one-second sleep; a blocked event
    // loop would give almost none, and 20 leaves room for a slow machine.
    QVERIFY2(ticks >= 20, qPrintable(QString("%1 ticks in a second's print").arg(ticks)));
    QVERIFY(progressShown);
    QVERIFY(!window.Printing());
    QCOMPARE(ReadAll(path), MinimalPdf());
  }

  void aCancelledPrintEndsThePrinterAndWritesNothing() {
    HangingPrinter();
    DesignWindow window;
    window.show();
    SetFields(window, kInputs);
    When([this] { return QFile::exists(Pids()); },
         [&window] {
           // As the user cancels: its button.
           window.findChild<QProgressDialog*>("progress")->findChild<QPushButton*>()->click();
         });
    const QString path = folder_.filePath("cancelled.pdf");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!window.ExportFile(design::ExportKind::kPdfReport, path));
    // The script would sleep for 60 seconds, so returning within 20 shows that the cancel ended it
    // and not its own finish.
    QVERIFY(clock.elapsed() < 20000);
    QVERIFY(!QFile::exists(path));
    ExpectGone();
  }

  // The Word document runs the same way: pandoc on a thread behind the progress box, ended by
  // its Cancel with its group and its folder; a real pandoc makes the file.
  void aWordDocumentIsMadeOffTheWindowAndACancelEndsPandoc() {
    if (!QFile::exists("/usr/bin/rsvg-convert") || !QFile::exists("/usr/bin/pandoc")) {
      QSKIP("pandoc and rsvg-convert are not installed");
    }
    const QString pandoc = folder_.filePath("bin/pandoc");
    const QString rsvg = folder_.filePath("bin/rsvg-convert");
    // QFile::link does not replace an existing name, so any earlier link goes first; the same
    // holds for the pandoc script below.
    QFile::remove(rsvg);
    QVERIFY(QFile::link("/usr/bin/rsvg-convert", rsvg));
    QFile script(pandoc);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(("#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 60 & echo $$ $! > '" + Pids() +
                  ".new'; mv '" + Pids() + ".new' '" + Pids() + "'; wait\n")
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    {
      DesignWindow window;
      window.show();
      SetFields(window, kInputs);
      When([this] { return QFile::exists(Pids()); },
           [&window] {
             window.findChild<QProgressDialog*>("progress")->findChild<QPushButton*>()->click();
           });
      const QString path = folder_.filePath("cancelled.docx");
      QVERIFY(!window.ExportFile(design::ExportKind::kDocxReport, path));
      QVERIFY(!QFile::exists(path));
      ExpectGone();
    }
    QVERIFY(QFile::remove(pandoc));
    QVERIFY(QFile::link("/usr/bin/pandoc", pandoc));
    DesignWindow window;
    window.show();
    SetFields(window, kInputs);
    const QString path = folder_.filePath("report.docx");
    QVERIFY(window.ExportFile(design::ExportKind::kDocxReport, path));
    // A .docx is a ZIP archive, which starts with these four bytes.
    QVERIFY(ReadAll(path).startsWith("PK\x03\x04"));
    QVERIFY(QFile::remove(pandoc));
    QVERIFY(QFile::remove(rsvg));
  }

  void closingTheWindowWhilePrintingEndsThePrinterThenTheWindow() {
    HangingPrinter();
    DesignWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetFields(window, kInputs);
    window.SaveFile(folder_.filePath("closing.morvane"));
    // Starts as true so that the test also fails if the timer never got to close the window.
    bool closedAtOnce = true;
    When([this] { return QFile::exists(Pids()); },
         [&window, &closedAtOnce] { closedAtOnce = window.close(); });
    QVERIFY(!window.ExportFile(design::ExportKind::kPdfReport, folder_.filePath("closed.pdf")));
    // The first close is refused while the print runs; the window goes only once events are
    // processed after it, hence the retrying check below.
    QVERIFY(!closedAtOnce);
    ExpectGone();
    QTRY_VERIFY(!window.isVisible());
  }

  void theReportOfOpenReportGoesWithTheWindow() {
    QDesktopServices::setUrlHandler("file", this, "openUrl");
    opened_.clear();
    {
      DesignWindow window;
      SetFields(window, kInputs);
      QVERIFY(window.Request().has_value());
      window.findChild<QAction*>("openReportAction")->trigger();
      QCOMPARE(opened_.size(), 1);
      QVERIFY(QFile::exists(opened_.first().toLocalFile()));
      QVERIFY(opened_.first().toLocalFile().startsWith(folder_.filePath("tmp")));
    }
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(!QFile::exists(opened_.first().toLocalFile()));
  }

 private:
  QString Pids() const { return folder_.filePath("pids"); }

  // The stand-in: `body` runs with $out the file it is to print to.
  void Printer(const QString& body) {
    QFile file(folder_.filePath("bin/chromium"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The script sets its own PATH, as the inherited one holds no sleep, cat or mv. It then walks
    // its arguments and strips the option's name from the one that carries the output path.
    file.write(("#!/bin/sh\nPATH=/usr/bin:/bin\nfor a; do case \"$a\" in --print-to-pdf=*) "
                "out=\"${a#--print-to-pdf=}\";; esac; done\n" +
                body + "\n")
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  // One that records its pid and its helper's, then waits.
  void HangingPrinter() {
    // The ids of the shell and its background sleep are written under another name and then moved,
    // so whoever sees the file finds both in it. The final wait keeps the shell alive beside its
    // helper.
    Printer("sleep 60 & echo $$ $! > '" + Pids() + ".new'; mv '" + Pids() + ".new' '" + Pids() +
            "'; wait");
  }
  void ExpectGone() {
    const QList<QByteArray> pids = ReadAll(Pids()).trimmed().split(' ');
    // Guards the loop below: an empty or missing file splits into one empty item, not two. The
    // retry allows for processes that take a moment to die.
    QCOMPARE(pids.size(), 2);
    for (const QByteArray& pid : pids) QTRY_VERIFY(Gone(pid.toLongLong()));
  }

  QTemporaryDir folder_;
  QList<QUrl> opened_;
};

QTEST_MAIN(DesignPdfTest)
#include "design_pdf_test.moc"
