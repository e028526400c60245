// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/window_face.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

namespace ui {

namespace {

QByteArray ResourceData(const char* path) {
  const QResource resource(QString::fromLatin1(path));
  if (!resource.isValid()) return {};
  // Stored uncompressed: the data lives in the executable for the whole run.
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
  }
  return resource.uncompressedData();
}

// Registers the face in `path` once per application object (the font database goes with it).
class RegisteredFace {
 public:
  explicit RegisteredFace(const char* path) : path_(path) {}

  QString Family() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app != registeredWith_ && qobject_cast<const QGuiApplication*>(app) != nullptr) {
      registeredWith_ = app;
      const QByteArray data = ResourceData(path_);
      const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
      family_ = id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString();
    }
    return family_;
  }

 private:
  const char* path_;
  const QCoreApplication* registeredWith_ = nullptr;
  QString family_;
};

}  // namespace

QByteArray WindowFaceData() {
  return ResourceData(kWindowFaceResource);
}

QString WindowFaceFamily() {
  static RegisteredFace face(kWindowFaceResource);
  return face.Family();
}

QString WindowOutlineFaceFamily() {
  static RegisteredFace face(kWindowOutlineFaceResource);
  return face.Family();
}

}  // namespace ui
