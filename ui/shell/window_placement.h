// SPDX-License-Identifier: GPL-2.0-or-later
// Where the program's windows go on the screen: the one rule for centring a window by its outer
// (frame) size, used by the message dialog, the error box and the About window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace shell {

// Top-left corner of a window of outer (frame) size `outer` centred on `screen`:
// ((screen width - outer width) div 2, (screen height - outer height) div 2), each clamped to 0
// when the window is larger than the screen, relative to the screen's own top-left corner.
QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

// The frame the window manager is expected to put around a window before it has been mapped
// (on X11 the frame is known only afterwards): the frame of another visible, not minimised
// top-level window of the program (not `window`, no popup or tool tip), or none when no such
// window has a known frame yet.
QMargins ExpectedFrameMargins(const QWidget* window = nullptr);

// Moves the top-level `window` (its client size fixed) so that its outer rectangle, the client
// size with the expected frame, is centred on the primary screen.
void CentreOnScreen(QWidget* window);

}  // namespace shell
