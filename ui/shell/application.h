// SPDX-License-Identifier: GPL-2.0-or-later
// The application object: title, program icon, the last-resort exception guard around every
// event, the locale-change and quit notifications, and the end of the session.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QImage>

namespace shell {

class Application : public QApplication {
 public:
  // Derives the application title, loads the program icon when the program carries one, and
  // lets the program end with exit code 0 when the session ends or the process is asked to
  // terminate (SIGTERM, SIGHUP, SIGINT).
  Application(int& argc, char** argv);
  ~Application() override;

  // Delivers the event; an exception that escapes a receiver goes to the top-level error display
  // and the loop goes on.
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  // LocaleChange: the hook localeChanged runs (hooks.h: the decimal separator is read again). Quit
  // (a quit request of the platform, the session manager's "die"): the loop ends without closing
  // any window.
  bool event(QEvent* event) override;
};

// The resource path of the program icon.
inline constexpr char kProgramIcon[] = ":/res/MAINICON.ico";

// The picture of a Windows icon file that holds one uncompressed image of 16 colours with its
// transparency mask (as the program icon is), as Qt's ICO reader gives it, read without that
// reader: an image plugin, which Qt loads with every other image plugin. A null image for any
// other file.
QImage ImageOfIcoFile(const QByteArray& ico);

}  // namespace shell
