// SPDX-License-Identifier: GPL-2.0-or-later
// The two message displays: the simple message dialog and the top-level error display.
#include "ui/shell/shell.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "calc/fpu.h"
#include "ui/shell/message_dialog.h"
#include "ui/shell/modal_scope.h"

namespace shell {

namespace {

// Runs a modal display built for one call, placed over the active window, and destroys it; the
// active window and its focus control are restored afterwards.
template <class Build>
void RunModal(Build build) {
  const ModalScope scope;
  QPointer<QDialog> dialog = build(scope.ActiveWindow());
  dialog->exec();
  delete dialog.data();  // gone already if its parent window was destroyed meanwhile
}

void ShowError(const QString& message) noexcept {
  calc::fpu::InitEnvironment();
  try {
    RunModal([&](QWidget* parent) {
      auto* box = new QMessageBox(QMessageBox::Critical, ApplicationTitle(), WithFullStop(message),
                                  QMessageBox::Ok, parent);
      box->setTextFormat(Qt::PlainText);
      // The classic box shows a plain button; some desktop themes would add an icon to it.
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->setIcon(QIcon());
      box->setWindowModality(Qt::ApplicationModal);
      return box;
    });
  } catch (...) {
    // Nothing can be shown (out of memory); the loop goes on.
  }
}

}  // namespace

QString WithFullStop(const QString& message) {
  if (message.isEmpty()) return message;
  const char16_t last = message.back().unicode();
  // In byte order every byte of a non-ASCII character sorts after ".".
  if (last > u'.') return message + QLatin1Char('.');
  return message;
}

void ShowMessage(const QString& text) {
  RunModal([&](QWidget* parent) {
    auto* dialog = new MessageDialog(ApplicationTitle(), text, parent);
    CentreOnScreen(dialog);
    return dialog;
  });
}

void ShowException(const std::exception& error) noexcept {
  try {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
  }
}

void ShowUnknownException() noexcept {
  ShowError(QStringLiteral("Unknown error"));
}

}  // namespace shell
