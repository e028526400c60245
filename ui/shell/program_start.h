// SPDX-License-Identifier: GPL-2.0-or-later
// What the program hands Qt when it starts. The program takes no command-line arguments, so Qt
// gets none of its own options (-reverse, -style, -qwindowtitle, -platform, ...); of Qt's
// environment settings, those that would scale or restyle the main window are cleared, while the
// platform choice, the display and the accessibility bridge stay as Qt reads them. A window
// system that cannot be opened ends the program with one line on stderr and exit status 1.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace shell {

class ProgramStart {
 public:
  // Call before the application object is built. `programPath` is argv[0] (may be null).
  explicit ProgramStart(const char* programPath);
  ~ProgramStart();

  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // The argument vector for the application object: the program path alone.
  int& Argc() { return argc_; }
  char** Argv() { return argv_; }

  // Call once the application object exists: messages Qt wrote while it started are passed on
  // to the handler that was in place before.
  void Started();

 private:
  static void HoldMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message);

  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  bool started_ = false;
};

// The environment variables of Qt that would scale or restyle the main window.
inline constexpr const char* kIgnoredQtVariables[] = {
    "QT_SCALE_FACTOR",           "QT_SCREEN_SCALE_FACTORS",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
    "QT_STYLE_OVERRIDE",         "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_USE_PHYSICAL_DPI",       "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_DEVICE_PIXEL_RATIO",
};

// Clears kIgnoredQtVariables and turns Qt's own high-DPI scaling off: the main window keeps its
// pixel layout at every resolution (the About window scales itself, by its own rule).
void NeutraliseQtScaling();

// The one line written when the window system cannot be opened, without the program name:
// "cannot open the display \":0\"", "cannot open the display: DISPLAY is not set", or, for a
// platform other than X11, "cannot start the window system platform \"name\"". `platform` and
// `display` are the values of QT_QPA_PLATFORM and DISPLAY (empty when unset).
QString NoDisplayMessage(const QString& platform, const QString& display);

}  // namespace shell
