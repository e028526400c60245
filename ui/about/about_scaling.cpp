// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/about_scaling.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "ui/widgets/classic_look.h"

namespace about {
namespace {

// value * numerator / denominator, rounded to nearest with halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  const long long rounded =
      product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

// Pixel size of a font at 96 dpi, whether it was given in pixels or in points.
int DesignPixelSize(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return static_cast<int>(std::lround(font.pointSizeF() * kDesignDpi / 72.0));
}

}  // namespace

int Scaling::operator()(int value) const {
  return MulDiv(value, new_text_height, design_text_height);
}

QFont WindowFontForDpi(int dpi) {
  QFont font = ui::WindowFont();
  font.setPixelSize(MulDiv(DesignPixelSize(font), dpi, kDesignDpi));
  return font;
}

Scaling ScalingForDpi(int dpi) {
  Scaling scaling;
  scaling.dpi = dpi;
  scaling.font = WindowFontForDpi(dpi);
  scaling.design_text_height = QFontMetrics(WindowFontForDpi(kDesignDpi)).height();
  scaling.new_text_height =
      dpi == kDesignDpi ? scaling.design_text_height : QFontMetrics(scaling.font).height();
  return scaling;
}

int DisplayDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kDesignDpi;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

}  // namespace about
