// Placeholder implementations; the real displays replace these.
#include "ui/shell/shell.h"

#include <QApplication>
#include <QMessageBox>

#include "calc/fpu.h"

namespace shell {

QString ApplicationTitle() { return QStringLiteral("Morvane"); }

void ShowMessage(const QString& text) {
  QMessageBox::information(nullptr, ApplicationTitle(), text);
}

void ShowException(const std::exception& error) {
  calc::fpu::InitEnvironment();
  QMessageBox::critical(nullptr, ApplicationTitle(), QString::fromUtf8(error.what()));
}

void ShowUnknownException() {
  calc::fpu::InitEnvironment();
  QMessageBox::critical(nullptr, ApplicationTitle(), QStringLiteral("Unknown error"));
}

}  // namespace shell
