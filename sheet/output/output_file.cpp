// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

namespace sheet {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
// How long a named pipe may take to get a reader.
constexpr auto kPipeReaderWait = std::chrono::milliseconds(500);

std::string Reason(int error) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; the close's own error (a delayed write error) is the result.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// 0, or the errno of the write that failed.
int WriteAll(int fd, const std::string& content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool Failed(int error, std::string& reason) {
  reason = Reason(error);
  return false;
}

// The descriptor that `path` names (/dev/stdout, /dev/fd/N, /proc/self/fd/N, ...), or -1.
int DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = path.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return -1;
    }
    return std::stoi(digits);
  }
  return -1;
}

bool IsOpenForWriting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The standard stream open for writing that is the file `info` describes, or -1.
int StandardStreamOf(const struct stat& info) {
  for (const int fd : {1, 2, 0}) {
    struct stat stream {};
    if (IsOpenForWriting(fd) && ::fstat(fd, &stream) == 0 && stream.st_dev == info.st_dev &&
        stream.st_ino == info.st_ino) {
      return fd;
    }
  }
  return -1;
}

// Written at the descriptor's position and in its mode; it stays open for the rest of the run.
bool WriteThroughDescriptor(int fd, const std::string& content, std::string& reason) {
  if (!IsOpenForWriting(fd)) return Failed(EBADF, reason);
  const int error = WriteAll(fd, content);
  return error == 0 || Failed(error, reason);
}

bool WriteAndClose(Descriptor& fd, const std::string& content, std::string& reason) {
  int error = WriteAll(fd.get(), content);
  const int closeError = fd.Close();
  if (error == 0) error = closeError;
  return error == 0 || Failed(error, reason);
}

// A device is written in place: renaming over it would replace it.
bool WriteDevice(const std::string& path, const std::string& content, std::string& reason) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failed(errno, reason);
  return WriteAndClose(fd, content, reason);
}

// Opening a named pipe for writing waits for a reader, for ever if none comes: it is opened
// without waiting, and a reader that is about to open it (`cat pipe &` just started) is given a
// moment.
bool WritePipe(const std::string& path, const std::string& content, std::string& reason) {
  const auto deadline = std::chrono::steady_clock::now() + kPipeReaderWait;
  int opened = -1;
  while ((opened = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    if (errno == EINTR) continue;
    if (errno != ENXIO) return Failed(errno, reason);
    if (std::chrono::steady_clock::now() >= deadline) {
      reason = _("the named pipe has no reader");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Descriptor fd(opened);
  // With its reader there, the writes may wait for it as writes to any pipe do.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Failed(errno, reason);
  }
  return WriteAndClose(fd, content, reason);
}

// The kernel's protected-symlinks rule, for the links read here (the kernel applies it only to
// the links it follows itself): in a sticky world-writable folder such as /tmp, a link is
// followed only when it belongs to the user or to the folder's owner.
bool MayFollow(const std::string& link, const struct stat& info, std::string& reason) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return Failed(errno, reason);
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  if (!shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid) return true;
  reason = Fill(_("{link} is another user's link in a sticky world-writable folder; it is not "
                  "followed"),
                {{"link", Quoted(link)}});
  return false;
}

// Where a report for `path` goes: the links at its end are followed (also one whose target
// does not exist yet), so that the link stays and its target is written. Sets `descriptor`
// when a link leads to a name of a descriptor.
bool FollowLinks(const std::string& requested, std::string& path, int& descriptor,
                 std::string& reason) {
  path = requested;
  for (int links = 0;; ++links) {
    descriptor = DescriptorNamed(path);
    if (descriptor >= 0) return true;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      // A file still to be made; any other error is the answer.
      return errno == ENOENT || Failed(errno, reason);
    }
    if (!S_ISLNK(info.st_mode)) return true;
    if (links == kMaxLinks) return Failed(ELOOP, reason);
    if (!MayFollow(path, info, reason)) return false;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return Failed(errno, reason);
    if (length == 0) return Failed(ENOENT, reason);
    if (static_cast<std::size_t>(length) == target.size()) return Failed(ENAMETOOLONG, reason);
    const std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
}

// The links among the folders of `path` (a folder that is a link, anywhere in it), followed as
// the kernel follows them and each allowed by MayFollow as the links at its end are: the rule
// holds for every component of a path, not only the last.
bool MayFollowFolderLinks(const std::string& path, std::string& reason) {
  std::vector<std::string> left;  // the components still to walk, the next one last
  auto push = [&left](const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('/', start), text.size());
      const std::string part = text.substr(start, end - start);
      if (!part.empty() && part != ".") parts.push_back(part);
      start = end + 1;
    }
    left.insert(left.end(), parts.rbegin(), parts.rend());
  };
  const std::string folder = FolderOf(path);
  std::string walked = folder.front() == '/' ? "" : ".";
  push(folder);
  for (int links = 0; !left.empty();) {
    const std::string part = left.back();
    left.pop_back();
    const std::string next = walked + "/" + part;
    struct stat info {};
    // A folder that is not there: the write says so itself.
    if (::lstat(next.c_str(), &info) != 0) return true;
    if (!S_ISLNK(info.st_mode)) {
      walked = next;
      continue;
    }
    if (++links > kMaxLinks) return Failed(ELOOP, reason);
    if (!MayFollow(next, info, reason)) return false;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return true;
    const std::string to(target.data(), static_cast<std::size_t>(length));
    if (to.front() == '/') walked = "";
    push(to);
  }
  return true;
}

