#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the whole test suite twice: a normal g++ build (with
# the WebAssembly builds beside it, for the node cross-check and the browser tests) and a clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Fails if either fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

jobs=$(nproc)

# The page and the program for node (build-web/): the normal build's tests check every headless
# end-to-end run against the node build and play the page in headless Chromium.
tools/web.sh --build

echo "== normal build (g++)"
CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFREECELL_WERROR=ON \
  -DFREECELL_WEB_BUILD="$PWD/build-web" >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build (clang, ASan + UBSan)"
CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFREECELL_WERROR=ON \
  -DFREECELL_SANITIZE=ON -DFREECELL_BENCH=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

if [ -x tools/fuzz-smoke.sh ]; then
  echo "== fuzz smoke runs"
  tools/fuzz-smoke.sh
fi
echo "All tests passed in both builds."
