// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/program_hooks.h"

#include <functional>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "ui/shell/hooks.h"
#include "ui/shell/shell.h"
#include "ui/widgets/events.h"

namespace app {

namespace {

void ShellGuard(const std::function<void()>& handler) noexcept {
  shell::Guarded(handler);
}

}  // namespace

void InstallProgramHooks() {
  shell::Hooks hooks;
  hooks.beforeErrorDisplay = &calc::fpu::InitEnvironment;
  hooks.localeChanged = &calc::ReadDecimalSeparatorFromLocale;
  shell::InstallHooks(hooks);
  ui::SetHandlerGuard(&ShellGuard);
}

}  // namespace app
