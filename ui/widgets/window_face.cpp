// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/window_face.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

namespace ui {

QByteArray WindowFaceData() {
  const QResource resource(QString::fromLatin1(kWindowFaceResource));
  if (!resource.isValid()) return {};
  // Stored uncompressed: the data lives in the executable for the whole run.
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
  }
  return resource.uncompressedData();
}

QString WindowFaceFamily() {
  // Registered once per application object (the font database goes with it).
  static const QCoreApplication* registeredWith = nullptr;
  static QString family;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app != registeredWith && qobject_cast<const QGuiApplication*>(app) != nullptr) {
    registeredWith = app;
    const QByteArray data = WindowFaceData();
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    family = id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString();
  }
  return family;
}

}  // namespace ui
