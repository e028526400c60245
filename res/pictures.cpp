// SPDX-License-Identifier: GPL-2.0-or-later
#include "res/pictures.h"

#include <QImageReader>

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
  // Qt's own BMP reader, and nothing else: a reader that may detect the format offers the file
  // to every image plugin first, which loads all of them (and the SVG and JPEG libraries).
  QImageReader reader(AboutPicturePath(), QByteArrayLiteral("bmp"));
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace res
