// SPDX-License-Identifier: GPL-2.0-or-later
// Translation of the sheet's own texts through GNU gettext. English is the source language; the
// catalogue of the text domain "morvane" is chosen by the locale as in every GNU program
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Only the messages category is taken from the locale:
// numbers keep the program's own text rules and the decimal separator the core reads itself.
#pragma once

#include <string>
#include <vector>

// N_ marks a text of a table for xgettext; _() translates it where it is shown.
#include "calc/translatable.h"

namespace sheet {

// The text in the user's language, or `english` itself when the catalogue has none. Loads the
// catalogue on first use. The result lives as long as the program.
const char* _(const char* english);

// The singular or plural form for `n`, in the user's language.
const char* NGettext(const char* singular, const char* plural, unsigned long n);

// The folder searched for <lang>/LC_MESSAGES/morvane.mo: "locale" beside the executable (the
// build tree), else the install prefix's share/locale found from the executable's folder, else
// the folder the program was configured to install to.
std::string CatalogueDirectory();

// The language of the loaded catalogue as its header names it ("zh_CN"), or "en" when the texts
// are the English source texts. Used for the lang attribute of the HTML report.
std::string MessageLanguage();

}  // namespace sheet
