// SPDX-License-Identifier: GPL-2.0-or-later
// The program entry: the x87 environment and the decimal separator, the application object, the
// main window (the About window is built when it is first shown), the event loop, and exit code
// 0. The program takes no arguments: Qt is handed none (see ProgramStart).
#include <exception>

#include "app/program_hooks.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "ui/about/about_box.h"
#include "ui/edit_sz/edit_sz.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window_watch.h"
#include "ui/shell/program_start.h"
#include "ui/shell/shell.h"
#include "ui/widgets/classic_look.h"

namespace {

// Destroys the windows in the reverse order of their creation (the About window, if built).
void DestroyWindows() {
  delete AboutBox;
  AboutBox = nullptr;
  delete Form1;
  Form1 = nullptr;
}

}  // namespace

int main(int, char* argv[]) {
  calc::fpu::InitEnvironment();
  calc::ReadDecimalSeparatorFromLocale();
  shell::ProgramStart start(argv[0]);
  shell::Application app(start.Argc(), start.Argv());
  start.Started();
  app::InstallProgramHooks();
  ui::ApplyClassicLook();

  try {
    Form1 = new TForm1;  // the first window created: the main window
    BuildAboutBoxOnFirstShow();
  } catch (const std::exception& error) {
    shell::ShowException(error);
    DestroyWindows();
    return 1;
  }
  shell::WatchMainWindow(Form1);

  Form1->show();
  app.exec();  // ends when the main window is closed or the session ends

  DestroyWindows();
  return 0;
}
