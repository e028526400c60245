// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary of a tall building in every layout of the sheet command: CPU time, elapsed
// time and peak resident memory of `morvane-sheet --zones` at each number of heights, beside the
// one-zone sheet of the same heights, measured from outside (the child's rusage by wait4), the
// runs of a round interleaved. With --baseline, another build of the program (the one before a
// change) runs beside it in the same rounds, and first every output of both at the smallest size
// is compared byte for byte.
//
// The JSON layout's goal: at 10,000 heights, the zone summary's JSON at most 1.2 times the
// text layout's peak memory and 2 times its CPU time. Exit status 1 when it is missed, or when an
// output differs from the baseline's; 2 on a bad command line or a run that fails.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// The size the JSON layout's goal is set at.
constexpr int kGoalHeights = 10000;
constexpr double kJsonMemoryGoal = 1.2;
constexpr double kJsonTimeGoal = 2.0;

// A layout: its name, and the options that choose it ("{file}" is a file in the bench's folder).
struct Layout {
  std::string name;
  std::vector<std::string> options;
  bool toFile;   // written to a file rather than standard output
  bool compare;  // its bytes are the same at every run (a workbook carries its time of making)
};

const std::vector<Layout>& AllLayouts() {
  static const std::vector<Layout> layouts = {
      {"text", {}, false, true},
      {"csv", {"--csv"}, false, true},
      {"excel", {"--excel"}, false, true},
      {"markdown", {"--markdown"}, false, true},
      {"json", {"--json"}, false, true},
      {"html", {"--html", "-"}, false, true},
      {"xlsx", {"--xlsx", "{file}"}, true, false},
      {"pdf", {"--pdf", "{file}"}, true, false},
      {"docx", {"--docx", "{file}"}, true, false},
  };
  return layouts;
}

struct Options {
  std::string program;
  std::optional<std::string> baseline;
  std::vector<int> heights = {1000, 10000};
  std::vector<std::string> layouts = {"text", "csv",  "excel", "markdown", "json",
                                      "html", "xlsx", "pdf",   "docx"};
  int runs = 3;
  double timeout = 180.0;
};

struct Sample {
  double cpu = 0;      // user + system, s
  double elapsed = 0;  // s
  long peakKb = 0;     // the child's peak resident set
  long long bytes = 0;
};

enum class Outcome { kDone, kFailed, kTimedOut };

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(
      stderr,
      "zones_bench: %s\n"
      "usage: zones_bench --program MORVANE_SHEET [--baseline OLD_MORVANE_SHEET]\n"
      "       [--heights 1000,10000] [--layouts text,csv,...] [--runs 3] [--timeout 180]\n",
      why.c_str());
  std::exit(2);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) Usage(name + " needs a value");
    const std::string value = argv[++i];
    try {
      if (name == "--program") {
        o.program = value;
      } else if (name == "--baseline") {
        o.baseline = value;
      } else if (name == "--heights") {
        o.heights.clear();
        for (const std::string& n : Split(value)) o.heights.push_back(std::stoi(n));
      } else if (name == "--layouts") {
        o.layouts = Split(value);
      } else if (name == "--runs") {
        o.runs = std::stoi(value);
      } else if (name == "--timeout") {
        o.timeout = std::stod(value);
      } else {
        Usage("unknown option " + name);
      }
    } catch (const std::logic_error&) {
      Usage("bad value " + value + " of " + name);
    }
  }
  if (o.program.empty()) Usage("--program is needed");
  if (o.runs < 1 || o.heights.empty() || o.timeout <= 0) Usage("nothing to measure");
  for (int n : o.heights) {
    if (n < 1 || n > 10000) Usage("a number of heights is 1 to 10000");
  }
  for (const std::string& name : o.layouts) {
    if (std::none_of(AllLayouts().begin(), AllLayouts().end(),
                     [&](const Layout& l) { return l.name == name; })) {
      Usage("unknown layout " + name);
    }
  }
  std::sort(o.heights.begin(), o.heights.end());
  return o;
}

const Layout& LayoutNamed(const std::string& name) {
  for (const Layout& l : AllLayouts()) {
    if (l.name == name) return l;
  }
  throw std::logic_error("no layout " + name);
}

