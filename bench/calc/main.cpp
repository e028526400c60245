// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the benchmarks of the calculation core and prints each against its target:
//   NumberToText   at most 0.5 × the time of snprintf("%.15Lg") on the same values;
//   TextToNumber   at most 1.0 × the time of strtold on the same texts;
//   the calculate command (CalculateWindLoadWithTexts: the calculation and its texts) under 1 µs,
//   and so a sheet row's calculation without the state (CalculateWindLoad2001WithTexts).
// Google Benchmark's own flags apply (--benchmark_filter, --benchmark_repetitions, ...).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "checks.h"
#include "inputs.h"
#include "number_text_bench.h"

namespace {

// Keeps the median CPU time per converted item of every benchmark while the console shows them.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
          run.aggregate_name != "median") {
        continue;
      }
      const auto items = run.counters.find("items");
      const double count = items == run.counters.end() ? 1.0 : items->second.value;
      perItemNs_[run.run_name.function_name] = run.GetAdjustedCPUTime() / count;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints one line per target; false when a target is missed.
  bool PrintSummary() const {
    struct Target {
      const char* ours;
      const char* baseline;  // nullptr: `limit` is in nanoseconds, not a ratio
      double limit;
    };
    const Target targets[] = {
        {"NumberToText_display", "snprintf_15Lg_display", 0.5},
        {"NumberToText_wide", "snprintf_15Lg_wide", 0.5},
        {"TextToNumber_typed", "strtold_typed", 1.0},
        {"TextToNumber_long", "strtold_long", 1.0},
        {"CalculatePath", nullptr, 1000.0},
        {"Calculate2001Path", nullptr, 1000.0},
    };
    bool allMet = true;
    std::printf("\nMedian CPU time per item (ns)\n%-22s %9s %-22s %9s %7s %10s\n", "benchmark",
                "ns", "baseline", "ns", "ratio", "target");
    for (const Target& t : targets) {
      const auto ours = perItemNs_.find(t.ours);
      if (ours == perItemNs_.end()) continue;  // filtered out, or its check failed
      bool met;
      if (t.baseline == nullptr) {
        met = ours->second < t.limit;
        std::printf("%-22s %9.1f %-22s %9s %7s %8.0fns", t.ours, ours->second, "-", "-", "-",
                    t.limit);
      } else {
        const auto base = perItemNs_.find(t.baseline);
        if (base == perItemNs_.end()) continue;
        const double ratio = ours->second / base->second;
        met = ratio <= t.limit;
        std::printf("%-22s %9.1f %-22s %9.1f %7.2f %9.1fx", t.ours, ours->second, t.baseline,
                    base->second, ratio, t.limit);
      }
      std::printf("  %s\n", met ? "met" : "MISSED");
      allMet = allMet && met;
    }
    return allMet;
  }

 private:
  std::map<std::string, double> perItemNs_;
};

template <class Body>
void Register(const char* name, Body body) {
  benchmark::RegisterBenchmark(name, body)
      ->Unit(benchmark::kNanosecond)
      ->Repetitions(5)
      ->DisplayAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The inputs and the results each benchmark must reproduce, made before any timing.
  static const bench::DisplayValues display = bench::ExampleDisplayValues();
  static const std::vector<long double> wide = bench::WideValues();
  static std::vector<std::string> wideTexts;
  for (const long double v : wide) wideTexts.push_back(calc::NumberToText(v, '.'));
  static const std::vector<std::string> typed = bench::TypedTexts();
  static const std::vector<std::string> longTexts = bench::LongTexts();
  static std::vector<long double> typedValues, longValues;
  for (const std::string& t : typed) typedValues.push_back(std::strtold(t.c_str(), nullptr));
  for (const std::string& t : longTexts) longValues.push_back(std::strtold(t.c_str(), nullptr));

  // Every wide text must show its value to 15 digits before it serves as the expected text.
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (!bench::ShowsFifteenDigits(wideTexts[i], wide[i])) {
      std::fprintf(stderr, "NumberToText gives %s for value %zu of the wide set\n",
                   wideTexts[i].c_str(), i);
      return 1;
    }
  }

  using benchmark::State;
  Register("NumberToText_display",
           [](State& s) { bench::NumberToTextBench(s, display.values, display.texts); });
  Register("snprintf_15Lg_display", [](State& s) { bench::SnprintfBench(s, display.values); });
  Register("NumberToText_wide", [](State& s) { bench::NumberToTextBench(s, wide, wideTexts); });
  Register("snprintf_15Lg_wide", [](State& s) { bench::SnprintfBench(s, wide); });
  // Typed texts are short: TextToNumber must give strtold's value bit for bit. Long texts may
  // differ in the last bits (the rules round at each digit beyond the 19th and at each scale
  // factor).
  Register("TextToNumber_typed",
           [](State& s) { bench::TextToNumberBench(s, typed, typedValues, 0); });
  Register("strtold_typed", [](State& s) { bench::StrtoldBench(s, typed, typedValues); });
  Register("TextToNumber_long",
           [](State& s) { bench::TextToNumberBench(s, longTexts, longValues, 16); });
  Register("strtold_long", [](State& s) { bench::StrtoldBench(s, longTexts, longValues); });
  Register("CalculatePath", bench::CalculatePathBench);
  Register("Calculate2001Path", bench::Calculate2001PathBench);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const bool met = reporter.PrintSummary();
  for (const std::string& failure : bench::CheckFailures()) {
    std::fprintf(stderr, "check failed: %s\n", failure.c_str());
  }
  if (!bench::CheckFailures().empty()) return 2;
  return met ? 0 : 3;
}
