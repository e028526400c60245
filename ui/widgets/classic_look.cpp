// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/classic_look.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/widgets/window_face.h"

namespace ui {

namespace {

// The window font's face and size. The "Sharp" face of WenQuanYi Zen Hei has a 13 px line at
// 13 px; one pixel less of letter spacing gives the 12 px Chinese cell of the layout, and brings
// the Latin captions close to the layout's extents. The program carries a cut-down copy of the
// face (window_face.h); the desktop's fonts draw any character the copy lacks.
constexpr char kFace[] = "WenQuanYi Zen Hei Sharp";
constexpr int kWindowPixelSize = 13;
constexpr int kWindowFontHeight = -11;
constexpr qreal kLetterSpacing = -1.0;

}  // namespace

void ApplyClassicLook() {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
    QApplication::setStyle(style);
  QApplication::setPalette(ClassicPalette());
  QApplication::setFont(WindowFont());
}

QFont WindowFont() {
  return LayoutFont(kWindowFontHeight);
}

QFont LayoutFont(int height) {
  // Only the one family: a second one would make Qt ask fontconfig for the fallbacks of every
  // font it loads, at start-up, instead of the first time a character is missing.
  const QString embedded = WindowFaceFamily();
  QFont font(embedded.isEmpty() ? QString::fromLatin1(kFace) : embedded);
  font.setPixelSize(std::max(1, kWindowPixelSize + (kWindowFontHeight - height)));
  font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QPalette ClassicPalette() {
  const QColor btnFace(212, 208, 200);
  const QColor btnHighlight(255, 255, 255);
  const QColor light3d(212, 208, 200);
  const QColor btnShadow(128, 128, 128);
  const QColor darkShadow3d(64, 64, 64);
  const QColor window(255, 255, 255);
  const QColor windowText(0, 0, 0);
  const QColor highlight(10, 36, 106);
  const QColor grayText(128, 128, 128);
  const QColor infoBk(255, 255, 225);
  const QColor mid(170, 167, 160);

  QPalette palette(windowText, btnFace, btnHighlight, btnShadow, mid, windowText, btnHighlight,
                   window, btnFace);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, btnFace);
    palette.setColor(group, QPalette::Button, btnFace);
    palette.setColor(group, QPalette::Base, window);
    palette.setColor(group, QPalette::AlternateBase, btnFace);
    palette.setColor(group, QPalette::Light, btnHighlight);
    palette.setColor(group, QPalette::Midlight, light3d);
    palette.setColor(group, QPalette::Dark, btnShadow);
    palette.setColor(group, QPalette::Mid, mid);
    palette.setColor(group, QPalette::Shadow, darkShadow3d);
    palette.setColor(group, QPalette::Highlight, highlight);
    palette.setColor(group, QPalette::HighlightedText, btnHighlight);
    palette.setColor(group, QPalette::ToolTipBase, infoBk);
    palette.setColor(group, QPalette::ToolTipText, windowText);
    palette.setColor(group, QPalette::BrightText, btnHighlight);
    const QColor text = group == QPalette::Disabled ? grayText : windowText;
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::PlaceholderText, grayText);
  }
  return palette;
}

}  // namespace ui
