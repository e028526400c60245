// SPDX-License-Identifier: GPL-2.0-or-later
// How the layers are joined at start: the widget layer runs every handler inside the shell's
// guard, and the shell resets the x87 unit before the error box and reads the decimal separator
// again on a locale change, through the calculation core. The program entry calls this once;
// tests that build windows call it too, so they run with the program's wiring.
#pragma once

namespace app {

void InstallProgramHooks();

}  // namespace app
