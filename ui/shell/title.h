// SPDX-License-Identifier: GPL-2.0-or-later
// The application title: the executable's file name, cut and cased by a fixed rule. It names the
// program to the window system and is the caption of both message displays.
#pragma once

#include <QString>

namespace shell {

// The application title, derived once from the executable's file name ("/usr/bin/morvane" ->
// "morvane").
QString ApplicationTitle();

// The title rule applied to one executable path: the file name after the last "/", cut before
// its first "."; the first character keeps its case, the others are lower-cased; at most 255
// characters. "/usr/bin/morvane" -> "morvane", "/opt/CALC.EXE" -> "Calc".
QString TitleFromExecutablePath(const QString& path);

}  // namespace shell
