// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/events.h"

namespace ui {

namespace {
HandlerGuard g_guard = nullptr;
}  // namespace

void SetHandlerGuard(HandlerGuard guard) {
  g_guard = guard;
}

void RunGuarded(const std::function<void()>& handler) noexcept {
  if (g_guard != nullptr) {
    g_guard(handler);
  } else {
    handler();  // an escaping exception meets noexcept: std::terminate
  }
}

}  // namespace ui
