// SPDX-License-Identifier: GPL-2.0-or-later
// Printing a PDF through CUPS.
#pragma once

#include <QString>

namespace design {

// Sends the PDF `file` to `printer` with `lp -d PRINTER FILE`, as an argument list (no shell
// reads the names). Returns an empty text once lp took it, else why not, in the user's language:
// no lp (CUPS missing) or lp's own message.
QString SendToPrinter(const QString& printer, const QString& file);

}  // namespace design
