// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/hooks.h"

namespace shell {

namespace {
Hooks g_hooks;
}  // namespace

void InstallHooks(const Hooks& hooks) {
  g_hooks = hooks;
}

const Hooks& InstalledHooks() {
  return g_hooks;
}

}  // namespace shell
