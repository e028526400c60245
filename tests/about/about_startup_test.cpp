// SPDX-License-Identifier: GPL-2.0-or-later
// What the program's pictures cost at start-up: the program icon and the About picture are read
// without loading any image plugin, and give the pixels Qt's own readers (plugins included) give.
// Its own process: no other test may have loaded an image plugin before.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

#include "res/pictures.h"
#include "ui/shell/application.h"

namespace {

// Whether any of Qt's image format plugins is mapped into this process.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return maps.readAll().contains("/imageformats/");
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// `bytes` with the little-endian `value` of `size` bytes written at `at`.
QByteArray With(QByteArray bytes, int at, quint32 value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

}  // namespace

class AboutStartupTest : public QObject {
  Q_OBJECT

 private slots:
  // First: nothing before it has read an image.
  void thePicturesLoadNoImagePlugin() {
    QVERIFY(!ImagePluginLoaded());
    const QImage picture = res::AboutPicture();
    const QImage icon = shell::ImageOfIcoFile(Bytes(res::ProgramIconPath()));
    QVERIFY(!ImagePluginLoaded());

    // The same pictures as the readers that detect the format read (loading every plugin).
    const QImage detectedPicture(res::AboutPicturePath());
    QVERIFY(!detectedPicture.isNull());
    QCOMPARE(picture.size(), QSize(32, 32));
    QCOMPARE(picture.format(), detectedPicture.format());
    QCOMPARE(picture.colorTable(), detectedPicture.colorTable());
    QCOMPARE(picture, detectedPicture);

    const QImage detectedIcon(res::ProgramIconPath());
    QVERIFY(!detectedIcon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), detectedIcon.format());
    QCOMPARE(icon, detectedIcon);
    // And as the window icon: the pixmaps an icon made from either gives.
    QCOMPARE(QIcon(QPixmap::fromImage(icon)).pixmap(32).toImage(),
             QIcon(res::ProgramIconPath()).pixmap(32).toImage());
  }

  // Anything but one uncompressed 16-colour image with its mask is left to Qt's reader.
  void otherIconFilesGiveNoPicture_data() {
    const QByteArray icon = Bytes(res::ProgramIconPath());
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the directory") << icon.left(10);
    QTest::newRow("cut in the mask") << icon.left(icon.size() - 1);
    QTest::newRow("a cursor file") << With(icon, 2, 2, 2);
    QTest::newRow("two images") << With(icon, 4, 2, 2);
    QTest::newRow("image beyond the file") << With(icon, 18, 0x7fffffff, 4);
    QTest::newRow("a PNG image") << With(icon, 22, 0x474e5089, 4);
    QTest::newRow("8 bits a pixel") << With(icon, 22 + 14, 8, 2);
    QTest::newRow("compressed") << With(icon, 22 + 16, 2, 4);
    QTest::newRow("17 colours") << With(icon, 22 + 32, 17, 4);
    QTest::newRow("no mask height") << With(icon, 22 + 8, 32, 4);
    QTest::newRow("a colour beyond the palette") << With(icon, 22 + 32, 2, 4);
  }

  void otherIconFilesGiveNoPicture() {
    QFETCH(QByteArray, bytes);
    QVERIFY(shell::ImageOfIcoFile(bytes).isNull());
  }
};

QTEST_MAIN(AboutStartupTest)
#include "about_startup_test.moc"
