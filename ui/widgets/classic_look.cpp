// Placeholder; the full classic look replaces this.
#include "ui/widgets/classic_look.h"

#include <QApplication>
#include <QStyleFactory>

namespace ui {

void ApplyClassicLook() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  QApplication::setFont(WindowFont());
}

QFont WindowFont() {
  QFont font(QStringLiteral("WenQuanYi Zen Hei"));
  font.setPixelSize(12);
  return font;
}

}  // namespace ui
