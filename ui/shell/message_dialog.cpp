// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "ui/shell/fit_text.h"
#include "ui/shell/window_placement.h"

namespace shell {

namespace {

constexpr int kTextHeightLimit = 1 << 20;
// Room that a title bar takes besides the caption: frame icon and the buttons at its ends.
constexpr int kCaptionButtonsWidth = 128;

// Dialog units of a font: the average width of the Latin letters (in quarters) and the line
// height (in eighths), as the classic dialogs measure their margins and buttons.
struct DialogUnits {
  int x;
  int y;
};

DialogUnits UnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  return {std::max(1, average), std::max(1, metrics.height())};
}

int Scale(int value, int numerator, int denominator) {
  return (value * numerator + denominator / 2) / denominator;
}

int HalfScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return std::max(1, (screen != nullptr ? screen->geometry().width() : 640) / 2);
}

// The part of the primary screen that windows may take (without panels).
QSize AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().size() : QSize(640, 480);
}

// A window icon that draws nothing, so that the frame shows no icon of the application.
QIcon NoIcon() {
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

// The extent of `text` wrapped at `maxWidth`, and the flags it is drawn with.
QSize WrappedExtent(const QFont& font, const QString& text, int maxWidth, int* flags) {
  const QFontMetrics metrics(font);
  *flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  QRect extent = metrics.boundingRect(QRect(0, 0, maxWidth, kTextHeightLimit), *flags, text);
  if (extent.width() > maxWidth) {
    // A word wider than the limit: break it wherever the line is full.
    *flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
    extent = metrics.boundingRect(QRect(0, 0, maxWidth, kTextHeightLimit), *flags, text);
  }
  return QSize(std::min(extent.width(), maxWidth), std::max(extent.height(), metrics.height()));
}

}  // namespace

MessageText::MessageText(const QString& text, int maxWidth, QWidget* parent)
    : QLabel(parent), flags_(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setWordWrap(true);
  setFixedSize(WrappedExtent(font(), text, maxWidth, &flags_));
}

void MessageText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), flags_, palette(), isEnabled(), text(),
                        foregroundRole());
}

MessageDialog::MessageDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("MessageDialog"));
  setWindowTitle(title);
  setWindowIcon(NoIcon());
  setWindowModality(Qt::ApplicationModal);
  setFont(QApplication::font("QMessageBoxLabel"));

  const DialogUnits units = UnitsOf(font());
  const int horzMargin = Scale(8, units.x, 4);
  const int vertMargin = Scale(8, units.y, 8);
  const int vertSpacing = Scale(10, units.y, 8);
  const int buttonWidth = Scale(50, units.x, 4);
  const int buttonHeight = Scale(14, units.y, 8);

  // A text that would make the dialog taller than the screen is shortened in its middle.
  const int maxWidth = HalfScreenWidth();
  const int chrome = 2 * vertMargin + vertSpacing + buttonHeight;
  const QSize area = AvailableArea().shrunkBy(ExpectedFrameMargins());
  const QFontMetrics metrics(font());
  int flags = 0;
  const QString shown = ShortenToFit(
      text,
      [&](const QString& candidate) {
        return WrappedExtent(font(), candidate, maxWidth, &flags).height() + chrome <=
               area.height();
      },
      LongestThatCanFit(metrics, QSize(maxWidth, area.height())));
  text_ = new MessageText(shown, maxWidth, this);
  text_->setObjectName(QStringLiteral("Message"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OK"));
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  ok_->setFixedSize(buttonWidth, buttonHeight);
  // OK, Enter, Space on the button, Escape, the close box and Alt+F4 all end the dialog; the
  // result is never read.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  // Wide enough for the text and the button, and for the caption beside the frame's buttons, which
  // a window manager would otherwise cut short.
  // Title bars draw their caption in bold.
  QFont captionFont = font();
  captionFont.setBold(true);
  const int captionWidth =
      QFontMetrics(captionFont).horizontalAdvance(title) + kCaptionButtonsWidth;
  const int width = std::max(std::max(text_->width(), buttonWidth) + 2 * horzMargin, captionWidth);
  text_->move(horzMargin, vertMargin);
  const int buttonTop = vertMargin + text_->height() + vertSpacing;
  ok_->move((width - buttonWidth) / 2, buttonTop);
  setFixedSize(width, buttonTop + buttonHeight + vertMargin);
  ok_->setFocus(Qt::OtherFocusReason);
}

}  // namespace shell
