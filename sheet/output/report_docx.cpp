// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/report_docx.h"

#include <sys/wait.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sheet/output/child_run.h"
#include "sheet/output/output_file.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "sheet/text/xml.h"

namespace sheet {

using namespace child;

namespace {

// sheet/output/morvane-reference.docx (scripts/make_reference_docx.py), built in.
const unsigned char kReferenceDocx[] = {
#include "morvane_reference_docx.inc"
};

// The header's text in the reference document that becomes the project's name.
constexpr std::string_view kProjectPlaceholder = "MORVANE-PROJECT-NAME";

// One constant for ReadyToRun and TemporaryFolder, so that both get the same prefix.
constexpr const char* kFolderPrefix = "morvane-docx-";
// A report with its drawings converts in seconds; a converter that hangs is stopped.
constexpr std::chrono::seconds kConvertTimeout{180};
// Goes together with the zoom of 3.125 in PreparedHtml: 96 pixels per inch × 3.125 = 300. Change
// one and the pictures come out at the wrong size.
constexpr unsigned kPictureDpi = 300;

std::string Missing(const char* program, const char* package) {
  return Fill(_("{program} was not found on PATH; a Word document is made by pandoc and "
                "rsvg-convert: install the package \"{package}\""),
              {{"program", program}, {"package", package}});
}

// Why a helper's run made nothing: its exit and the last line it wrote to its error output.
std::string Failed(const char* program, int status, const std::string& errorLog) {
  // The exit code counts only when the process ended by itself; one that was killed shows its
  // signal instead, as in "signal 9".
  const std::string exit = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status))
                                             : "signal " + std::to_string(WTERMSIG(status));
  // Only the tail of the log is read, since no more than its last line is shown.
  const std::string said = LastLine(ReadTail(errorLog, 64 * 1024));
  if (said.empty()) {
    return Fill(_("{program} failed (exit {status})"), {{"program", program}, {"status", exit}});
  }
  return Fill(_("{program} failed (exit {status}): {message}"),
              {{"program", program}, {"status", exit}, {"message", Quoted(said)}});
}

