// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/child_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

// Runs a helper program as a child process and keeps it and its temporary folder from outlasting
// the run. TemporaryFolder makes the folder and an owner file in it; Run starts the helper,
// records its pid there, then polls until it exits, is stopped or runs out of time, and kills its
// process group in each case. RemoveFoldersLeftBehind reads those owner files in a later run, to
// tell a folder in use from one whose maker is gone. A caught signal is only stored in
// g_printSignal, which Run sees through Stopped and ~PrintEndedOnSignals raises again once the old
// handlers are back.
extern char** environ;

namespace sheet {
namespace child {

// The first match in PATH order wins. With PATH ":bin:/opt/bin" the entries are "", "bin" and
// "/opt/bin", and only the last is tried. The built-in list serves an unset PATH; one that is set
// but empty yields no folder, so nullopt.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;
    const std::string candidate = folder + "/" + name;
    struct stat status {};
    // The regular-file test is needed because access with X_OK also succeeds on a directory that
    // may be searched. stat follows links, so a link to a program counts.
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

namespace {

// The signal a PrintEndedOnSignals caught, or 0.
std::atomic<int> g_printSignal{0};
// The handler can interrupt a thread in the middle of using this atomic, and with a lock inside it
// could then wait for itself.
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
// PrintEndedOnSignals indexes previous_ and installed_ by position in this array, and both have 3
// entries: a signal added here needs them widened too.
constexpr int kPrintSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void CatchPrintSignal(int signal) {
  g_printSignal.store(signal);
}

}  // namespace

bool Stopped(const std::atomic<bool>* cancel) {
  return g_printSignal.load() != 0 || (cancel != nullptr && cancel->load());
}

// TMPDIR when it is absolute, else /tmp: Chromium is given the page as a file:// URL, and
// keeps its own temporary files (the profile's lock socket among them) in TMPDIR.
std::string TemporaryBase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

namespace {

// In each temporary folder: "PID PRINTER\n", the process that made it and the printer it runs,
// so that a later run knows a folder whose maker was killed outright.
constexpr const char* kOwnerFile = "owner";

// FTW_DEPTH visits a folder after its contents, as remove only takes an empty one. FTW_PHYS keeps
// the walk from following links, so a link is removed and its target stays. A failed remove
// returns nonzero, which ends the walk with the rest left in place.
void RemoveTree(const std::string& path) {
  nftw(
      path.c_str(),
      [](const char* file, const struct stat*, int, struct FTW*) { return std::remove(file); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

// Written beside the owner file and renamed over it, so that a reader finds the old text or the
// new one, never half a line. Process 4120 first writes "4120 0", then "4120 4125" once helper
// 4125 runs.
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

}  // namespace

// mkdtemp replaces the six X in place, so `pattern` holds the real name afterwards. The owner file
// is written at once with printer 0, meaning no helper yet. On failure path_ stays empty and the
// destructor removes nothing.
TemporaryFolder::TemporaryFolder(const char* prefix) {
  std::string pattern = TemporaryBase() + "/" + prefix + "XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
    WriteOwner(path_, 0);
  }
}

TemporaryFolder::~TemporaryFolder() {
  if (!path_.empty()) RemoveTree(path_);
}

namespace {

// Whether process `pid` is ours and runs with `text` among its arguments.
bool OursAndRunsWith(pid_t pid, const std::string& text) {
  // A pid can have passed to an unrelated process since the owner file was written, so the number
  // alone is not enough. cmdline holds the arguments separated by NUL bytes, and the search covers
  // them all.
  const std::string proc = "/proc/" + std::to_string(pid);
  struct stat status {};
  if (stat(proc.c_str(), &status) != 0 || status.st_uid != geteuid()) return false;
  std::ifstream file(proc + "/cmdline", std::ios::binary);
  const std::string arguments((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  return arguments.find(text) != std::string::npos;
}

}  // namespace

// A folder of ours by its name, owned by this user, not a link, whose owner file (ours, not a
// link) names a process that is gone. The helper it names is ended with its group when it still
// runs with a path in that folder.
void RemoveFoldersLeftBehind(const char* kFolderPrefix) {
  const std::string base = TemporaryBase();
  DIR* folder = opendir(base.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> left;
  const std::size_t prefix = std::strlen(kFolderPrefix);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    // The 6 are the characters mkdtemp filled in: for a prefix of 10 characters, only names of 16
    // are considered.
    if (name.size() != prefix + 6 || name.compare(0, prefix, kFolderPrefix) != 0) continue;
    struct stat status {};
    if (fstatat(dirfd(folder), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
      continue;
    }
    const int inside =
        openat(dirfd(folder), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inside < 0) continue;
    // Opened relative to the folder just opened, not by path again. O_NONBLOCK keeps a FIFO of
    // this name from blocking the open; the S_ISREG test below then refuses it.
    const int owner = openat(inside, kOwnerFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    close(inside);
    if (owner < 0) continue;
    char text[64] = {};
    struct stat ownerStatus {};
    const bool ours = fstat(owner, &ownerStatus) == 0 && S_ISREG(ownerStatus.st_mode) &&
                      ownerStatus.st_uid == geteuid() && read(owner, text, sizeof text - 1) > 0;
    close(owner);
    long long maker = 0, printer = 0;
    // Zero or a negative maker would make kill below address process groups instead of one
    // process. Our own pid marks a folder this process may still be using.
    if (!ours || std::sscanf(text, "%lld %lld", &maker, &printer) != 2 || maker <= 0 ||
        maker == getpid() || printer < 0) {
      continue;
    }
    // A maker that still runs (or that another user's process now has the number of) is left.
    if (kill(static_cast<pid_t>(maker), 0) == 0 || errno != ESRCH) continue;
    const std::string path = base + "/" + name;
    if (printer > 0 && OursAndRunsWith(static_cast<pid_t>(printer), path + "/")) {
      // Run makes the helper the leader of its own group, so its pid is also the group's number.
      kill(-static_cast<pid_t>(printer), SIGKILL);
    }
    // Removal waits until readdir is done, so that the listing does not change under the loop.
    left.push_back(path);
  }
  closedir(folder);
  for (const std::string& path : left) RemoveTree(path);
}

bool WriteWhole(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  // Closing flushes what is still buffered, so a late write error shows in the stream's state
  // before it is returned.
  file.close();
  return static_cast<bool>(file);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadTail(const std::string& path, std::size_t most) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff size = file.tellg();
  // For 1000 bytes and `most` 400 reading starts at 600; for 100 bytes the difference is -300 and
  // becomes 0, the whole file.
  const std::streamoff start =
      std::max<std::streamoff>(0, size - static_cast<std::streamoff>(most));
  file.seekg(start);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "a\nb\n\n" is trimmed to "a\nb" and gives "b"; text of white space alone gives an empty string.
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

bool ReadyToRun(const char* prefix, const std::atomic<bool>* cancel, std::string& reason) {
  RemoveFoldersLeftBehind(prefix);
  if (!Stopped(cancel)) return true;
  reason = Cancelled();
  return false;
}

std::string FolderFailure() {
  return Fill(_("cannot make a temporary folder: {reason}"), {{"reason", std::strerror(errno)}});
}

std::string WriteFailure(const std::string& path) {
  return Fill(_("cannot write {file}: {reason}"),
              {{"file", Quoted(path)}, {"reason", std::strerror(errno)}});
}

std::optional<int> Run(const std::vector<std::string>& argv, const std::string& outputFile,
                       const std::string& errorLog, const std::string& folder,
                       const std::atomic<bool>* cancel, std::chrono::seconds timeout,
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
  if (outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // Group 0 means a new group numbered like the child's pid, which is what lets kill(-pid) below
  // reach the helper's own children too. It takes effect only with the flag set.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  // posix_spawn returns its error number, so the message uses `error` and not errno. It does not
  // search PATH.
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
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    // Asked after waitpid, so a helper that has already ended counts as finished even if a cancel
    // came meanwhile. The blocking waitpid after the kill reaps the child.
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
                    {{"program", argv[0]}, {"seconds", std::to_string(timeout.count())}});
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // What the browser left running in its group (its helpers) goes with it.
  kill(-pid, SIGKILL);
  return status;
}

}  // namespace child
PrintEndedOnSignals::PrintEndedOnSignals() {
  child::g_printSignal.store(0);
  // Zeroed flags mean no SA_RESTART: an interrupted call can fail with EINTR, which the wait loop
  // in Run treats as a reason to try again.
  struct sigaction action {};
  action.sa_handler = child::CatchPrintSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(child::kPrintSignals); ++i) {
    // The first call only reads the current action, so an ignored signal is never touched.
    // installed_ is true only where our handler went in, and the destructor restores just those.
    installed_[i] = sigaction(child::kPrintSignals[i], nullptr, &previous_[i]) == 0 &&
                    previous_[i].sa_handler != SIG_IGN &&
                    sigaction(child::kPrintSignals[i], &action, nullptr) == 0;
  }
}

PrintEndedOnSignals::~PrintEndedOnSignals() {
  // The old actions must be back before the raise below, or CatchPrintSignal would merely store
  // the signal again.
  for (std::size_t i = 0; i < std::size(child::kPrintSignals); ++i) {
    if (installed_[i]) sigaction(child::kPrintSignals[i], &previous_[i], nullptr);
  }
  // Delivered now with the action it would have met: the program ends as it would have.
  if (const int signal = child::g_printSignal.exchange(0); signal != 0) raise(signal);
}

}  // namespace sheet
