// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/label.h"

#include <QEvent>
#include <QFontMetrics>

namespace ui {

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setMargin(0);
  setIndent(0);
  setAutoFillBackground(true);  // not transparent: the parent's colour behind the text
  setBackgroundRole(QPalette::Window);
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  FitToText();
}

void Label::SetCaption(const QString& caption) {
  setText(caption);
  FitToText();
}

QSize Label::TextExtent(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

void Label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToText();
}

void Label::FitToText() {
  if (autoSize_) resize(TextExtent(text(), font()));
}

}  // namespace ui
