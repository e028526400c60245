// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/report_pdf.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace sheet {

namespace {

// A report of hundreds of rows prints in seconds; a Chromium that hangs is stopped.
constexpr std::chrono::seconds kPrintTimeout{180};

// The printer's full path from PATH. Empty entries (the current folder) are skipped: a file
// named chromium in the folder the command runs in is not run.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

// TMPDIR when it is absolute, else /tmp: Chromium is given the page as a file:// URL, and
// keeps its own temporary files (the profile's lock socket among them) in TMPDIR.
std::string TemporaryBase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

// A folder of our own for the page, the profile and the PDF; removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = TemporaryBase() + "/morvane-pdf-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    nftw(
        path_.c_str(),
        [](const char* file, const struct stat*, int, struct FTW*) { return std::remove(file); },
        16, FTW_DEPTH | FTW_PHYS);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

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

// The last line Chromium wrote to its error output, to say why it failed.
std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  const std::size_t start = trimmed.rfind('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// Runs `argv` in its own process group, with TemporaryBase() for TMPDIR, standard input and
// output from and to /dev/null, errors into `errorLog`. Returns its wait status, or nullopt with
// `reason` when it could not start or outlived kPrintTimeout (then its whole group is killed).
std::optional<int> RunPrinter(const std::vector<std::string>& argv, const std::string& errorLog,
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
  const auto deadline = std::chrono::steady_clock::now() + kPrintTimeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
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

}  // namespace

std::optional<std::string> PdfPrinterMissing() {
  if (FindOnPath(kPdfPrinter)) return std::nullopt;
  return PrinterMissing();
}

bool RenderPdf(const std::string& html, std::string& pdf, std::string& reason) {
  const std::optional<std::string> printer = FindOnPath(kPdfPrinter);
  if (!printer) {
    reason = PrinterMissing();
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
                  {{"file", page}, {"reason", std::strerror(errno)}});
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
  const std::optional<int> status = RunPrinter(argv, errorLog, reason);
  if (!status) return false;
  pdf = ReadWhole(output);
  // A PDF only from a run that ended well, and only a whole one (its trailer written).
  const bool exitedWell = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  const std::size_t tail = pdf.size() > 1024 ? pdf.size() - 1024 : 0;
  const bool whole =
      pdf.compare(0, 5, "%PDF-") == 0 && pdf.find("%%EOF", tail) != std::string::npos;
  if (!exitedWell || !whole) {
    const std::string exit = WIFEXITED(*status) ? std::to_string(WEXITSTATUS(*status))
                                                : "signal " + std::to_string(WTERMSIG(*status));
    reason = Fill(
        _("{program} printed no PDF (exit {status}): {message}"),
        {{"program", kPdfPrinter}, {"status", exit}, {"message", LastLine(ReadWhole(errorLog))}});
    pdf.clear();
    return false;
  }
  return true;
}

bool WritePdfReport(const std::string& html, const std::string& path, std::string& reason) {
  std::string pdf;
  return RenderPdf(html, pdf, reason) && WriteFileAtomically(path, pdf, reason);
}

}  // namespace sheet
