// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/application.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>

#include <cstring>

#include "ui/shell/hooks.h"
#include "ui/shell/shell.h"
#include "ui/shell/termination.h"
#include "ui/shell/title.h"

namespace shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Closing the main window ends the program whatever else is shown (see WatchMainWindow);
  // closing any other window never does.
  setQuitOnLastWindowClosed(false);

  // The title names the program to the window system: X11 reads it from WM_CLASS, which Qt
  // takes from the application name. It is not set as the display name, which Qt would append
  // to the caption of every window.
  setApplicationName(ApplicationTitle());
  QFile icon(QString::fromLatin1(kProgramIcon));
  if (icon.open(QIODevice::ReadOnly)) {
    const QImage image = ImageOfIcoFile(icon.readAll());
    setWindowIcon(image.isNull() ? QIcon(icon.fileName()) : QIcon(QPixmap::fromImage(image)));
  }

  // Log-off: agree; the session manager's "die" then arrives as a Quit event.
  connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) {});
  EndLoopOnTerminationSignals();
}

Application::~Application() = default;

QImage ImageOfIcoFile(const QByteArray& ico) {
  const qsizetype size = ico.size();
  const auto byte = [&ico](qsizetype at) {
    return static_cast<quint32>(static_cast<uchar>(ico[at]));
  };
  const auto u16 = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
  const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  // The directory: one entry.
  constexpr qsizetype kEntry = 6;
  if (size < kEntry + 16 || u16(0) != 0 || u16(2) != 1 || u16(4) != 1) return {};
  const qsizetype header = u32(kEntry + 12);
  constexpr qsizetype kHeaderSize = 40;
  if (header > size - kHeaderSize || u32(header) != kHeaderSize) return {};
  // BITMAPINFOHEADER: the height counts the picture and its mask; the size is the entry's
  // (where 0 stands for 256).
  const quint32 width = u32(header + 4);
  const quint32 height = u32(header + 8) / 2;
  const quint32 entryWidth = byte(kEntry) == 0 ? 256 : byte(kEntry);
  const quint32 entryHeight = byte(kEntry + 1) == 0 ? 256 : byte(kEntry + 1);
  if (width != entryWidth || height != entryHeight || u32(header + 8) != 2 * height ||
      u16(header + 12) != 1 || u16(header + 14) != 4 || u32(header + 16) != 0) {
    return {};
  }
  const quint32 colours = u32(header + 32) == 0 ? 16 : u32(header + 32);
  if (colours > 16) return {};
  const qsizetype palette = header + kHeaderSize;
  const qsizetype pictureStride = (width * 4 + 31) / 32 * 4;
  const qsizetype maskStride = (width + 31) / 32 * 4;
  const qsizetype picture = palette + 4 * qsizetype(colours);
  const qsizetype mask = picture + pictureStride * height;
  if (mask + maskStride * height > size) return {};

  QImage indexed(int(width), int(height), QImage::Format_Indexed8);
  QImage alpha(int(width), int(height), QImage::Format_Mono);
  if (indexed.isNull() || alpha.isNull()) return {};
  indexed.setColorCount(int(colours));
  for (quint32 i = 0; i < colours; ++i) {
    const qsizetype at = palette + 4 * qsizetype(i);  // blue, green, red, unused
    indexed.setColor(int(i), qRgb(int(byte(at + 2)), int(byte(at + 1)), int(byte(at))));
  }
  alpha.setColorCount(2);
  alpha.setColor(0, qRgba(255, 255, 255, 255));  // a clear bit: the pixel is drawn
  alpha.setColor(1, qRgba(0, 0, 0, 255));        // a set bit: transparent
  for (quint32 y = 0; y < height; ++y) {
    const qsizetype row = height - 1 - y;  // rows are stored from the bottom up
    uchar* line = indexed.scanLine(int(y));
    for (quint32 x = 0; x < width; ++x) {
      const quint32 pair = byte(picture + row * pictureStride + x / 2);
      const quint32 index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
      if (index >= colours) return {};
      line[x] = static_cast<uchar>(index);
    }
    std::memcpy(alpha.scanLine(int(y)), ico.constData() + mask + row * maskStride,
                static_cast<std::size_t>(maskStride));
  }
  QImage image = indexed.convertToFormat(QImage::Format_ARGB32);
  image.setAlphaChannel(alpha);
  return image;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
  return false;
}

bool Application::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LocaleChange:
      if (InstalledHooks().localeChanged != nullptr) InstalledHooks().localeChanged();
      break;
    case QEvent::Quit:
      event->accept();
      QCoreApplication::exit(0);
      return true;
    default:
      break;
  }
  return QApplication::event(event);
}

}  // namespace shell
