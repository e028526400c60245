// SPDX-License-Identifier: GPL-2.0-or-later
// Measures a program's start-up from outside, on the X server: starts the program and waits
// until the window manager makes one of its windows the active window (_NET_ACTIVE_WINDOW on
// the root window naming a window whose _NET_WM_PID is the program's). At that moment it reads
// the program's peak resident memory and CPU time from /proc, asks it to end (SIGTERM) and
// prints one line:
//   startup <ms from spawn to activation> <VmHWM in kB> <CPU time (user + system) in ms> <end>
// where <end> is how the program ended after SIGTERM: "exit:<code>" or "signal:<number>".
// Exit status 0 when the activation was seen, 1 otherwise, 2 on a usage or display error. The
// program under test carries no hook of any kind.
//   startup_watch PROGRAM [ARGUMENT ...]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kTimeoutMs = 60000;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The first 32-bit value of a window property, or 0.
uint32_t Cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                  xcb_atom_t type) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr);
  uint32_t value = 0;
  if (reply != nullptr) {
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
      std::memcpy(&value, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
  }
  return value;
}

long PeakResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');  // the command name may hold spaces
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  // Fields after the name start at 3 (state); utime is 14, stime 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) user = std::stoull(field);
    if (index == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_watch PROGRAM [ARGUMENT ...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "startup_watch: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  const xcb_atom_t wmPid = Atom(connection, "_NET_WM_PID");
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const double started = NowMs();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }

  int result = 1;
  pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
  bool seen = false;
  while (!seen && NowMs() - started < kTimeoutMs) {
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "startup_watch: %s ended before its window was active\n", argv[1]);
      return 1;
    }
    if (poll(&watch, 1, 100) < 0) break;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (property->window == root && property->atom == active && !seen) {
          const xcb_window_t window = Cardinal(connection, root, active, XCB_ATOM_WINDOW);
          if (window != 0 &&
              static_cast<pid_t>(Cardinal(connection, window, wmPid, XCB_ATOM_CARDINAL)) == child) {
            const double at = NowMs();
            std::printf("startup %.3f %ld %.1f", at - started, PeakResidentKilobytes(child),
                        CpuMilliseconds(child));
            seen = true;
          }
        }
      }
      std::free(event);
    }
  }
  if (!seen) std::fprintf(stderr, "startup_watch: no active window of %s in time\n", argv[1]);
  kill(child, SIGTERM);
  int status = 0;
  if (waitpid(child, &status, 0) == child && seen) {
    if (WIFEXITED(status)) {
      std::printf(" exit:%d\n", WEXITSTATUS(status));
    } else {
      std::printf(" signal:%d\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    result = 0;
  }
  xcb_disconnect(connection);
  return result;
}
