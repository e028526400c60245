// SPDX-License-Identifier: GPL-2.0-or-later
// morvane-design [FILE]: the design window over the sheet's model. An ordinary Qt program: Qt reads
// its own options from the command line, and what is left may name a project file to open.
#include <QApplication>
#include <QStringList>

#include "calc/fpu.h"
#include "ui/design/design_window.h"
#include "ui/design/language.h"

int main(int argc, char* argv[]) {
  calc::fpu::InitEnvironment();
  QApplication app(argc, argv);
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
