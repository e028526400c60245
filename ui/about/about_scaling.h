// SPDX-License-Identifier: GPL-2.0-or-later
// Scaling of the About window to the display resolution. The layout is drawn for 96 dpi; on a
// display of another resolution the window scales itself once, when it is built: its font
// follows the resolution, and every position and size is multiplied by the ratio of the font's
// new line height to its line height at 96 dpi (13 px with the intended window font).
// The main window never scales.
#pragma once

#include <QFont>

namespace about {

inline constexpr int kDesignDpi = 96;

struct Scaling {
  int dpi = kDesignDpi;
  int new_text_height = 1;     // line height of `font`
  int design_text_height = 1;  // line height of the window font at 96 dpi
  QFont font;                  // the window font at `dpi`

  // A layout value at 96 dpi to the display: v * new / design, rounded to the nearest pixel
  // (halves away from zero).
  int operator()(int value) const;
  double Factor() const { return double(new_text_height) / double(design_text_height); }
};

// The window font for a display of `dpi`: at 96 the window font itself; otherwise the size (of
// the window face, or of its cut without bitmap strikes) whose line height comes nearest to
// 13 px carried to `dpi`, so that the window scales by about the resolution's ratio.
QFont WindowFontForDpi(int dpi);

// Font and factor for a display of `dpi` logical dots per inch. At 96 the factor is exactly 1.
Scaling ScalingForDpi(int dpi);

// The resolution the About window is built for: the primary screen's logical dpi, rounded.
// Where Qt itself already scales the whole program (device pixel ratio above 1) this is the
// resolution left after Qt's own scaling, so the window is never scaled twice.
int DisplayDpi();

}  // namespace about
