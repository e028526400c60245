// SPDX-License-Identifier: GPL-2.0-or-later
// The classic, unthemed look of the program's windows: Qt's "Windows" style, the classic
// system colours (button face grey and friends) and the window font, applied by the program
// itself whatever the desktop theme.
#pragma once

#include <QFont>
#include <QPalette>

namespace ui {

// Applies style, palette and font to the whole application. Call once after QApplication.
void ApplyClassicLook();

// The window font: 13 px line height, 12 px wide Chinese characters ("计算高度：" is 60 px).
// Its face is the program's own copy of the face (window_face.h) once a QGuiApplication exists,
// with the desktop's fonts behind it for any character the copy lacks.
QFont WindowFont();

// A font of the window font's face for a layout font height: -11 is the window font itself,
// each pixel more or less of height gives a pixel more or less of size (-13 for the result box,
// -5 for the exponent of a unit).
QFont LayoutFont(int height);

// The classic system colours: clBtnFace (212, 208, 200) for windows and buttons, clWindow white
// for edit fields, clHighlight navy, clGrayText for disabled text.
QPalette ClassicPalette();

}  // namespace ui
