#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The solver against Freecell Solver on equal terms: both in one process, on the same deals (this
# game's deal numbers, each with this game's table), on the same number of threads, with wall and
# processor time for each. Freecell Solver runs in solver_tool through libfreecell-solver, an instance
# of the preset on each thread, without limits; of its quick presets the fastest that solves every deal
# of the range is the one compared. Ours is `freecell --solve-range`, whose lines are shortened and
# replayed on this game's rules. Then: how many of each one's lines this game accepts, the player's
# moves a line (as found and shortened), following the hints from each deal, the time to the verdict
# after each move over played games, and the game's frame times with the live verdict's worker idle
# and searching.
# Usage: bench/solver_speed.sh [A-B] (default 1-1000). JOBS sets the threads (default: all cores),
# BUILD the build folder (default build), ROUNDS the timed runs of each (default 3: the least counts).
set -euo pipefail
cd "$(dirname "$0")/.."

range=${1:-1-1000}
if [[ ! $range =~ ^[0-9]{1,6}-[0-9]{1,6}$ ]] || (( 10#${range%-*} > 10#${range#*-} )); then
  echo "solver_speed: bad range '$range' (expected A-B, deal numbers from 0 to 999999, A at most B)" >&2
  exit 2
fi
first=${range%-*}
last=${range#*-}
deals=$((last - first + 1))
build=${BUILD:-build}
jobs=${JOBS:-$(nproc)}
rounds=${ROUNDS:-3}
program=$build/freecell
tool=$build/bench/solver_tool
for file in "$program" "$tool"; do
  [ -x "$file" ] || { echo "solver_speed: no $file (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/freecell-solver-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs the command with its output into the file given; prints "wall processor" in seconds, the
# processor time being the user and system time of the process and all its threads.
timed() {
  local out=$1
  shift
  local TIMEFORMAT='%R %U %S'
  { time "$@" >"$out" 2>"$scratch/errors"; } 2>"$scratch/time" || true
  awk '{ printf "%.3f %.3f", $1, $2 + $3 }' "$scratch/time"
}

# The least wall and the least processor time of some rounds of the command.
best_of() {
  local out=$1
  shift
  for _ in $(seq "$rounds"); do
    timed "$out" "$@"
    echo
  done | sort -n -k2 | head -n 1
}

echo "deals $range, $jobs threads; machine load: $(uptime | sed 's/.*load average/load average/')"

# The fastest quick preset that solves every deal.
presets="lg cm obf as ct eo fn ak cj by rtt jgl"
chosen=""
chosenTime=""
for preset in $presets; do
  read -r wall cpu <<<"$(timed "$scratch/preset.txt" "$tool" library "$preset" "$first" "$last" "$jobs")"
  echo "  Freecell Solver -l $(cat "$scratch/preset.txt"), $wall s wall, $cpu s processor"
  if grep -q " 0 not$" "$scratch/preset.txt"; then
    if [ -z "$chosen" ] || awk -v a="$cpu" -v b="$chosenTime" 'BEGIN { exit !(a < b) }'; then
      chosen=$preset
      chosenTime=$cpu
    fi
  fi
done
[ -n "$chosen" ] || { echo "solver_speed: no preset solved every deal" >&2; exit 1; }

read -r theirWall theirCpu <<<"$(best_of "$scratch/theirs.txt" "$tool" library "$chosen" "$first" "$last" "$jobs")"
read -r ourWall ourCpu <<<"$(best_of "$scratch/ours.txt" "$program" --solve-range "$range" --jobs "$jobs")"
echo "in one process, $jobs threads, least of $rounds rounds:"
echo "  freecell --solve-range: $ourWall s wall, $ourCpu s processor; $(tail -n 1 "$scratch/ours.txt")"
echo "  Freecell Solver -l $chosen (the fastest preset that solves every deal): $theirWall s wall, $theirCpu s processor"
awk -v a="$ourCpu" -v b="$theirCpu" -v c="$ourWall" -v d="$theirWall" \
  'BEGIN { printf "  processor time, ours / Freecell Solver'\''s: %.2f; wall time: %.2f\n", a / b, c / d }'

if [ "$deals" -gt 10000 ]; then
  echo "(a range of more than 10000 deals: the figures below are left out)"
  exit 0
fi

# Each one's lines, as "deal N" and the moves, for the checker (ours from --solve, not timed).
mkdir -p "$scratch/lines"
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c '"$1" --solve "$3" > "$2/lines/$3.txt" 2>/dev/null || true' \
  _ "$program" "$scratch" {}
for n in $(seq "$first" "$last"); do
  echo "deal $n"
  cat "$scratch/lines/$n.txt"
done >"$scratch/our-lines.txt"
echo "  our lines this game accepts: $("$tool" check-lines <"$scratch/our-lines.txt")"
echo "  Freecell Solver's lines this game accepts as they are: $("$tool" library "$chosen" "$first" "$last" "$jobs" check)"
echo "  $("$tool" lines "$first" "$last")"
echo "  $("$tool" follow "$first" "$last" || true)"
echo "  $("$tool" latency 1 2 3 4 5 6 7 8 9 10)"
"$tool" frames | sed "s/^/  /"
