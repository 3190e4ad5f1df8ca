#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, then builds and runs the whole test suite twice: a normal g++ build (with
# the WebAssembly builds beside it, for the node cross-check and the browser tests) and a clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz smoke runs between; then builds
# the Debian package from its source package and checks it (tools/package-check.sh). Prints a line
# per stage, the output of whatever fails in full, and ctest's summaries. Fails if any stage fails;
# the logs stay in the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

jobs=$(nproc)

stage() { echo "== $*"; }

# Runs the command with its output in the log; when it fails, shows the log without ninja's progress
# lines, and stops.
quietly() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    grep -Ev '^\[[0-9]+/[0-9]+\] ' "$log" || true
    echo "(the whole log: $log)"
    exit 1
  fi
}

# ctest into a log; shows the tests that failed with their output, and ctest's summary.
run_tests() {
  local build=$1
  shift
  local log=$build/ctest.log status=0
  env "$@" ctest --test-dir "$build" --output-on-failure -j "$jobs" >"$log" 2>&1 || status=$?
  { grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^Test project |^Internal ctest changing into directory' "$log" || true; } |
    cat -s | sed '/./,$!d'
  [ "$status" -eq 0 ] || { echo "(the whole log: $log)"; exit 1; }
}

build_and_test() {
  local name=$1 build=$2 compiler=$3
  shift 3
  stage "$name: building in $build"
  mkdir -p "$build"
  quietly "$build/configure.log" env CXX="$compiler" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFREECELL_WERROR=ON -DFREECELL_TESTS=ON -DFREECELL_BENCH=ON "$@"
  quietly "$build/build.log" cmake --build "$build"
  stage "$name: $(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p') tests"
}

# The page and the program for node (build-web/): the normal build's tests check every headless
# end-to-end run against the node build and play the page in headless Chromium.
stage "browser build (emscripten) in build-web"
mkdir -p build-web
quietly build-web/web.log tools/web.sh --build

build_and_test "normal build (g++)" build g++ -DFREECELL_WEB_BUILD="$PWD/build-web"
run_tests build

if [ -x tools/fuzz-smoke.sh ]; then
  stage "fuzz smoke runs"
  tools/fuzz-smoke.sh
fi

build_and_test "sanitizer build (clang, ASan + UBSan)" build-sanitize clang++ -DFREECELL_SANITIZE=ON -DFREECELL_BENCH=OFF
run_tests build-sanitize ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

stage "Debian package in build-deb (two builds, lintian, hardening-check, install, start, purge)"
tools/package-check.sh build-deb
