#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what playing needs, builds the game and starts it in a window. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh play
# Only the program: the tests and benchmarks need what tools/test.sh installs (and turns back on).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFREECELL_TESTS=OFF -DFREECELL_BENCH=OFF >/dev/null
cmake --build build --target freecell
exec build/freecell "$@"
