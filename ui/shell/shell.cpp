// SPDX-License-Identifier: GPL-2.0-or-later
// The two message displays: the simple message dialog and the top-level error display.
#include "ui/shell/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "ui/shell/fit_text.h"
#include "ui/shell/hooks.h"
#include "ui/shell/message_dialog.h"
#include "ui/shell/modal_scope.h"
#include "ui/shell/title.h"
#include "ui/shell/window_placement.h"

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

// A text far longer than any box on the screen can show is cut to a bound first, without
// measuring it: laying out a megabyte of text takes seconds.
QString WithinScreenBound(const QString& text) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return text;
  const qsizetype bound = LongestThatCanFit(QFontMetrics(QApplication::font("QMessageBoxLabel")),
                                            screen->availableGeometry().size());
  return ShortenToFit(text,
                      [bound](const QString& candidate) { return candidate.size() <= bound; });
}

// The error box: the system's message box, never larger than the part of the screen that
// windows may take. A message that would make it larger is shortened in the middle of its
// quoted text, so that the start and the end of that text and the OK button stay in sight.
class ErrorBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    FitOnScreen();
  }

 private:
  void FitOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize area = screen->availableGeometry().size().shrunkBy(ExpectedFrameMargins());
    const QString full = text();
    // While the box is shown, each new text sizes it again.
    const auto fits = [this, area](const QString& candidate) {
      if (text() != candidate) setText(candidate);
      return width() <= area.width() && height() <= area.height();
    };
    const QLabel* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label != nullptr ? label->font() : font());
    const QString shown = ShortenToFit(full, fits, LongestThatCanFit(metrics, area));
    if (text() != shown) setText(shown);
    if (shown != full) CentreOnScreen(this);
  }
};

void ShowError(const QString& message) noexcept {
  if (InstalledHooks().beforeErrorDisplay != nullptr) InstalledHooks().beforeErrorDisplay();
  try {
    RunModal([&](QWidget* parent) {
      auto* box = new ErrorBox(QMessageBox::Critical, ApplicationTitle(),
                               WithinScreenBound(WithFullStop(message)), QMessageBox::Ok, parent);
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
