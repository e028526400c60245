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
  return QImage(AboutPicturePath());
}

}  // namespace res
