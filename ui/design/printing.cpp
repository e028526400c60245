// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/printing.h"

#include <QProcess>
#include <QStringList>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "ui/design/language.h"

namespace design {

namespace {

// lp only queues the job; a spooler that does not answer in this time is a failure.
constexpr int kLpTimeoutMs = 30000;

}  // namespace

QString SendToPrinter(const QString& printer, const QString& file) {
  QProcess lp;
  lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printer, file});
  if (!lp.waitForStarted()) {
    return Tr(
        "Printing needs CUPS: the command lp was not found. Install the package "
        "cups-client, or export the report as PDF and print it from a PDF viewer.");
  }
  const bool finished = lp.waitForFinished(kLpTimeoutMs);
  if (finished && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0) return {};
  if (!finished) lp.kill();
  QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
  if (reason.isEmpty()) reason = lp.errorString();
  return FromUtf8(sheet::Fill(
      sheet::_("The printer {printer} did not take the report: {reason}"),
      {{"printer", sheet::Quoted(printer.toStdString())}, {"reason", reason.toStdString()}}));
}

}  // namespace design
