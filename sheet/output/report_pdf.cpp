// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/report_pdf.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "sheet/output/child_run.h"
#include "sheet/output/output_file.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

// Prints an HTML report to PDF by running headless Chromium on a temporary copy of the page, and
// accepts the result only after checking its structure. RenderPdf finds the printer, prepares a
// folder, writes the page there, runs the child process and reads the PDF back; WritePdfReport
// then puts the bytes at their destination. IsWholePdf is the gate between the two: it follows
// startxref from the end of the file to the cross-reference data, and WholeTable checks a classic
// table entry by entry with small readers that move a shared position forward.
extern char** environ;

namespace sheet {

using namespace child;

namespace {

// Goes to both ReadyToRun and TemporaryFolder in RenderPdf, so the two must keep agreeing on it.
constexpr const char* kFolderPrefix = "morvane-pdf-";

// A report of hundreds of rows prints in seconds; a Chromium that hangs is stopped.
constexpr std::chrono::seconds kPrintTimeout{180};

// A file:// URL of an absolute path, every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    // A plain char may be negative, which std::isalnum does not accept and which would make the
    // shift below index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      url += '%';
      // The high half of the byte comes first: a space, 0x20, becomes "%20".
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

std::string PrinterMissing() {
  return Fill(_("{program} was not found on PATH; a PDF is printed by Chromium: install the "
                "package \"{package}\""),
              {{"program", kPdfPrinter}, {"package", kPdfPrinterPackage}});
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The six blank characters of PDF syntax; std::isspace would miss the null byte and add the
// vertical tab.
bool IsPdfSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads a whole number at `at` (moved past it); false when there is none or it is too long.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t& number) {
  // Both `at` and `number` may have changed even when the result is false, so callers give up on
  // failure instead of trying again from `at`.
  const std::size_t start = at;
  number = 0;
  while (at < text.size() && IsDigit(text[at]) && at - start < 12) {
    number = number * 10 + static_cast<std::size_t>(text[at] - '0');
    ++at;
  }
  // Reading stops after 12 digits, so a digit still waiting here means the number was too long: 13
  // digits in a row are refused, not cut short.
  return at > start && (at == text.size() || !IsDigit(text[at]));
}

void SkipSpace(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsPdfSpace(text[at])) ++at;
}

// "N G obj" at `at`.
bool ObjectAt(std::string_view text, std::size_t at) {
  // Only the shape counts, as in "12 0 obj"; the object number is not compared with the table's.
  // `at` must not lie past the end of `text`, because compare throws there; callers check their
  // offsets first.
  std::size_t number = 0;
  if (!ReadNumber(text, at, number)) return false;
  SkipSpace(text, at);
  if (!ReadNumber(text, at, number)) return false;
  SkipSpace(text, at);
  return text.compare(at, 3, "obj") == 0;
}

bool HasName(std::string_view text, std::string_view key, std::string_view value) {
  // Tries each occurrence of the key, since other objects carry the same key with other values.
  // Blanks between key and value are optional, and the character after the value must not be
  // alphanumeric, so looking for "/Page" would not accept "/Pages".
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    std::size_t next = at + key.size();
    SkipSpace(text, next);
    if (text.compare(next, value.size(), value) == 0 &&
        (next + value.size() == text.size() ||
         !std::isalnum(static_cast<unsigned char>(text[next + value.size()])))) {
      return true;
    }
  }
  return false;
}

// A classic cross-reference table at `at`: its sections, each listed object where it says, then
// a trailer that names the catalogue.
bool WholeTable(std::string_view pdf, std::size_t at) {
  at += 4;  // "xref"
  std::size_t objects = 0;
  for (;;) {
    SkipSpace(pdf, at);
    // Sections repeat until the trailer keyword; anything else that is not a number ends the check
    // with false, so the loop cannot run on.
    if (pdf.compare(at, 7, "trailer") == 0) break;
    std::size_t first = 0, count = 0;
    if (!ReadNumber(pdf, at, first)) return false;
    SkipSpace(pdf, at);
    // An entry takes 20 bytes, so a file of 1000 bytes can list at most 50; a larger count is
    // refused before the loop starts.
    if (!ReadNumber(pdf, at, count) || count > pdf.size() / 20) return false;
    SkipSpace(pdf, at);
    // Entries have a fixed width, line ending included, so the step is 20 bytes however the fields
    // inside were read.
    for (std::size_t i = 0; i < count; ++i, at += 20) {
      if (at + 20 > pdf.size()) return false;
      std::size_t entry = at, offset = 0, generation = 0;
      if (!ReadNumber(pdf, entry, offset) || pdf[entry] != ' ') return false;
      ++entry;
      if (!ReadNumber(pdf, entry, generation) || pdf[entry] != ' ') return false;
      // In "0000000017 00000 n" the generation ends at index 16, a space, and the kind letter
      // stands at 17.
      const char kind = pdf[entry + 1];
      if (kind == 'n') {
        if (offset >= pdf.size() || !ObjectAt(pdf, offset)) return false;
        // Only entries in use are counted, so a table made up of free entries alone is refused
        // below.
        ++objects;
      } else if (kind != 'f') {
        return false;
      }
    }
  }
  // `at` still points at "trailer", so /Root must appear between that keyword and the next
  // startxref, not just somewhere in the file.
  const std::size_t trailerEnd = pdf.find("startxref", at);
  return objects > 0 && trailerEnd != std::string_view::npos &&
         pdf.substr(at, trailerEnd - at).find("/Root") != std::string_view::npos;
}

}  // namespace

