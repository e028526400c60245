// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/application.h"

#include <QFile>
#include <QIcon>
#include <QSessionManager>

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
  if (QFile::exists(QString::fromLatin1(kProgramIcon))) {
    setWindowIcon(QIcon(QString::fromLatin1(kProgramIcon)));
  }

  // Log-off: agree; the session manager's "die" then arrives as a Quit event.
  connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) {});
  EndLoopOnTerminationSignals();
}

Application::~Application() = default;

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
