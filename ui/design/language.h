// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's texts and numbers in the user's language: the sheet's catalogue for its
// own texts, Qt's catalogue for Qt's dialogs, the core's decimal separator for numbers.
#pragma once

#include <QIcon>
#include <QString>

#include <string>

class QCoreApplication;
class QWidget;

namespace design {

// A text of the sheet's catalogue, translated.
QString Tr(const char* english);
// A UTF-8 text of the sheet (a message, a filled template) as a QString.
QString FromUtf8(const std::string& text);

// A reason of the sheet why a text is refused, for the window: wholly in the user's language,
// the core's own English words for a text that is no number included.
QString ReasonText(const std::string& reason);

// The program's name as the user's language gives it, for titles.
QString ProductName();
// The program's icon: the pictures compiled into the program, at every size the package installs.
QIcon ProgramIcon();
// Once `window` has painted for the first time and become active (or half a second after that
// paint): the desktop theme's "morvane-design" as the application's icon, where a theme holds one
// under that name. A theme search reads the theme's index and probes thousands of files, so it
// never delays the first sight of the window nor its taking the keyboard focus.
void UseThemeIconAfterFirstPaint(QWidget* window);

// Loads Qt's own translations ("qtbase", else "qt") for the language of the sheet's catalogue in
// use, so that the standard buttons and dialogs speak the language of the window: none where the
// window's texts are English. Returns whether one was loaded.
bool InstallQtTranslations(QCoreApplication& app);

// Takes the decimal separator from the locale as morvane-sheet does, and gives the C library
// back its "C" numbers, which QCoreApplication replaced with the locale's.
void UseLocaleNumbers();

// The short help that F1 shows, as rich text, in the user's language.
QString HelpText();

}  // namespace design
