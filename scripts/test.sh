#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the project with warnings as errors and runs every test through CTest in build/; then
# builds the suites of the core, the sheet and the windows once more with Clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them there (offscreen,
# the random user actions with more seeds). Exit status 0 when both runs pass.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

scripts/install-deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WERROR=ON
cmake --build build --parallel 2

cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DMORVANE_SANITIZE=ON -DMORVANE_WERROR=ON -DMORVANE_BENCH=OFF
cmake --build build-asan --parallel 2

status=0
# Two at a time, as the machine has two cores; the tests that need the whole machine or one X
# server at a time (the package, the Xvfb runs) are marked RUN_SERIAL and run alone.
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 --parallel 2) || status=1

# Any sanitizer report ends the test that made it. LeakSanitizer skips only the leaks listed in
# tests/sanitizers/lsan.supp (none of them in our code). Left out here: the .x11 variants (the
# same suites under Xvfb) and report.browser (Chromium rendering the sheet's reports); both run
# in build/.
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$source_dir/tests/sanitizers/lsan.supp:print_suppressions=0 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 --exclude-regex '\.x11$|^report\.browser$' \
    --parallel 2) || status=1
exit $status
