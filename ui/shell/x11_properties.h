// SPDX-License-Identifier: GPL-2.0-or-later
// Window properties that Qt does not set itself on X11.
#pragma once

#include <QString>

class QWidget;

namespace shell {

// Sets the icon name of the top-level `window` (what task bars and panels show for it):
// _NET_WM_ICON_NAME in UTF-8 and the ICCCM WM_ICON_NAME (Latin-1 when the name allows, UTF-8
// otherwise). Creates the native window if needed. Does nothing on platforms other than X11.
void SetIconName(QWidget* window, const QString& name);

// Asks the window manager to keep `window` out of the taskbar and the pager, so that the program
// keeps a single taskbar entry, without making it transient for another window (a transient
// window would always stay above its parent). Call it each time before the window is mapped
// (from its show event): the window manager forgets the request when the window is withdrawn.
// Does nothing on platforms other than X11.
void KeepOutOfTaskbar(QWidget* window);

}  // namespace shell
