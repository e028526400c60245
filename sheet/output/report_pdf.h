// SPDX-License-Identifier: GPL-2.0-or-later
// The calculation report as PDF: the HTML report printed by Chromium run headless. The pages,
// their numbers and the project's name come from the report's own print CSS.
#pragma once

#include <optional>
#include <string>

namespace sheet {

// The program that prints, looked up on PATH, and the Debian package that installs it.
inline constexpr const char* kPdfPrinter = "chromium";
inline constexpr const char* kPdfPrinterPackage = "chromium";

// Why no PDF can be printed here: the printer is not on PATH (the message names the package to
// install). Nothing when it is; RenderPdf makes the same check.
std::optional<std::string> PdfPrinterMissing();

// Prints `html` to PDF and returns its bytes in `pdf`. On failure returns false with the reason
// for the user in `reason`: Chromium missing from PATH (naming the package), or how its run
// failed. Its temporary files are removed either way.
bool RenderPdf(const std::string& html, std::string& pdf, std::string& reason);

// RenderPdf, then the bytes to `path` by WriteFileAtomically: the file appears whole or not at
// all, and nothing is written when Chromium fails.
bool WritePdfReport(const std::string& html, const std::string& path, std::string& reason);

}  // namespace sheet
