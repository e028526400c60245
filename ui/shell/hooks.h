// SPDX-License-Identifier: GPL-2.0-or-later
// What the shell asks of the layers below it without knowing them: the program entry installs
// these (the calculation core's x87 reset and separator re-read), and the shell's tests install
// the same. Until installed, each does nothing.
#pragma once

namespace shell {

struct Hooks {
  // Runs before the error box is shown: a floating-point error leaves the x87 unit in a state
  // the next calculation must not inherit.
  void (*beforeErrorDisplay)() = nullptr;
  // Runs when the desktop's locale changes: the decimal separator is read again.
  void (*localeChanged)() = nullptr;
};

void InstallHooks(const Hooks& hooks);
const Hooks& InstalledHooks();

}  // namespace shell
