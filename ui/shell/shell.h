// SPDX-License-Identifier: GPL-2.0-or-later
// Services of the application shell that the windows use: the simple message dialog, the
// top-level error display, and the guard every event handler runs inside. The application title
// is in title.h.
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace shell {

// The simple message dialog: modal over every program window, caption = application title,
// the text word-wrapped at half the screen width, one "OK" button. Returns when it is closed;
// afterwards the window and control that were active have the focus back.
void ShowMessage(const QString& text);

// The top-level error display: the exception's message (a full stop appended when it ends in a
// character after "." in byte order), stop icon, caption = application title, modal.
// The hook beforeErrorDisplay (hooks.h: the x87 reset) runs before the box is shown. Never throws.
void ShowException(const std::exception& error) noexcept;
void ShowUnknownException() noexcept;

// The text the error display shows for a message: a full stop is appended when the text is not
// empty and its last character sorts after "." in byte order (any non-ASCII character does).
QString WithFullStop(const QString& message);

// Runs an event handler; any exception that escapes it goes to the top-level error display,
// never into Qt code.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
}

}  // namespace shell
