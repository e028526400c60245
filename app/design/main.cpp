// SPDX-License-Identifier: GPL-2.0-or-later
// morvane-design [FILE]: the design window over the sheet's model. An ordinary Qt program: Qt reads
// its own options from the command line, and what is left may name a project file to open.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QStringList>

#include <thread>

#include "calc/fpu.h"
#include "ui/design/design_window.h"
#include "ui/design/language.h"

namespace {

// Reads the font configuration (fontconfig's files and its caches of the installed fonts) on a
// thread of its own while the application object connects to the display: the window's first
// measure of a text would read it otherwise, on the way to the first sight of the window.
class FontConfigurationReader {
 public:
  FontConfigurationReader() : thread_([] { FcInit(); }) {}
  ~FontConfigurationReader() { Wait(); }
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

int main(int argc, char* argv[]) {
  calc::fpu::InitEnvironment();
  FontConfigurationReader fontConfiguration;
  QApplication app(argc, argv);
  fontConfiguration.Wait();  // before anything of Qt asks fontconfig
  QApplication::setOrganizationName(QStringLiteral("Morvane"));
  QApplication::setApplicationName(QStringLiteral("morvane-design"));
  QApplication::setDesktopFileName(QStringLiteral("morvane-design"));
  design::UseLocaleNumbers();
  design::InstallQtTranslations(app);
  QApplication::setApplicationDisplayName(design::ProductName());
  QApplication::setWindowIcon(design::ProgramIcon());

  design::DesignWindow window;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window.OpenFile(args.at(1));
  window.show();
  design::UseThemeIconAfterFirstPaint(&window);
  return app.exec();
}
