// SPDX-License-Identifier: GPL-2.0-or-later
// The window face compiled into the program: the "Sharp" face of WenQuanYi Zen Hei, cut down at
// build time to the characters our windows show (window_face/characters.txt), under a family
// name of its own. Its metrics, outlines and bitmap strikes are those of the desktop's face, so
// text looks and measures the same; the program just does not load the 17 MB collection.
#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// The resource that holds the face's TrueType file.
inline constexpr char kWindowFaceResource[] = ":/morvane/fonts/window-face.ttf";
// The same face without its bitmap strikes: at every pixel size its line is the outlines' line.
inline constexpr char kWindowOutlineFaceResource[] = ":/morvane/fonts/window-face-outline.ttf";

// Registers the face with the font database of the running QGuiApplication (once per
// application object) and returns its family name; empty when it cannot be registered (no
// application object yet, or the face is missing), in which case the desktop's face is used.
// GUI thread only.
QString WindowFaceFamily();

// The face without bitmap strikes, registered on the first call in the same way; empty when it
// cannot be registered.
QString WindowOutlineFaceFamily();

// The face's TrueType file, read from the executable without a copy; empty if it is missing.
QByteArray WindowFaceData();

}  // namespace ui
