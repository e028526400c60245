// SPDX-License-Identifier: GPL-2.0-or-later
// The calculation report as PDF: the HTML report printed by Chromium run headless. The pages,
// their numbers and the project's name come from the report's own print CSS.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/output/child_run.h"

namespace sheet {

// The program that prints, looked up on PATH, and the Debian package that installs it.
inline constexpr const char* kPdfPrinter = "chromium";
inline constexpr const char* kPdfPrinterPackage = "chromium";

// Why no PDF can be printed here: the printer is not on PATH (the message names the package to
// install). Nothing when it is; RenderPdf makes the same check.
std::optional<std::string> PdfPrinterMissing();

// Prints `html` to PDF and returns its bytes in `pdf`. On failure returns false with the reason
// for the user in `reason`: Chromium missing from PATH (naming the package), or how its run
// failed. Only an absolute folder of PATH is searched. A PDF is taken only when it is whole
// (IsWholePdf). Its temporary folder (the page, the browser's profile, the PDF) is removed
// either way, and the folders an earlier run killed outright left behind are removed first.
//
// `cancel`, when given, may be set from another thread: Chromium is ended with its process
// group and RenderPdf returns false soon after, with a reason that says so. A signal caught by
// a PrintEndedOnSignals of the process does the same.
bool RenderPdf(const std::string& html, std::string& pdf, std::string& reason,
               const std::atomic<bool>* cancel = nullptr);

// RenderPdf, then the bytes to `path` by WriteFileAtomically: the file appears whole or not at
// all, and nothing is written when Chromium fails or the print is cancelled.
bool WritePdfReport(const std::string& html, const std::string& path, std::string& reason,
                    const std::atomic<bool>* cancel = nullptr);

// Whether `pdf` is a whole PDF document: its header, a cross-reference table (or stream) at the
// offset the trailer's startxref names, every object the table lists where it says, a document
// catalogue, a page tree and the final %%EOF.
bool IsWholePdf(std::string_view pdf);

// PrintEndedOnSignals (child_run.h) ends a print as a cancel would.

}  // namespace sheet
