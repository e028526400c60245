// SPDX-License-Identifier: GPL-2.0-or-later
#include "res/pictures.h"

namespace res {

QString ProgramIconPath() {
  return QStringLiteral(":/res/MAINICON.ico");
}

QIcon ProgramIcon() {
  return QIcon(ProgramIconPath());
}

QString AboutPicturePath() {
  return QStringLiteral(":/res/about.bmp");
}

QImage AboutPicture() {
  // Naming the format spares probing (and loading) every image plugin at start-up.
  return QImage(AboutPicturePath(), "BMP");
}

}  // namespace res
