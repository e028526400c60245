// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/about_scaling.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "ui/widgets/classic_look.h"
#include "ui/widgets/window_face.h"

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
  const QFont design = ui::WindowFont();
  if (dpi == kDesignDpi) return design;
  // The line the resolution asks for, in pixels, and the size that carries the design size to it.
  const int designPixels = DesignPixelSize(design);
  const double wanted = double(QFontMetrics(design).height()) * dpi / kDesignDpi;
  const int proportional = std::max(1, MulDiv(designPixels, dpi, kDesignDpi));

  // The window face draws bitmap strikes up to 16 px and outlines a third taller above; its cut
  // without strikes has the outlines' line at every size. Of both, the font whose line comes
  // nearest to the wanted one; on a tie the window face, then the size nearest the proportional.
  QStringList families{design.family()};
  const QString outline = ui::WindowOutlineFaceFamily();
  if (!outline.isEmpty()) families.append(outline);
  QFont best = design;
  best.setPixelSize(proportional);
  double bestDistance = std::abs(QFontMetrics(best).height() - wanted);
  for (const QString& family : families) {
    for (int pixels = std::max(1, proportional / 2); pixels <= proportional * 3 / 2 + 1; ++pixels) {
      QFont font = design;
      font.setFamily(family);
      font.setPixelSize(pixels);
      const double distance = std::abs(QFontMetrics(font).height() - wanted);
      const bool nearer = distance < bestDistance - 1e-9;
      const bool tie = std::abs(distance - bestDistance) <= 1e-9 && best.family() == family &&
                       std::abs(pixels - proportional) < std::abs(best.pixelSize() - proportional);
      if (nearer || tie) {
        best = font;
        bestDistance = distance;
      }
    }
  }
  return best;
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
