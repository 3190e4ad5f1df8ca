#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The solver against Debian's fc-solve on the same deals: our --solve-range on all cores, and
# fc-solve -l tfts one process a deal with as many at a time; the ratio of the wall times, how many
# of each one's lines this game accepts (replayed on its rules, with the automatic play on and off),
# the time to the verdict after each move over played games, and the game's frame times with the
# live verdict's worker idle and searching.
# Usage: bench/solver_speed.sh [A-B] (default 1-1000). BUILD names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

range=${1:-1-1000}
first=${range%-*}
last=${range#*-}
build=${BUILD:-build}
program=$build/freecell
tool=$build/bench/solver_tool
jobs=$(nproc)
for file in "$program" "$tool"; do
  [ -x "$file" ] || { echo "solver_speed: no $file (build it first)" >&2; exit 1; }
done
command -v fc-solve >/dev/null || { echo "solver_speed: fc-solve is missing (tools/setup.sh installs it)" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/freecell-solver-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/boards" "$scratch/fcs" "$scratch/ours"
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '"$1" --print-deal "$3" | sed "s/^/: /" > "$2/boards/$3.txt"' \
  _ "$program" "$scratch" {}

now() { date +%s.%N; }

start=$(now)
"$program" --solve-range "$range" --jobs "$jobs" > "$scratch/range.txt" || true
ours=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }')

start=$(now)
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c 'fc-solve -l tfts -m -sn "$1/boards/$2.txt" > "$1/fcs/$2.txt" 2>&1 || true' \
  _ "$scratch" {}
theirs=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }')

# Each one's lines, as "deal N" and the moves, for the checker (ours from --solve, not timed).
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '"$1" --solve "$3" > "$2/ours/$3.txt" 2>/dev/null || true' \
  _ "$program" "$scratch" {}
lines() {
  for n in $(seq "$first" "$last"); do
    echo "deal $n"
    sed '/^This game/,$d' "$1/$n.txt" | grep -oE '\b[1-8a-d][1-8a-dh]\b' || true
  done
}
solvedByThem=$(grep -l 'This game is solveable' "$scratch"/fcs/*.txt | wc -l)
deals=$((last - first + 1))

echo "deals $range on $jobs cores"
echo "  freecell --solve-range: $ours s wall; $(tail -n 1 "$scratch/range.txt")"
echo "  fc-solve -l tfts, one process a deal, $jobs at a time: $theirs s wall; $solvedByThem of $deals solved"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "  wall time of fc-solve / ours: %.1f\n", b / a }'
echo "  our lines this game accepts: $(lines "$scratch/ours" | "$tool" check-lines)"
echo "  fc-solve's lines this game accepts: $(lines "$scratch/fcs" | "$tool" check-lines)"
echo "  $("$tool" latency 1 2 3 4 5 6 7 8 9 10)"
"$tool" frames | sed "s/^/  /"
