// SPDX-License-Identifier: GPL-2.0-or-later
// What the design window's start costs: the program's icon is read by Qt's own PNG reader alone,
// without loading any image plugin, and has the pixels of its files; the desktop theme's icon is
// looked up only once the window has painted and become active, or a while after that paint.
// Its own process: no other test may have loaded an image plugin before.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "ui/design/language.h"

namespace {

// Whether any of Qt's image format plugins is mapped into this process.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return maps.readAll().contains("/imageformats/");
}

}  // namespace

class DesignStartupTest : public QObject {
  Q_OBJECT

 private slots:
  // First: nothing before it has read an image.
  void theProgramIconLoadsNoImagePlugin() {
    QVERIFY(!ImagePluginLoaded());
    const QIcon icon = design::ProgramIcon();
    QVERIFY(!ImagePluginLoaded());
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // Every size as the icon made from the files by QIcon itself (which loads every plugin).
    for (int size : {32, 48, 64, 128, 256}) {
      QIcon fromFile;
      fromFile.addFile(QStringLiteral(":/icons/morvane-design-%1.png").arg(size),
                       QSize(size, size));
      const QImage expected = fromFile.pixmap(size).toImage();
      QVERIFY2(!expected.isNull(), qPrintable(QString::number(size)));
      QCOMPARE(icon.pixmap(size).toImage(), expected);
    }
  }

  // A window that never becomes active still gets the theme's icon, a while after it painted;
  // not at once, where the lookup would compete with the window manager's activation.
  void aThemesIconWithoutActivationComesAWhileAfterThePaint() {
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QVERIFY(QDir(themes.path()).mkpath(QStringLiteral("hicolor/48x48/apps")));
    {
      QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
      QVERIFY(index.open(QIODevice::WriteOnly));
      index.write(
          "[Icon Theme]\nName=hicolor\nDirectories=48x48/apps\n\n"
          "[48x48/apps]\nSize=48\nType=Fixed\n");
    }
    QPixmap blue(48, 48);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(themes.filePath(QStringLiteral("hicolor/48x48/apps/morvane-design.png"))));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    QApplication::setWindowIcon(design::ProgramIcon());
    const qint64 own = QApplication::windowIcon().cacheKey();
    // A window the platform never activates: a tool tip's.
    QWidget window(nullptr, Qt::ToolTip);
    window.resize(200, 100);
    design::UseThemeIconAfterFirstPaint(&window);
    QElapsedTimer clock;
    clock.start();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isActiveWindow());
    QTest::qWait(100);
    if (clock.elapsed() < 400) QCOMPARE(QApplication::windowIcon().cacheKey(), own);
    QTRY_VERIFY(QApplication::windowIcon().cacheKey() != own);
    QCOMPARE(QApplication::windowIcon().pixmap(48).toImage().pixelColor(24, 24), QColor(Qt::blue));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
  }
};

QTEST_MAIN(DesignStartupTest)
#include "design_startup_test.moc"
