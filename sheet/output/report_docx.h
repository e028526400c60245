// SPDX-License-Identifier: GPL-2.0-or-later
// The calculation report as a Word document (.docx): the HTML report converted by pandoc with
// the program's reference document (morvane-reference.docx: A4, Chinese and Latin fonts, the
// heading styles, a header with the project's name and a footer "page / pages"). Each SVG
// drawing becomes a PNG picture at 300 dpi (rsvg-convert), which every Word and WPS shows.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

// The programs that convert, looked up on PATH, and the Debian packages that install them.
inline constexpr const char* kDocxConverter = "pandoc";
inline constexpr const char* kDocxConverterPackage = "pandoc";
inline constexpr const char* kSvgConverter = "rsvg-convert";
inline constexpr const char* kSvgConverterPackage = "librsvg2-bin";

// Why no Word document can be made here: pandoc or rsvg-convert is not on PATH (the message
// names the package to install). Nothing when both are; RenderDocx makes the same check.
std::optional<std::string> DocxConverterMissing();

// Converts `html` (a report of WriteHtmlReport) to a Word document and returns its bytes in
// `docx`; `project` is the project's name for the page header. On failure returns false with
// the reason for the user in `reason`. Only absolute folders of PATH are searched; the
// temporary folder is removed either way. `cancel` and a PrintEndedOnSignals stop it as they
// stop RenderPdf.
bool RenderDocx(const std::string& html, const std::string& project, std::string& docx,
                std::string& reason, const std::atomic<bool>* cancel = nullptr);

// RenderDocx, then the bytes to `path` by WriteFileAtomically: the file appears whole or not at
// all, and nothing is written when the conversion fails or is cancelled.
bool WriteDocxReport(const std::string& html, const std::string& project, const std::string& path,
                     std::string& reason, const std::atomic<bool>* cancel = nullptr);

// Whether `docx` is a whole zip archive (its end record and central directory where they say,
// every entry's local header where the directory says) holding word/document.xml.
bool IsWholeDocx(std::string_view docx);

// A PNG with its resolution set to `dpi` (a pHYs chunk after the header, replacing one there
// was); `png` unchanged when it is not a PNG.
std::string PngWithDpi(const std::string& png, unsigned dpi);

}  // namespace sheet