// WIFEXITED has to be asked first: WEXITSTATUS means nothing for a process that a signal ended.
bool ExitedWell(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// zlib's CRC-32, which zip entries and PNG chunks share, so it serves both WithProjectInHeaders
// and PngWithDpi.
std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Little-endian, as zip stores its numbers: the bytes 34 12 (hex) give 0x1234. The cast through
// unsigned char keeps a byte of 0x80 or more from turning negative. The byte at `at` + 1 must lie
// inside `b`; ReadZip checks its ranges before it reads.
std::uint32_t Read16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t Read32(std::string_view b, std::size_t at) {
  return Read16(b, at) | Read16(b, at + 2) << 16;
}

// Keeps the low 16 bits only, so the value has to fit in them; Put32 splits its value accordingly.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Most significant byte first, as PNG wants it and unlike the zip numbers above: 11811 (0x2E23)
// becomes 00 00 2E 23.
void PutBig32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// One entry of a zip archive: its name, how it is stored and its stored bytes.
struct ZipEntry {
  std::string name;
  // `size` is the length once inflated; the stored length is data.size(). The two are equal when
  // `method` is 0 (stored) and usually differ when it is 8 (deflated).
  std::uint32_t method = 0, crc = 0, size = 0;
  std::string data;
};

// The entries of a zip archive in their order; false when it is not a whole one.
bool ReadZip(std::string_view zip, std::vector<ZipEntry>& entries) {
  entries.clear();
  if (zip.size() < 22) return false;
  // The end record has 22 bytes and may be followed by a comment of up to 65535, so the search
  // runs backwards from the last place it can start. A zip of 100000 bytes is searched from 99978
  // down to 34443, a short one down to 0.
  const std::size_t lowest = zip.size() > 22 + 0xFFFF ? zip.size() - 22 - 0xFFFF : 0;
  std::size_t end = zip.size() - 22;
  while (Read32(zip, end) != 0x06054b50) {
    if (end == lowest) return false;
    --end;
  }
  const std::uint32_t count = Read16(zip, end + 10);
  std::size_t at = Read32(zip, end + 16);
  for (std::uint32_t i = 0; i < count; ++i) {
    // A directory header must end before the end record. This test comes first so that the
    // signature is read inside the buffer.
    if (at + 46 > end || Read32(zip, at) != 0x02014b50) return false;
    ZipEntry entry;
    entry.method = Read16(zip, at + 10);
    entry.crc = Read32(zip, at + 16);
    const std::uint32_t stored = Read32(zip, at + 20);
    entry.size = Read32(zip, at + 24);
    const std::size_t nameLength = Read16(zip, at + 28);
    // Name, extra field and comment follow the 46 fixed bytes of a directory header; their sum
    // leads to the next header.
    const std::size_t skip = nameLength + Read16(zip, at + 30) + Read16(zip, at + 32);
    const std::size_t local = Read32(zip, at + 42);
    if (at + 46 + skip > end || local + 30 > zip.size() || Read32(zip, local) != 0x04034b50) {
      return false;
    }
    entry.name = std::string(zip.substr(at + 46, nameLength));
    // The local header's own lengths are used here: its extra field may be longer or shorter than
    // the one in the directory.
    const std::size_t data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (data > zip.size() || stored > zip.size() - data) return false;
    entry.data = std::string(zip.substr(data, stored));
    entries.push_back(std::move(entry));
    at += 46 + skip;
  }
  return true;
}

// The entries as a zip archive (stored names as they are, no data descriptors).
std::string WriteZip(const std::vector<ZipEntry>& entries) {
  // Local headers with their data go to `out` while the directory grows beside it. It is appended
  // last, when every offset is known.
  std::string out, directory;
  for (const ZipEntry& entry : entries) {
    // Taken before the header is appended: the directory must point to the first byte of the local
    // header.
    const auto offset = static_cast<std::uint32_t>(out.size());
    // The fields both kinds of header share, in the same order; the central one only has a further
    // version field after its signature. The extra length is 0, so extra fields of the archive
    // read are dropped. The fixed date makes equal entries give equal bytes.
    auto header = [&entry](std::string& to, bool central) {
      Put32(to, central ? 0x02014b50 : 0x04034b50);
      if (central) Put16(to, 20);
      Put16(to, 20);
      Put16(to, 0);
      Put16(to, entry.method);
      Put16(to, 0);       // time 00:00
      Put16(to, 0x0021);  // date 1980-01-01
      Put32(to, entry.crc);
      Put32(to, static_cast<std::uint32_t>(entry.data.size()));
      Put32(to, entry.size);
      Put16(to, static_cast<std::uint32_t>(entry.name.size()));
      Put16(to, 0);
    };
    header(out, false);
    out += entry.name;
    out += entry.data;
    header(directory, true);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += entry.name;
  }
  const auto start = static_cast<std::uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, start);
  Put16(out, 0);
  return out;
}

