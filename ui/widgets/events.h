// SPDX-License-Identifier: GPL-2.0-or-later
// Event types of the controls and the way their handlers are run: each handler runs inside the
// guard the program installs (the shell's, so no exception ever crosses Qt code).
#pragma once

#include <QObject>

#include <functional>

namespace ui {

// A click, exit or activation event: receives the object that raised it.
using NotifyEvent = std::function<void(QObject* sender)>;

// A typed character: receives the object and the character (one byte), which it may replace;
// 0 drops the character.
using KeyPressEvent = std::function<void(QObject* sender, char& key)>;

// The guard every handler runs inside. The program entry installs the shell's (an escaping
// exception goes to the top-level error display); the widget layer knows nothing of the shell.
using HandlerGuard = void (*)(const std::function<void()>& handler) noexcept;
void SetHandlerGuard(HandlerGuard guard);

// Runs `handler` inside the installed guard. Without a guard an exception that escapes ends the
// program (std::terminate): a handler's failure is never lost silently.
void RunGuarded(const std::function<void()>& handler) noexcept;

// Runs a bound handler (nothing when none is bound) inside the guard.
inline void Fire(const NotifyEvent& event, QObject* sender) {
  if (event) RunGuarded([&] { event(sender); });
}

// Runs a bound key handler inside the guard.
inline void Fire(const KeyPressEvent& event, QObject* sender, char& key) {
  if (event) RunGuarded([&] { event(sender, key); });
}

}  // namespace ui
