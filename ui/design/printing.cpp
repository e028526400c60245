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
  // Its last line that says something, escaped and cut as every quoted text: one line.
  const QStringList lines = QString::fromLocal8Bit(lp.readAllStandardError().right(64 * 1024))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QString said;
  for (auto line = lines.crbegin(); line != lines.crend() && said.isEmpty(); ++line) {
    said = line->trimmed();
  }
  const std::string reason =
      said.isEmpty() ? lp.errorString().toStdString() : sheet::Quoted(said.toStdString());
  return FromUtf8(
      sheet::Fill(sheet::_("The printer {printer} did not take the report: {reason}"),
                  {{"printer", sheet::Quoted(printer.toStdString())}, {"reason", reason}}));
}

}  // namespace design