// Signals that end the program and that a named temporary file is removed on. The handler
// removes the file whose name is recorded and ends the program as the signal would have.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kTemporaryNameSize = 32;
struct sigaction g_previousActions[std::size(kEndingSignals)];
int g_temporaryFolder = -1;
char g_temporaryName[kTemporaryNameSize] = {};
volatile std::sig_atomic_t g_temporaryRecorded = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (g_temporaryRecorded != 0) ::unlinkat(g_temporaryFolder, g_temporaryName, 0);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal) ::sigaction(signal, &g_previousActions[i], nullptr);
  }
  // Delivered with the previous action once the handler returns.
  ::raise(signal);
}

// Holds back the ending signals while a temporary file is named, renamed or removed, so that
// a signal finds the file either recorded or gone.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

// While it lives, the ending signals remove the recorded temporary file first. A signal the
// program ignores (nohup) stays ignored.
class TemporaryFileRemovedOnSignals {
 public:
  TemporaryFileRemovedOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      installed_[i] = ::sigaction(kEndingSignals[i], nullptr, &g_previousActions[i]) == 0 &&
                      g_previousActions[i].sa_handler != SIG_IGN &&
                      ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }
  TemporaryFileRemovedOnSignals(const TemporaryFileRemovedOnSignals&) = delete;
  TemporaryFileRemovedOnSignals& operator=(const TemporaryFileRemovedOnSignals&) = delete;
  ~TemporaryFileRemovedOnSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      if (installed_[i]) ::sigaction(kEndingSignals[i], &g_previousActions[i], nullptr);
    }
  }

 private:
  bool installed_[std::size(kEndingSignals)] = {};
};

// A short hidden name that is not there yet, whatever the length of the file's own name.
void MakeTemporaryName(char (&name)[kTemporaryNameSize]) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[8] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>((now >> (8 * i)) ^ (::getpid() >> i));
    }
  }
  std::string text = ".morvane-sheet.";
  for (const unsigned char byte : random) text += kLetters[byte % (sizeof kLetters - 1)];
  std::memcpy(name, text.c_str(), text.size() + 1);
}

// A temporary file in `folder`: unnamed where the file system has them, else named and
// recorded for the signal handler. Returns the descriptor, or -1 with `error`.
int CreateTemporary(int folder, TemporaryFile temporary, int& error) {
  if (temporary == TemporaryFile::kUnnamedWherePossible) {
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    error = errno;
    // Without unnamed files the file system answers one of these; any other error (no
    // permission, a read-only file system) would stop a named file too.
    if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) return -1;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    EndingSignalsHeld held;
    MakeTemporaryName(g_temporaryName);
    const int fd = ::openat(folder, g_temporaryName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      g_temporaryFolder = folder;
      g_temporaryRecorded = 1;
      return fd;
    }
    error = errno;
    if (error != EEXIST) return -1;
  }
  return -1;
}

