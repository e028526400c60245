// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sheet {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Where a report for `path` really goes: a symbolic link (also one whose target does not exist
// yet) is followed, so that the link stays and its target is replaced.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), PATH_MAX);
    if (length <= 0) return path;
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// A device, a pipe or a socket is written in place: renaming over it would replace it.
bool WriteInPlace(const std::string& path, const std::string& content, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  bool ok = WriteAll(fd, content);
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) reason = Reason(error);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& requested, const std::string& content,
                         std::string& reason) {
  if (requested.empty()) {
    reason = std::strerror(ENOENT);
    return false;
  }
  // A device or a pipe, also behind a link such as /dev/stdout, is written in place.
  struct stat reached {};
  if (::stat(requested.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) &&
      !S_ISDIR(reached.st_mode)) {
    return WriteInPlace(requested, content, reason);
  }
  const std::string path = FollowLinks(requested);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) {
    reason = Reason(EISDIR);
    return false;
  }
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    reason = Reason(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(path, content, reason);
  // A file the user may not write is not replaced behind its back.
  if (exists && ::access(path.c_str(), W_OK) != 0) {
    reason = Reason(errno);
    return false;
  }

  std::string pattern = FolderOf(path) + "/." + name + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
    // Keeps the owner where we may (as root); elsewhere the file becomes the user's, as after
    // any editor's save.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      mode &= 0777;
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.data(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.data());
    reason = Reason(error);
  }
  return ok;
}

}  // namespace sheet
