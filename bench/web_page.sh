#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's figures in headless Chromium: the site's transfer size (raw and gzip), the first frame
# after navigation (a first visit, and a second one from the cache with the network cut), the idle main
# thread's share with the solver's panel shown, and a wasm frame (the board; the page's picture with
# the drawn phone) against the native one.
# Usage: bench/web_page.sh. Builds what is missing (tools/web.sh --build, the native benchmark in build/).
# FIRST_FRAME_LOADS (default 5) and IDLE_SECONDS (default 10) set how long it measures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build >/dev/null
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target freecell_bench >/dev/null
NODE_PATH="$PWD/build-web/npm/node_modules" exec node bench/web_page.js