// Removes the named temporary file, if there is one.
void DiscardTemporary() {
  EndingSignalsHeld held;
  if (g_temporaryRecorded != 0) ::unlinkat(g_temporaryFolder, g_temporaryName, 0);
  g_temporaryRecorded = 0;
}

// Puts the complete temporary file in place of `name`. An unnamed one is given a short name
// first; the signals are held until the rename, so that no name is left behind. 0 or errno.
int Publish(int fd, int folder, const std::string& name) {
  EndingSignalsHeld held;
  if (g_temporaryRecorded == 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0;; ++attempt) {
      MakeTemporaryName(g_temporaryName);
      int linked = ::linkat(AT_FDCWD, self.c_str(), folder, g_temporaryName, AT_SYMLINK_FOLLOW);
      // Without /proc, as root: the descriptor itself.
      if (linked != 0 && errno == ENOENT) {
        linked = ::linkat(fd, "", folder, g_temporaryName, AT_EMPTY_PATH);
      }
      if (linked == 0) break;
      if (errno != EEXIST || attempt == 100) return errno;
    }
    g_temporaryFolder = folder;
    g_temporaryRecorded = 1;
  }
  int error = 0;
  if (::renameat(folder, g_temporaryName, folder, name.c_str()) != 0) {
    error = errno;
    ::unlinkat(folder, g_temporaryName, 0);
  }
  g_temporaryRecorded = 0;
  return error;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A regular file, new or replaced, through a temporary file in its folder.
bool ReplaceFile(const std::string& path, const std::string& content, const struct stat* existing,
                 TemporaryFile temporary, std::string& reason) {
  const std::string folderPath = FolderOf(path);
  Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return Failed(errno, reason);

  TemporaryFileRemovedOnSignals removedOnSignals;
  int error = 0;
  Descriptor fd(CreateTemporary(folder.get(), temporary, error));
  if (fd.get() < 0) {
    // The folder is in the way, not the file: say which folder.
    reason = Fill(_("cannot create a file in folder {folder}: {reason}"),
                  {{"folder", Quoted(folderPath)}, {"reason", Reason(error)}});
    return false;
  }
  mode_t mode = NewFileMode();
  if (existing != nullptr) {
    // The permission bits only: a report is no program to run as its owner or group.
    mode = existing->st_mode & 0777;
    if (::fchown(fd.get(), existing->st_uid, existing->st_gid) != 0) {
      // Not root: the file becomes the user's, as after any editor's save.
    }
  }
  error = ::fchmod(fd.get(), mode) == 0 ? WriteAll(fd.get(), content) : errno;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  // The old file is replaced only by a complete new one.
  if (error == 0) error = Publish(fd.get(), folder.get(), NameOf(path));
  if (error != 0) {
    DiscardTemporary();
    return Failed(error, reason);
  }
  // The descriptor is closed after the rename: the data were synced, closing cannot lose them.
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& requested, const std::string& content,
                         std::string& reason, TemporaryFile temporary) {
  if (requested.empty()) return Failed(ENOENT, reason);
  std::string path;
  int descriptor = -1;
  if (!FollowLinks(requested, path, descriptor, reason)) return false;
  if (descriptor >= 0) return WriteThroughDescriptor(descriptor, content, reason);
  if (!MayFollowFolderLinks(path, reason)) return false;

  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0) {
    if (errno != ENOENT) return Failed(errno, reason);
    if (path.back() == '/') return Failed(EISDIR, reason);
    return ReplaceFile(path, content, nullptr, temporary, reason);
  }
  const int stream = StandardStreamOf(existing);
  if (stream >= 0) return WriteThroughDescriptor(stream, content, reason);
  if (S_ISDIR(existing.st_mode)) return Failed(EISDIR, reason);
  if (S_ISFIFO(existing.st_mode)) return WritePipe(path, content, reason);
  if (!S_ISREG(existing.st_mode)) return WriteDevice(path, content, reason);
  // A file the user may not write is not replaced behind its back.
  if (::access(path.c_str(), W_OK) != 0) return Failed(errno, reason);
  return ReplaceFile(path, content, &existing, temporary, reason);
}

}  // namespace sheet
