// SPDX-License-Identifier: GPL-2.0-or-later
#include "child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace report_test {

namespace {

constexpr uid_t kNobody = 65534;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Gives up root for good: no supplementary groups, then the group, then the user.
std::string BecomeUser(const User& user) {
  if (!user.dropsPrivileges) return "";
  if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
    return std::string("cannot become the unprivileged user: ") + std::strerror(errno);
  }
  if (::geteuid() != user.uid || ::setuid(0) == 0) return "root was not given up";
  return "";
}

}  // namespace

std::vector<User> TestUsers() {
  std::vector<User> users{{"this user", ::geteuid(), ::getegid(), false}};
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    users.push_back({"unprivileged user", nobody != nullptr ? nobody->pw_uid : kNobody,
                     nobody != nullptr ? nobody->pw_gid : kNobody, true});
  }
  return users;
}

uid_t OtherUid() {
  return 54321;
}

std::string RunInChild(const User& user, const std::function<std::string()>& check,
                       unsigned seconds) {
  int channel[2];
  if (::pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) return std::string("fork: ") + std::strerror(errno);
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(seconds);
    std::string result = BecomeUser(user);
    if (result.empty()) result = check();
    WriteAll(channel[1], result);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return result + (signal == SIGALRM
                         ? "[the check did not end within " + std::to_string(seconds) + " s]"
                         : "[the child died of signal " + std::to_string(signal) + "]");
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return result + "[the child exited with status " + std::to_string(WEXITSTATUS(status)) + "]";
  }
  return result;
}

}  // namespace report_test