// The heights 100/n, 2·100/n, …, 100 m as a range: n rows on a building 100 m tall.
std::string HeightsRange(int n) {
  char step[32];
  std::snprintf(step, sizeof step, "%g", 100.0 / n);
  return std::string(step) + ":100:" + step;
}

// The zone summary of a closed building 100 m × 40 m × 30 m with a flat roof, or the windward
// wall's sheet alone, with `n` wall heights.
std::vector<std::string> Arguments(bool zones, int n, const Layout& layout,
                                   const std::string& file) {
  std::vector<std::string> args = {"-c", "C", "-w", "0.45", "-z", HeightsRange(n)};
  if (zones) {
    args.insert(args.end(),
                {"--zones", "--building-height", "100", "--width", "40", "--depth", "30"});
  } else {
    args.insert(args.end(), {"-s", "windward"});
  }
  for (const std::string& option : layout.options) {
    args.push_back(option == "{file}" ? file : option);
  }
  return args;
}

// Runs the program with standard output to `out` (a file, or /dev/null), standard error to
// `err`, killed after `timeout` seconds.
Outcome Run(const std::string& program, const std::vector<std::string>& args,
            const std::string& out, const std::string& err, double timeout, Sample& sample) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  bool killed = false;
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!killed && seconds > timeout) {
      kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  sample.elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto secondsOf = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  sample.cpu = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  sample.peakKb = usage.ru_maxrss;
  if (killed) return Outcome::kTimedOut;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::kDone : Outcome::kFailed;
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::vector<char> bx(1 << 16), by(1 << 16);
  while (x && y) {
    x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
    y.read(by.data(), static_cast<std::streamsize>(by.size()));
    if (x.gcount() != y.gcount() || !std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin())) {
      return false;
    }
  }
  return x.eof() && y.eof();
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A series of runs, in the order of the table: heights, layout as listed, zones first, this
// build first.
struct Key {
  int heights;
  std::size_t layout;
  bool zones;
  bool baseline;
  bool operator<(const Key& o) const {
    return std::make_tuple(heights, layout, !zones, baseline) <
           std::make_tuple(o.heights, o.layout, !o.zones, o.baseline);
  }
};

