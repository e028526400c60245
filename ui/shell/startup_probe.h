// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up measurement hook, for the start-up benchmark only. When the environment variable
// MORVANE_STARTUP_PROBE is set, the watched window prints one line once it has been shown and
// activated and the handlers of that activation have run:
//   startup-probe <CLOCK_MONOTONIC in ns> <VmHWM in kB> <CPU time (user + system) in us>
// and the program ends with exit code 0. Without the variable nothing is installed.
// Header-only, so that the bare comparison window of the benchmark uses the very same probe.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>

namespace shell {

class StartupProbe : public QObject {
 public:
  explicit StartupProbe(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && !fired_) {
      fired_ = true;
      QTimer::singleShot(0, this, &StartupProbe::Report);
    }
    return false;
  }

  static bool Requested() { return qEnvironmentVariableIsSet("MORVANE_STARTUP_PROBE"); }

 private:
  static long PeakResidentKilobytes() {
    long peak = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
          peak = std::strtol(line + 6, nullptr, 10);
          break;
        }
      }
      std::fclose(status);
    }
    return peak;
  }

  void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpu =
        (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
        usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("startup-probe %lld %ld %lld\n", nanoseconds, PeakResidentKilobytes(), cpu);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

  bool fired_ = false;
};

// Installs the probe on `window` when the benchmark asks for it.
inline void InstallStartupProbe(QWidget* window) {
  if (StartupProbe::Requested()) new StartupProbe(window);
}

}  // namespace shell
