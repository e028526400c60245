// SPDX-License-Identifier: GPL-2.0-or-later
// Requests from outside to end the program (the desktop session ending, a service manager or a
// terminal hanging up) end the event loop as the main window's Close does, with exit code 0.
#pragma once

namespace shell {

// Installs handlers for SIGTERM, SIGHUP and SIGINT that end the running event loop with exit
// code 0. The handlers only write a byte to a pipe; the loop picks it up. Call once, after the
// application object exists; calling it again re-installs the handlers.
void EndLoopOnTerminationSignals();

}  // namespace shell
