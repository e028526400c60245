// SPDX-License-Identifier: GPL-2.0-or-later
// Event types of the controls and the way their handlers are run: each handler runs inside the
// shell's guard, so no exception ever crosses Qt code.
#pragma once

#include <QObject>

#include <functional>

#include "ui/shell/shell.h"

namespace ui {

// A click, exit or activation event: receives the object that raised it.
using NotifyEvent = std::function<void(QObject* sender)>;

// A typed character: receives the object and the character (one byte), which it may replace;
// 0 drops the character.
using KeyPressEvent = std::function<void(QObject* sender, char& key)>;

// Runs a bound handler (nothing when none is bound) inside the guard.
inline void Fire(const NotifyEvent& event, QObject* sender) {
  if (event) shell::Guarded([&] { event(sender); });
}

// Runs a bound key handler inside the guard.
inline void Fire(const KeyPressEvent& event, QObject* sender, char& key) {
  if (event) shell::Guarded([&] { event(sender, key); });
}

}  // namespace ui
