#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A short run of every fuzz target (libFuzzer, clang with AddressSanitizer and UBSan) in its own build
# folder build-fuzz; fails when a target crashes. FUZZ_SECONDS sets the time per target (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-10}
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFREECELL_WERROR=ON \
  -DFREECELL_FUZZ=ON -DFREECELL_SANITIZE=ON -DFREECELL_TESTS=OFF -DFREECELL_BENCH=OFF >/dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
if ! cmake --build "$build" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  grep -Ev '^\[[0-9]+/[0-9]+\] ' "$build/build.log" || true
  exit 1
fi

# The real files each target reads in the game, besides the committed seeds: without them a reader's
# header checks are never passed (the pictures, the sounds, the scripts the tests play).
real_files() {
  case "$1" in
    fuzz_bitmap) ls data/*.bmp ;;
    fuzz_wav) ls data/*.wav ;;
    fuzz_png) ls data/*.png ;;
    fuzz_script) ls tests/scripts/*.txt ;;
  esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for target in "${targets[@]}"; do
  corpus="$scratch/$target"
  mkdir -p "$corpus"
  # The committed seeds and the real files start the run; what the run finds stays in the scratch folder.
  if [ -d "fuzz/corpus/$target" ]; then cp -r "fuzz/corpus/$target/." "$corpus/"; fi
  for file in $(real_files "$target"); do cp "$file" "$corpus/real-$(basename "$file")"; done
  log="$scratch/$target.log"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$scratch/$target-" "$corpus" >"$log" 2>&1; then
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" || echo 'done'), $(grep -oE 'cov: [0-9]+' "$log" | tail -n 1)"
  else
    echo "$target: FAILED"
    tail -n 40 "$log"
    failed=1
  fi
done
exit "$failed"