// An entry's bytes, inflated when deflated; nullopt when they do not inflate to what it says.
std::optional<std::string> Contents(const ZipEntry& entry) {
  if (entry.method == 0) return entry.data;
  if (entry.method != 8) return std::nullopt;
  std::string out(entry.size, '\0');
  z_stream stream{};
  // Negative window bits select raw deflate: zip entries carry no zlib header or trailer.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.data.data()));
  stream.avail_in = static_cast<uInt>(entry.data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // The buffer has exactly the stated size, so one call must finish. Longer data does not reach
  // Z_STREAM_END, and shorter data fails the comparison of total_out; both are refused.
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.total_out == entry.size;
  // Ends the stream before either return below, so zlib's memory is freed on failure too.
  inflateEnd(&stream);
  if (!whole || Crc(out) != entry.crc) return std::nullopt;
  return out;
}

// The document with the header's placeholder replaced by the project's name.
bool WithProjectInHeaders(std::string& docx, const std::string& project) {
  std::vector<ZipEntry> entries;
  if (!ReadZip(docx, entries)) return false;
  for (ZipEntry& entry : entries) {
    // Entries outside the headers are copied with their stored bytes, neither inflated nor
    // compressed again.
    if (entry.name.rfind("word/header", 0) != 0) continue;
    std::optional<std::string> xml = Contents(entry);
    // `docx` is assigned only at the end, so it is unchanged when this fails.
    if (!xml) return false;
    for (std::size_t at = xml->find(kProjectPlaceholder); at != std::string::npos;
         at = xml->find(kProjectPlaceholder, at)) {
      const std::string name = EscapeXml(project);
      xml->replace(at, kProjectPlaceholder.size(), name);
      // Goes on behind the inserted name. A project whose name contains the placeholder would
      // otherwise be replaced again without end.
      at += name.size();
    }
    // The new text is stored uncompressed, so method, CRC and size have to change together with
    // the data.
    entry.method = 0;
    entry.crc = Crc(*xml);
    entry.size = static_cast<std::uint32_t>(xml->size());
    entry.data = std::move(*xml);
  }
  docx = WriteZip(entries);
  return true;
}

// The report for pandoc: each inline SVG drawing replaced by a picture made of it
// ("figure-N.png" in `folder`), the <title> left out (pandoc would make it a title paragraph
// above the report's own heading). False with `reason` when a drawing cannot be converted.
bool PreparedHtml(const std::string& html, const std::string& folder, const std::string& rsvg,
                  const std::atomic<bool>* cancel, std::string& prepared, std::string& reason) {
  prepared.clear();
  std::size_t from = 0;
  int figure = 0;
  for (;;) {
    const std::size_t start = html.find("<svg", from);
    // A drawing without its closing tag ends the loop as well; the rest of the page is then copied
    // as it stands.
    const std::size_t stop = start == std::string::npos ? start : html.find("</svg>", start);
    if (stop == std::string::npos) break;
    const std::size_t end = stop + 6;
    prepared.append(html, from, start - from);
    const std::string base = folder + "/figure-" + std::to_string(++figure);
    const std::string errorLog = folder + "/rsvg-convert.log";
    if (!WriteWhole(base + ".svg", html.substr(start, end - start))) {
      reason = WriteFailure(base + ".svg");
      return false;
    }
    // Drawn at 300 dpi: the drawing's pixels are 1/96 inch.
    const std::vector<std::string> argv = {rsvg, "--format=png", "--zoom=3.125",
                                           "--output=" + base + ".png", base + ".svg"};
    const std::optional<int> status =
        Run(argv, "", errorLog, folder, cancel, kConvertTimeout, reason);
    // No status means that the run did not come to an end of its own; `reason` comes from Run.
    if (!status) return false;
    std::string png = ReadWhole(base + ".png");
    // A good exit is not enough: the output must also start with the PNG signature. An empty
    // string fails this comparison too.
    if (!ExitedWell(*status) || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
      reason = Failed(kSvgConverter, *status, errorLog);
      return false;
    }
    // The larger picture needs its resolution recorded to keep the drawing's size: 960 pixels at
    // 96 per inch are 10 inches, and so are the 3000 pixels made of them at 300 dpi.
    if (!WriteWhole(base + ".png", PngWithDpi(png, kPictureDpi))) {
      reason = WriteFailure(base + ".png");
      return false;
    }
    // A bare file name, which pandoc finds through the resource path that RenderDocx gives it.
    prepared += "<img src=\"figure-" + std::to_string(figure) + ".png\" alt=\"\">";
    from = end;
  }
  prepared.append(html, from, std::string::npos);
  // Looked for after the drawings are replaced, since an SVG may hold a title element of its own.
  const std::size_t title = prepared.find("<title>");
  const std::size_t titleEnd = prepared.find("</title>");
  if (title != std::string::npos && titleEnd != std::string::npos && titleEnd > title) {
    prepared.erase(title, titleEnd + 8 - title);
  }
  return true;
}

}  // namespace

std::string PngWithDpi(const std::string& png, unsigned dpi) {
  // The signature, then IHDR: length, type, 13 bytes, CRC.
  if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0) {
    return png;
  }
  // PNG counts pixels per metre, rounded here to the nearest whole: 300 / 0.0254 = 11811.02, which
  // gives 11811.
  const auto perMetre = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
  // Starts with the type because a chunk's CRC covers type and data but not the length. The data
  // are two numbers of 4 bytes and the unit's byte, hence the length of 9 written below.
  std::string chunk = "pHYs";
  PutBig32(chunk, perMetre);
  PutBig32(chunk, perMetre);
  chunk += '\x01';  // the unit is the metre
  std::string out = png.substr(0, 33);
  PutBig32(out, 9);
  out += chunk;
  PutBig32(out, Crc(chunk));
  // The chunks after IHDR, an earlier pHYs left out.
  std::size_t at = 33;
  // Every chunk has 12 bytes besides its data: length, type and CRC.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = static_cast<std::uint32_t>(
        static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
        static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
    // A chunk that claims more than is left means a damaged file, which is returned as it came.
    // The loop's condition keeps the subtraction from wrapping.
    if (length > png.size() - at - 12) return png;
    if (png.compare(at + 4, 4, "pHYs") != 0) out.append(png, at, length + 12);
    at += length + 12;
  }
  // Bytes left over that form no chunk also give back the input unchanged.
  return at == png.size() ? out : png;
}

