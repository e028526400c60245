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

}  // namespace shell
