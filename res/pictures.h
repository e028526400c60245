// SPDX-License-Identifier: GPL-2.0-or-later
// The program's pictures, compiled in as Qt resources.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace res {

// MAINICON: the program icon, 32 x 32, 16 standard colours with a transparency mask.
QString ProgramIconPath();  // ":/res/MAINICON.ico"
QIcon ProgramIcon();

// The About window's picture: 32 x 32, 4 bits per pixel, 16 colours, opaque.
QString AboutPicturePath();  // ":/res/about.bmp"
QImage AboutPicture();

}  // namespace res
