// SPDX-License-Identifier: GPL-2.0-or-later
// What the program's pictures cost at start-up: the About picture is read by Qt's own BMP reader
// alone, without loading any image plugin, and gives the pixels Qt's detecting reader gives.
// Its own process: no other test may have loaded an image plugin before.
#include <QFile>
#include <QImage>
#include <QTest>

#include "res/pictures.h"

namespace {

// Whether any of Qt's image format plugins is mapped into this process.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return maps.readAll().contains("/imageformats/");
}

}  // namespace

class AboutStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void theAboutPictureLoadsNoImagePlugin() {
    QVERIFY(!ImagePluginLoaded());
    const QImage picture = res::AboutPicture();
    QVERIFY(!ImagePluginLoaded());
    QCOMPARE(picture.size(), QSize(32, 32));
    // The same picture as a reader that detects the format reads (and loads every plugin for).
    const QImage detected(res::AboutPicturePath());
    QVERIFY(!detected.isNull());
    QCOMPARE(picture.format(), detected.format());
    QCOMPARE(picture.colorTable(), detected.colorTable());
    QCOMPARE(picture, detected);
  }
};

QTEST_MAIN(AboutStartupTest)
#include "about_startup_test.moc"
