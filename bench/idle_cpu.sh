#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the processor time the windowed game takes on an idle board, as a share of one core: the
# drawn phone at scale 2 unless IDLE_OPTIONS gives other options (say "--skin none --scale 2").
# Usage: bench/idle_cpu.sh [PROGRAM] (default: build/freecell). Needs Xvfb and xwd (tools/setup.sh).
# IDLE_SECONDS sets the measured time (default 15). A still board sleeps, with no timer ticking, until
# input comes: the goal is at most 0.05 % (bench/desktop_cost.sh also counts its wake-ups).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/freecell}
seconds=${IDLE_SECONDS:-15}
options=${IDLE_OPTIONS:---skin phone --scale 2}
[ -x "$program" ] || { echo "idle_cpu: no program at $program (build it first)" >&2; exit 1; }
for tool in Xvfb xwd; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/freecell-idle-XXXXXX")
server=""
game=""
cleanup() {
  for pid in $game $server; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to $2 seconds for the command in $1 to succeed.
await() {
  local limit=$(( $2 * 10 ))
  for (( i = 0; i < limit; i++ )); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
await '[ "$(wc -l <"$scratch/display")" -ge 1 ]' 60 || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"

mkdir -p "$scratch/home" "$scratch/run"
chmod 700 "$scratch/run"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
  XDG_RUNTIME_DIR="$scratch/run" "$program" --root "$scratch/device" $options >"$scratch/game.log" 2>&1 &
game=$!

window() { xwininfo -root -tree | awk '/"Freecell"/ { print $1; exit }'; }
await '[ -n "$(window)" ]' 60 || { echo "idle_cpu: the game opened no window" >&2; cat "$scratch/game.log" >&2; exit 1; }
id=$(window)

# The splash lasts 2 s and the deal some more; idle is when the window stops changing.
sleep 10
grab() { xwd -id "$id" -silent >"$scratch/$1.xwd"; }
settled() { grab a; sleep 1; grab b; cmp -s "$scratch/a.xwd" "$scratch/b.xwd"; }
await settled 60 || { echo "idle_cpu: the board never settled" >&2; exit 1; }

# utime + stime of all the process's threads, in clock ticks.
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hertz=$(getconf CLK_TCK)
start_game=$(ticks "$game")
start_server=$(ticks "$server")
start=$(date +%s.%N)
sleep "$seconds"
end_game=$(ticks "$game")
end_server=$(ticks "$server")
end=$(date +%s.%N)

share() { awk -v t="$1" -v hz="$hertz" -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'; }
echo "idle board ($options), ${seconds} s: the game used $(share $(( end_game - start_game ))) % of one core" \
  "(the X server $(share $(( end_server - start_server ))) %); the machine has $(nproc) cores"
