// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's exports: the same writers, and the same PDF function, as morvane-sheet.
#pragma once

#include <optional>
#include <string>

#include "sheet/cli/options.h"

namespace design {

enum class ExportKind { kHtmlReport, kPdfReport, kCsv, kExcelCsv, kJson };

// Writes the sheet of `request` (its zone summary included) as `kind` to `path`, whole or not
// at all. On failure returns false with the reason for the user in `reason`.
bool Export(const sheet::Options& request, ExportKind kind, const std::string& path,
            std::string& reason);

// Why a PDF cannot be made here (Chromium not installed: the message names the package to
// install), or nothing when it can.
std::optional<std::string> PdfUnavailableReason();

}  // namespace design
