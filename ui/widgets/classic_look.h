// The classic, unthemed look of the program's windows: Qt's "Windows" style, the classic
// system colours (button face grey and friends) and the window font, applied by the program
// itself whatever the desktop theme.
#pragma once

#include <QFont>

namespace ui {

// Applies style, palette and font to the whole application. Call once after QApplication.
void ApplyClassicLook();

// The window font: 13 px line height, 12 px wide Chinese characters.
QFont WindowFont();

}  // namespace ui
