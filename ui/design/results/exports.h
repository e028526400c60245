// SPDX-License-Identifier: GPL-2.0-or-later
// The design window's exports: the same writers, and the same PDF function, as morvane-sheet.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "sheet/input/reader.h"
#include "sheet/model/sheet.h"
#include "sheet/output/write.h"

namespace design {

// The window's exports are the sheet's outputs (sheet/output/write.h) that have a place in the
// Export menu.
using ExportKind = sheet::Output;
using ExportEntry = sheet::OutputEntry;
// Every export, in the Export menu's order: the menu and the file dialogs are made from it.
const std::vector<ExportEntry>& ExportEntries();
const ExportEntry& ExportEntryOf(ExportKind kind);

// Writes `sheet`, calculated from `request` (its zone summary included), as `kind` to `path`,
// whole or not at all. On failure returns false with the reason for the user in `reason`.
bool Export(const sheet::Sheet& sheet, const sheet::Options& request, ExportKind kind,
            const std::string& path, std::string& reason);
// The same for the sheet of `request`, calculated first.
bool Export(const sheet::Options& request, ExportKind kind, const std::string& path,
            std::string& reason);

// The text Export writes for `kind` (the HTML report for kPdfReport, which Chromium prints, and
// for kDocxReport, which pandoc converts), so that a slow printer can be run apart from the
// writing. False with `reason` on failure.
bool ExportContent(const sheet::Sheet& sheet, const sheet::Options& request, ExportKind kind,
                   std::string& content, std::string& reason);

// The HTML report printed to PDF by Chromium, as Export prints it; stopped (Chromium with its
// process group) when `cancel` is set, from any thread. False with `reason` on failure.
bool PrintReport(const std::string& html, std::string& pdf, std::string& reason,
                 const std::atomic<bool>& cancel);
// The HTML report converted to a Word document by pandoc, as Export converts it, with `project`
// in the page header; stopped when `cancel` is set, from any thread. False with `reason` on
// failure.
bool ConvertReportToDocx(const std::string& html, const std::string& project, std::string& docx,
                         std::string& reason, const std::atomic<bool>& cancel);
// Writes `content` to `path` as Export does: whole or not at all.
bool WriteExport(const std::string& path, const std::string& content, std::string& reason);

// Why a PDF cannot be made here (Chromium not installed: the message names the package to
// install), or nothing when it can.
std::optional<std::string> PdfUnavailableReason();
// Why a Word document cannot be made here (pandoc or rsvg-convert not installed), or nothing.
std::optional<std::string> DocxUnavailableReason();

}  // namespace design
