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
#include <cerrno>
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

#include "sheet/output/output_file.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

extern char** environ;

namespace sheet {

namespace {

// A report of hundreds of rows prints in seconds; a Chromium that hangs is stopped.
constexpr std::chrono::seconds kPrintTimeout{180};

// The printer's full path from PATH. Only absolute folders are searched: an empty or relative
// entry ("", ".", "bin") names a folder after the one the command runs in, and a file named
// chromium there is not run.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;
    const std::string candidate = folder + "/" + name;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

// The signal a PrintEndedOnSignals caught, or 0.
std::atomic<int> g_printSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
constexpr int kPrintSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void CatchPrintSignal(int signal) {
  g_printSignal.store(signal);
}

bool Stopped(const std::atomic<bool>* cancel) {
  return g_printSignal.load() != 0 || (cancel != nullptr && cancel->load());
}

// TMPDIR when it is absolute, else /tmp: Chromium is given the page as a file:// URL, and
// keeps its own temporary files (the profile's lock socket among them) in TMPDIR.
std::string TemporaryBase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

constexpr const char* kFolderPrefix = "morvane-pdf-";
// In each temporary folder: "PID PRINTER\n", the process that made it and the printer it runs,
// so that a later run knows a folder whose maker was killed outright.
constexpr const char* kOwnerFile = "owner";

void RemoveTree(const std::string& path) {
  nftw(
      path.c_str(),
      [](const char* file, const struct stat*, int, struct FTW*) { return std::remove(file); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

void WriteOwner(const std::string& folder, pid_t printer) {
  const std::string text = std::to_string(getpid()) + " " + std::to_string(printer) + "\n";
  const std::string temporary = folder + "/" + kOwnerFile + ".new";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (written) rename(temporary.c_str(), (folder + "/" + kOwnerFile).c_str());
}

// A folder of our own for the page, the profile and the PDF; removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = TemporaryBase() + "/" + kFolderPrefix + "XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      WriteOwner(path_, 0);
    }
  }
  ~TemporaryFolder() {
    if (!path_.empty()) RemoveTree(path_);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Whether process `pid` is ours and runs with `text` among its arguments.
bool OursAndRunsWith(pid_t pid, const std::string& text) {
  const std::string proc = "/proc/" + std::to_string(pid);
  struct stat status {};
  if (stat(proc.c_str(), &status) != 0 || status.st_uid != geteuid()) return false;
  std::ifstream file(proc + "/cmdline", std::ios::binary);
  const std::string arguments((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  return arguments.find(text) != std::string::npos;
}

// Removes the temporary folders of earlier runs that were killed before they could: a folder of
// ours by its name, owned by this user, not a link, whose owner file (ours, not a link) names a
// process that is gone. The printer it names is ended with its group when it still runs with
// that folder's profile.
void RemoveFoldersLeftBehind() {
  const std::string base = TemporaryBase();
  DIR* folder = opendir(base.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> left;
  const std::size_t prefix = std::strlen(kFolderPrefix);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix + 6 || name.compare(0, prefix, kFolderPrefix) != 0) continue;
    struct stat status {};
    if (fstatat(dirfd(folder), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
      continue;
    }
    const int inside =
        openat(dirfd(folder), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inside < 0) continue;
    const int owner = openat(inside, kOwnerFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    close(inside);
    if (owner < 0) continue;
    char text[64] = {};
    struct stat ownerStatus {};
    const bool ours = fstat(owner, &ownerStatus) == 0 && S_ISREG(ownerStatus.st_mode) &&
                      ownerStatus.st_uid == geteuid() && read(owner, text, sizeof text - 1) > 0;
    close(owner);
    long long maker = 0, printer = 0;
    if (!ours || std::sscanf(text, "%lld %lld", &maker, &printer) != 2 || maker <= 0 ||
        maker == getpid() || printer < 0) {
      continue;
    }
    // A maker that still runs (or that another user's process now has the number of) is left.
    if (kill(static_cast<pid_t>(maker), 0) == 0 || errno != ESRCH) continue;
    const std::string path = base + "/" + name;
    if (printer > 0 &&
        OursAndRunsWith(static_cast<pid_t>(printer), "--user-data-dir=" + path + "/profile")) {
      kill(-static_cast<pid_t>(printer), SIGKILL);
    }
    left.push_back(path);
  }
  closedir(folder);
  for (const std::string& path : left) RemoveTree(path);
}

// A file:// URL of an absolute path, every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

bool WriteWhole(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  file.close();
  return static_cast<bool>(file);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The end of a file, at most `most` bytes: what Chromium wrote last is what tells why.
std::string ReadTail(const std::string& path, std::size_t most) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff size = file.tellg();
  const std::streamoff start =
      std::max<std::streamoff>(0, size - static_cast<std::streamoff>(most));
  file.seekg(start);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The last line Chromium wrote to its error output that is not blank, to say why it failed.
std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) {
    trimmed.pop_back();
  }
  const std::size_t start = trimmed.rfind('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

std::string Cancelled() {
  return _("the print was cancelled");
}

// Runs `argv` in its own process group, with TemporaryBase() for TMPDIR, standard input and
// output from and to /dev/null, errors into `errorLog`; records it in `folder`'s owner file.
// Returns its wait status, or nullopt with `reason` when it could not start, outlived
// kPrintTimeout or was stopped (then its whole group is killed).
std::optional<int> RunPrinter(const std::vector<std::string>& argv, const std::string& errorLog,
                              const std::string& folder, const std::atomic<bool>* cancel,
                              std::string& reason) {
  std::vector<char*> pointers;
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  // The environment as it is, with the TMPDIR our folder is in: a relative one stops Chromium.
  const std::string temporary = "TMPDIR=" + TemporaryBase();
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "TMPDIR=", 7) != 0) environment.push_back(*variable);
  }
  environment.push_back(const_cast<char*>(temporary.c_str()));
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    reason = Fill(_("cannot run {program}: {reason}"),
                  {{"program", argv[0]}, {"reason", std::strerror(error)}});
    return std::nullopt;
  }
  WriteOwner(folder, pid);
  const auto deadline = std::chrono::steady_clock::now() + kPrintTimeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (Stopped(cancel)) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      reason = Cancelled();
      return std::nullopt;
    }
    if (done < 0 && errno != EINTR) {
      reason = Fill(_("cannot wait for {program}: {reason}"),
                    {{"program", argv[0]}, {"reason", std::strerror(errno)}});
      kill(-pid, SIGKILL);
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      reason = Fill(_("{program} did not finish printing within {seconds} seconds"),
                    {{"program", argv[0]}, {"seconds", std::to_string(kPrintTimeout.count())}});
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // What the browser left running in its group (its helpers) goes with it.
  kill(-pid, SIGKILL);
  return status;
}

std::string PrinterMissing() {
  return Fill(_("{program} was not found on PATH; a PDF is printed by Chromium: install the "
                "package \"{package}\""),
              {{"program", kPdfPrinter}, {"package", kPdfPrinterPackage}});
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsPdfSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads a whole number at `at` (moved past it); false when there is none or it is too long.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t& number) {
  const std::size_t start = at;
  number = 0;
  while (at < text.size() && IsDigit(text[at]) && at - start < 12) {
    number = number * 10 + static_cast<std::size_t>(text[at] - '0');
    ++at;
  }
  return at > start && (at == text.size() || !IsDigit(text[at]));
}

void SkipSpace(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsPdfSpace(text[at])) ++at;
}

// "N G obj" at `at`.
bool ObjectAt(std::string_view text, std::size_t at) {
  std::size_t number = 0;
  if (!ReadNumber(text, at, number)) return false;
  SkipSpace(text, at);
  if (!ReadNumber(text, at, number)) return false;
  SkipSpace(text, at);
  return text.compare(at, 3, "obj") == 0;
}

bool HasName(std::string_view text, std::string_view key, std::string_view value) {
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
    if (pdf.compare(at, 7, "trailer") == 0) break;
    std::size_t first = 0, count = 0;
    if (!ReadNumber(pdf, at, first)) return false;
    SkipSpace(pdf, at);
    if (!ReadNumber(pdf, at, count) || count > pdf.size() / 20) return false;
    SkipSpace(pdf, at);
    for (std::size_t i = 0; i < count; ++i, at += 20) {
      if (at + 20 > pdf.size()) return false;
      std::size_t entry = at, offset = 0, generation = 0;
      if (!ReadNumber(pdf, entry, offset) || pdf[entry] != ' ') return false;
      ++entry;
      if (!ReadNumber(pdf, entry, generation) || pdf[entry] != ' ') return false;
      const char kind = pdf[entry + 1];
      if (kind == 'n') {
        if (offset >= pdf.size() || !ObjectAt(pdf, offset)) return false;
        ++objects;
      } else if (kind != 'f') {
        return false;
      }
    }
  }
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
  const std::size_t startxref = pdf.rfind("startxref", end);
  if (startxref == std::string_view::npos || startxref < tail) return false;
  std::size_t at = startxref + 9;
  SkipSpace(pdf, at);
  std::size_t offset = 0;
  if (!ReadNumber(pdf, at, offset)) return false;
  SkipSpace(pdf, at);
  if (at != end - 5 || offset >= startxref) return false;
  // A page tree: the catalogue's /Pages, of /Type /Pages.
  if (!HasName(pdf, "/Type", "/Pages") && pdf.find("/ObjStm") == std::string_view::npos) {
    return false;
  }
  if (pdf.compare(offset, 4, "xref") == 0) return WholeTable(pdf, offset);
  // A cross-reference stream (PDF 1.5): an object of /Type /XRef that names the catalogue.
  if (!ObjectAt(pdf, offset)) return false;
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
  pdf.clear();
  const std::optional<std::string> printer = FindOnPath(kPdfPrinter);
  if (!printer) {
    reason = PrinterMissing();
    return false;
  }
  RemoveFoldersLeftBehind();
  if (Stopped(cancel)) {
    reason = Cancelled();
    return false;
  }
  const TemporaryFolder folder;
  if (folder.Path().empty()) {
    reason =
        Fill(_("cannot make a temporary folder: {reason}"), {{"reason", std::strerror(errno)}});
    return false;
  }
  const std::string page = folder.Path() + "/report.html";
  const std::string output = folder.Path() + "/report.pdf";
  const std::string errorLog = folder.Path() + "/chromium.log";
  if (!WriteWhole(page, html)) {
    reason = Fill(_("cannot write {file}: {reason}"),
                  {{"file", Quoted(page)}, {"reason", std::strerror(errno)}});
    return false;
  }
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
  argv.push_back(FileUrl(page));
  const std::optional<int> status = RunPrinter(argv, errorLog, folder.Path(), cancel, reason);
  if (!status) return false;
  pdf = ReadWhole(output);
  // A PDF only from a run that ended well, and only a whole one.
  const bool exitedWell = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  if (!exitedWell || !IsWholePdf(pdf)) {
    const std::string exit = WIFEXITED(*status) ? std::to_string(WEXITSTATUS(*status))
                                                : "signal " + std::to_string(WTERMSIG(*status));
    const std::string said = LastLine(ReadTail(errorLog, 64 * 1024));
    if (exitedWell && !pdf.empty()) {
      reason = Fill(_("{program} printed no whole PDF"), {{"program", kPdfPrinter}});
    } else if (said.empty()) {
      reason = Fill(_("{program} printed no PDF (exit {status})"),
                    {{"program", kPdfPrinter}, {"status", exit}});
    } else {
      reason = Fill(_("{program} printed no PDF (exit {status}): {message}"),
                    {{"program", kPdfPrinter}, {"status", exit}, {"message", Quoted(said)}});
    }
    pdf.clear();
    return false;
  }
  return true;
}

bool WritePdfReport(const std::string& html, const std::string& path, std::string& reason,
                    const std::atomic<bool>* cancel) {
  std::string pdf;
  return RenderPdf(html, pdf, reason, cancel) && WriteFileAtomically(path, pdf, reason);
}

PrintEndedOnSignals::PrintEndedOnSignals() {
  g_printSignal.store(0);
  struct sigaction action {};
  action.sa_handler = CatchPrintSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kPrintSignals); ++i) {
    installed_[i] = sigaction(kPrintSignals[i], nullptr, &previous_[i]) == 0 &&
                    previous_[i].sa_handler != SIG_IGN &&
                    sigaction(kPrintSignals[i], &action, nullptr) == 0;
  }
}

PrintEndedOnSignals::~PrintEndedOnSignals() {
  for (std::size_t i = 0; i < std::size(kPrintSignals); ++i) {
    if (installed_[i]) sigaction(kPrintSignals[i], &previous_[i], nullptr);
  }
  // Delivered now with the action it would have met: the program ends as it would have.
  if (const int signal = g_printSignal.exchange(0); signal != 0) raise(signal);
}

}  // namespace sheet