bool IsWholePdf(std::string_view pdf) {
  // "%PDF-1.4": the header with its version.
  if (pdf.size() < 8 || pdf.compare(0, 5, "%PDF-") != 0 || !IsDigit(pdf[5]) || pdf[6] != '.' ||
      !IsDigit(pdf[7])) {
    return false;
  }
  // "startxref N %%EOF" at the end, blank space after it allowed.
  std::size_t end = pdf.size();
  while (end > 0 && IsPdfSpace(pdf[end - 1])) --end;
  if (end < 5 || pdf.compare(end - 5, 5, "%%EOF") != 0) return false;
  const std::size_t tail = end > 1024 ? end - 1024 : 0;
  // The last startxref is the one that counts, as a PDF updated by appending holds several; it
  // must also lie within the final 1024 bytes.
  const std::size_t startxref = pdf.rfind("startxref", end);
  if (startxref == std::string_view::npos || startxref < tail) return false;
  std::size_t at = startxref + 9;
  SkipSpace(pdf, at);
  std::size_t offset = 0;
  if (!ReadNumber(pdf, at, offset)) return false;
  SkipSpace(pdf, at);
  // Nothing but the number and blanks may stand between startxref and %%EOF, and the
  // cross-reference data must come before the keyword that points to it. This also keeps `offset`
  // inside the file for the compare and ObjectAt below.
  if (at != end - 5 || offset >= startxref) return false;
  // A page tree: the catalogue's /Pages, of /Type /Pages.
  if (!HasName(pdf, "/Type", "/Pages") && pdf.find("/ObjStm") == std::string_view::npos) {
    return false;
  }
  if (pdf.compare(offset, 4, "xref") == 0) return WholeTable(pdf, offset);
  // A cross-reference stream (PDF 1.5): an object of /Type /XRef that names the catalogue.
  if (!ObjectAt(pdf, offset)) return false;
  // The dictionary stands in plain text before the "stream" keyword, so the search stays within
  // this object's own entries.
  const std::size_t dictionaryEnd = pdf.find("stream", offset);
  if (dictionaryEnd == std::string_view::npos) return false;
  const std::string_view dictionary = pdf.substr(offset, dictionaryEnd - offset);
  return HasName(dictionary, "/Type", "/XRef") &&
         dictionary.find("/Root") != std::string_view::npos;
}

std::optional<std::string> PdfPrinterMissing() {
  if (FindOnPath(kPdfPrinter)) return std::nullopt;
  return PrinterMissing();
}

bool RenderPdf(const std::string& html, std::string& pdf, std::string& reason,
               const std::atomic<bool>* cancel) {
  // Cleared first, so every early return leaves the caller with no bytes from an earlier call.
  pdf.clear();
  const std::optional<std::string> printer = FindOnPath(kPdfPrinter);
  if (!printer) {
    reason = PrinterMissing();
    return false;
  }
  if (!ReadyToRun(kFolderPrefix, cancel, reason)) return false;
  // Must live until the PDF has been read back, since the page, the profile, the log and the
  // output all lie inside it.
  const TemporaryFolder folder(kFolderPrefix);
  if (folder.Path().empty()) {
    reason = FolderFailure();
    return false;
  }
  const std::string page = folder.Path() + "/report.html";
  const std::string output = folder.Path() + "/report.pdf";
  const std::string errorLog = folder.Path() + "/chromium.log";
  if (!WriteWhole(page, html)) {
    reason = WriteFailure(page);
    return false;
  }
  // The profile inside the temporary folder keeps this run apart from a Chromium the user may have
  // open.
  std::vector<std::string> argv = {*printer,
                                   "--headless",
                                   "--disable-gpu",
                                   "--disable-dev-shm-usage",
                                   "--no-first-run",
                                   "--user-data-dir=" + folder.Path() + "/profile",
                                   "--no-pdf-header-footer",
                                   "--print-to-pdf=" + output};
  // Chromium's sandbox refuses to run as root.
  if (geteuid() == 0) argv.insert(argv.begin() + 1, "--no-sandbox");
  // Escaping matters here: a "#" or "?" in the folder's path would otherwise end the path part of
  // the URL.
  argv.push_back(FileUrl(page));
  const std::optional<int> status =
      Run(argv, "", errorLog, folder.Path(), cancel, kPrintTimeout, reason);
  if (!status) return false;
  pdf = ReadWhole(output);
  // A PDF only from a run that ended well, and only a whole one.
  const bool exitedWell = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  if (!exitedWell || !IsWholePdf(pdf)) {
    // A run ended by a signal has no exit code, so the message then reads, for example, "exit
    // signal 9".
    const std::string exit = WIFEXITED(*status) ? std::to_string(WEXITSTATUS(*status))
                                                : "signal " + std::to_string(WTERMSIG(*status));
    const std::string said = LastLine(ReadTail(errorLog, 64 * 1024));
    // A clean exit with some bytes means the structure check failed; a clean exit with no output
    // falls through to the messages below, with status 0.
    if (exitedWell && !pdf.empty()) {
      reason = Fill(_("{program} printed no whole PDF"), {{"program", kPdfPrinter}});
    } else if (said.empty()) {
      reason = Fill(_("{program} printed no PDF (exit {status})"),
                    {{"program", kPdfPrinter}, {"status", exit}});
    } else {
      reason = Fill(_("{program} printed no PDF (exit {status}): {message}"),
                    {{"program", kPdfPrinter}, {"status", exit}, {"message", Quoted(said)}});
    }
    // The rejected bytes must not reach the caller.
    pdf.clear();
    return false;
  }
  return true;
}

bool WritePdfReport(const std::string& html, const std::string& path, std::string& reason,
                    const std::atomic<bool>* cancel) {
  std::string pdf;
  // The write is reached only after a successful print, so `reason` comes from whichever step
  // failed.
  return RenderPdf(html, pdf, reason, cancel) && WriteFileAtomically(path, pdf, reason);
}

}  // namespace sheet
