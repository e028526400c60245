#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the programs (morvane, morvane-sheet, morvane-design) and starts the classic window.
# The design window starts from the same build: build-run/app/design/morvane-design [FILE].
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF
cmake --build build-run --parallel 2
exec build-run/app/morvane