struct Series {
  std::vector<Sample> samples;
  std::optional<Outcome> stopped;  // failed or timed out: not run again
};

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  char folderTemplate[] = "/tmp/zones-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    std::perror("zones_bench: mkdtemp");
    return 2;
  }
  const std::string folder = folderTemplate;
  const std::string err = folder + "/stderr";
  auto cleanUp = [&] {
    for (const char* name : {"/out", "/old", "/stderr", "/file", "/file.old"}) {
      std::remove((folder + name).c_str());
    }
    rmdir(folder.c_str());
  };

  std::vector<bool> programs = {false};
  if (o.baseline) programs.push_back(true);
  auto programOf = [&](bool baseline) { return baseline ? *o.baseline : o.program; };
  int status = 0;

  // Every output of the two builds at the smallest size, byte for byte.
  if (o.baseline) {
    const int n = o.heights.front();
    std::printf("outputs at %d heights against the baseline:", n);
    for (const std::string& name : o.layouts) {
      const Layout& layout = LayoutNamed(name);
      if (!layout.compare) continue;
      for (bool zones : {true, false}) {
        Sample ignored;
        const std::string outs[2] = {folder + "/out", folder + "/old"};
        bool ran = true;
        for (int b = 0; b < 2; ++b) {
          if (Run(programOf(b == 1), Arguments(zones, n, layout, folder + "/file"), outs[b], err,
                  o.timeout * 4, ignored) != Outcome::kDone) {
            ran = false;
          }
        }
        const bool same = ran && SameBytes(outs[0], outs[1]);
        std::printf(" %s%s %s;", name.c_str(), zones ? " --zones" : "",
                    !ran   ? "did not run"
                    : same ? "same"
                           : "DIFFER");
        std::fflush(stdout);
        if (!same) status = 1;
      }
    }
    std::printf("\n");
  }

  std::map<Key, Series> results;
  for (int round = 0; round < o.runs; ++round) {
    for (int n : o.heights) {
      for (std::size_t l = 0; l < o.layouts.size(); ++l) {
        const std::string& name = o.layouts[l];
        const Layout& layout = LayoutNamed(name);
        for (bool zones : {true, false}) {
          for (bool baseline : programs) {
            Series& series = results[{n, l, zones, baseline}];
            if (series.stopped) continue;
            // What took too long with fewer heights is not tried with more.
            const bool slower = std::any_of(o.heights.begin(), o.heights.end(), [&](int m) {
              const auto it = results.find({m, l, zones, baseline});
              return m < n && it != results.end() && it->second.stopped == Outcome::kTimedOut;
            });
            if (slower) {
              series.stopped = Outcome::kTimedOut;
              continue;
            }
            const std::string file = folder + (baseline ? "/file.old" : "/file");
            Sample sample;
            const Outcome outcome =
                Run(programOf(baseline), Arguments(zones, n, layout, file),
                    layout.toFile ? "/dev/null" : folder + "/out", err, o.timeout, sample);
            sample.bytes = FileSize(layout.toFile ? file : folder + "/out");
            if (outcome != Outcome::kDone) {
              series.stopped = outcome;
              if (outcome == Outcome::kFailed) {
                std::fprintf(stderr, "zones_bench: %s %s at %d heights failed: %s\n",
                             programOf(baseline).c_str(), name.c_str(), n, FirstLine(err).c_str());
              }
              continue;
            }
            series.samples.push_back(sample);
          }
        }
      }
    }
  }
  cleanUp();

  std::printf(
      "%d rounds, interleaved; CPU = user + system time of the child; a run over %g s "
      "is stopped\n",
      o.runs, o.timeout);
  std::printf("%7s %-9s %-8s %-8s %9s %9s %10s %12s\n", "heights", "layout", "sheet", "build",
              "CPU s", "elapsed s", "peak MB", "output MB");
  for (const auto& [key, series] : results) {
    const char* build = key.baseline ? "baseline" : "this";
    if (series.samples.empty()) {
      std::printf("%7d %-9s %-8s %-8s %s\n", key.heights, o.layouts[key.layout].c_str(),
                  key.zones ? "zones" : "one zone", build,
                  series.stopped == Outcome::kTimedOut ? "timed out" : "FAILED");
      if (series.stopped == Outcome::kFailed) status = std::max(status, 2);
      continue;
    }
    std::vector<double> cpu, elapsed, peak;
    for (const Sample& s : series.samples) {
      cpu.push_back(s.cpu);
      elapsed.push_back(s.elapsed);
      peak.push_back(double(s.peakKb) / 1024.0);
    }
    std::printf("%7d %-9s %-8s %-8s %9.2f %9.2f %10.1f %12.2f%s\n", key.heights,
                o.layouts[key.layout].c_str(), key.zones ? "zones" : "one zone", build, Median(cpu),
                Median(elapsed), Median(peak), double(series.samples.back().bytes) / 1048576.0,
                series.stopped ? " (then stopped)" : "");
  }

  // The JSON layout's goal, for each build measured.
  const int largest = kGoalHeights;
  const auto json = std::find(o.layouts.begin(), o.layouts.end(), "json");
  const auto text = std::find(o.layouts.begin(), o.layouts.end(), "text");
  for (bool baseline : programs) {
    if (json == o.layouts.end() || text == o.layouts.end()) break;
    const Series& jsonRuns =
        results[{largest, std::size_t(json - o.layouts.begin()), true, baseline}];
    const Series& textRuns =
        results[{largest, std::size_t(text - o.layouts.begin()), true, baseline}];
    if (jsonRuns.samples.empty() || textRuns.samples.empty()) continue;
    auto median = [](const Series& s, bool memory) {
      std::vector<double> v;
      for (const Sample& x : s.samples) v.push_back(memory ? double(x.peakKb) : x.cpu);
      return Median(v);
    };
    const double memory = median(jsonRuns, true) / median(textRuns, true);
    const double cpu = median(jsonRuns, false) / median(textRuns, false);
    const bool met = memory <= kJsonMemoryGoal && cpu <= kJsonTimeGoal;
    std::printf(
        "%s: zones JSON against text at %d heights: peak memory %.2f (goal <= %.1f), CPU "
        "time %.2f (goal <= %.1f): %s\n",
        baseline ? "baseline" : "this build", largest, memory, kJsonMemoryGoal, cpu, kJsonTimeGoal,
        met ? "met" : "MISSED");
    if (!met && !baseline) status = std::max(status, 1);
  }
  return status;
}
