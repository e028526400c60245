// SPDX-License-Identifier: GPL-2.0-or-later
// Where the About window goes on the screen, and how it keeps out of the taskbar.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace about {

// Top-left corner of a window of outer (frame) size `outer` centred on `screen`:
// ((screen width - outer width) div 2, (screen height - outer height) div 2), each clamped to 0
// when the window is larger than the screen, relative to the screen's own top-left corner.
QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

// The frame the window manager is expected to put around `window` before it has been mapped:
// the frame of another visible top-level window of the program, or none if no such window
// has a known frame yet.
QMargins ExpectedFrameMargins(const QWidget* window);

// Asks the window manager to keep `window` out of the taskbar and the pager, so that the program
// keeps a single taskbar entry, without making it transient for another window (a transient
// window would always stay above its parent). Call it each time before the window is mapped
// (from its show event): the window manager forgets the request when the window is withdrawn.
// Does nothing on platforms other than X11.
void KeepOutOfTaskbar(QWidget* window);

}  // namespace about
