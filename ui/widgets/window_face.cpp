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
  static bool registered = false;
  static QString family;
  if (!registered && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    registered = true;
    const QByteArray data = WindowFaceData();
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    if (id >= 0) family = QFontDatabase::applicationFontFamilies(id).value(0);
  }
  return family;
}

}  // namespace ui
