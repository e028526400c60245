#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the project with warnings as errors and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WERROR=ON
cmake --build build --parallel 2
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900
