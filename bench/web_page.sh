#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's figures in headless Chromium: the site's transfer size (raw and gzip), the first frame
# after navigation (a first visit, and a second one from the cache with the network cut), the main
# thread's share on a still board with the solver's panel shown, a wasm frame (the board; the page's
# picture with the drawn phone) against the native one, and the time from a key and from a click to
# the canvas's answer.
# Usage: bench/web_page.sh. Builds what is missing (tools/web.sh --build, the native benchmark in build/).
# FIRST_FRAME_LOADS (default 5), IDLE_SECONDS (default 10) and ANSWERS (default 20 keys and as many
# clicks) set how long it measures. FREECELL_WEB_SITE and FREECELL_BINARY measure another build's page.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build >/dev/null
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target freecell_bench >/dev/null
NODE_PATH="$PWD/build-web/npm/node_modules" exec node bench/web_page.js