bool IsWholeDocx(std::string_view docx) {
  std::vector<ZipEntry> entries;
  if (!ReadZip(docx, entries)) return false;
  for (const ZipEntry& entry : entries) {
    // The main document is inflated as well, so damage inside its compressed data is found and not
    // just a broken directory.
    if (entry.name == "word/document.xml") return Contents(entry).has_value();
  }
  return false;
}

// pandoc is looked for first, so when both programs are missing the message names pandoc alone.
std::optional<std::string> DocxConverterMissing() {
  if (!FindOnPath(kDocxConverter)) return Missing(kDocxConverter, kDocxConverterPackage);
  if (!FindOnPath(kSvgConverter)) return Missing(kSvgConverter, kSvgConverterPackage);
  return std::nullopt;
}

bool RenderDocx(const std::string& html, const std::string& project, std::string& docx,
                std::string& reason, const std::atomic<bool>* cancel) {
  docx.clear();
  if (const std::optional<std::string> missing = DocxConverterMissing()) {
    reason = *missing;
    return false;
  }
  const std::string pandoc = *FindOnPath(kDocxConverter);
  const std::string rsvg = *FindOnPath(kSvgConverter);
  if (!ReadyToRun(kFolderPrefix, cancel, reason)) return false;
  // The files named below exist only while this object lives, so the document is read into memory
  // before the function returns.
  const TemporaryFolder folder(kFolderPrefix);
  if (folder.Path().empty()) {
    reason = FolderFailure();
    return false;
  }
  const std::string page = folder.Path() + "/report.html";
  const std::string reference = folder.Path() + "/reference.docx";
  const std::string output = folder.Path() + "/report.docx";
  const std::string errorLog = folder.Path() + "/pandoc.log";
  std::string prepared;
  if (!PreparedHtml(html, folder.Path(), rsvg, cancel, prepared, reason)) return false;
  // The reference is built with its explicit size: as binary data it may contain zero bytes, which
  // would end a plain C string.
  for (const auto& [file, content] :
       {std::pair{page, prepared},
        std::pair{reference, std::string(reinterpret_cast<const char*>(kReferenceDocx),
                                         sizeof kReferenceDocx)}}) {
    if (!WriteWhole(file, content)) {
      reason = WriteFailure(file);
      return false;
    }
  }
  const std::vector<std::string> argv = {pandoc,
                                         "--from=html",
                                         "--to=docx",
                                         "--reference-doc=" + reference,
                                         "--resource-path=" + folder.Path(),
                                         "--output=" + output,
                                         page};
  const std::optional<int> status =
      Run(argv, "", errorLog, folder.Path(), cancel, kConvertTimeout, reason);
  if (!status) return false;
  docx = ReadWhole(output);
  if (!ExitedWell(*status) || !IsWholeDocx(docx)) {
    // After a good exit with some output the document itself is to blame; otherwise Failed quotes
    // the log. A run that exits with 0 but writes nothing is reported as "failed (exit 0)".
    reason = ExitedWell(*status) && !docx.empty()
                 ? Fill(_("{program} made no whole Word document"), {{"program", kDocxConverter}})
                 : Failed(kDocxConverter, *status, errorLog);
    docx.clear();
    return false;
  }
  if (!WithProjectInHeaders(docx, project)) {
    reason = Fill(_("{program} made no whole Word document"), {{"program", kDocxConverter}});
    docx.clear();
    return false;
  }
  return true;
}

bool WriteDocxReport(const std::string& html, const std::string& project, const std::string& path,
                     std::string& reason, const std::atomic<bool>* cancel) {
  std::string docx;
  // The conversion runs first, so `path` is not touched unless a whole document is in memory.
  return RenderDocx(html, project, docx, reason, cancel) && WriteFileAtomically(path, docx, reason);
}

}  // namespace sheet
