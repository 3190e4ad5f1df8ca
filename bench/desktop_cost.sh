#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the windowed game costs the desktop, beside the FreeCell of GNOME Aisleriot and of KDE
# KPatience where they are installed: each program in turn on a private Xvfb display with openbox, on
# a dealt game, measured the same way. Prints one table (medians of the runs) with this game's ratio
# to each peer.
#
# Usage: bench/desktop_cost.sh [PROGRAM [ARGS...]]   (default: build/freecell --scale 4)
# RUNS (default 3) runs of each program; SCREEN (default 2400x1800) the display's size, large enough
# for the drawn phone at scale 4; SETTLE (default 12) seconds for the deal to settle; IDLE (10) and
# HOLD (5) seconds of the idle and held-key measurements; PEERS (default "sol kpat", empty for none)
# the peers to measure where installed. Each program starts once unmeasured in a home of its own (its
# first start's set-up done), then RUNS times measured there. bench/window_watch.py starts each and
# times its window to the millisecond; processor time is the scheduler's count over all threads.
# Needs Xvfb, openbox, xdotool and python3 (tools/setup.sh); KPatience needs dbus-run-session.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then game_command=("$@"); else game_command=(build/freecell --scale 4); fi
runs=${RUNS:-3}
screen=${SCREEN:-2400x1800}
settle=${SETTLE:-12}
idle=${IDLE:-10}
hold=${HOLD:-5}
peers=${PEERS-sol kpat}
[ -x "${game_command[0]}" ] || { echo "desktop_cost: no program at ${game_command[0]} (build it first)" >&2; exit 1; }
for tool in Xvfb openbox xdotool python3; do
  command -v "$tool" >/dev/null || { echo "desktop_cost: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/freecell-cost-XXXXXX")
server=""
manager=""
program=""
cleanup() {
  stop_program
  for pid in $manager $server; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
stop_program() {
  if [ -n "$program" ]; then
    pkill -TERM -g "$program" 2>/dev/null || true
    kill "$program" 2>/dev/null && wait "$program" 2>/dev/null || true
    pkill -KILL -g "$program" 2>/dev/null || true
  fi
  program=""
}
trap cleanup EXIT

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

await() {
  local limit=$(( $2 * 100 ))
  for (( i = 0; i < limit; i++ )); do
    eval "$1" && return 0
    sleep 0.01
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
await '[ "$(wc -l <"$scratch/display")" -ge 1 ]' 60 || { echo "desktop_cost: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
mkdir -p "$scratch/wm"
HOME="$scratch/wm" openbox >"$scratch/openbox.log" 2>&1 &
manager=$!
sleep 1

# The processor time of all the process's threads, in nanoseconds: the scheduler's own count, exact
# where the clock ticks of /proc/PID/stat (10 ms each) would round a small share to 0 or 0.1 %. (%.0f:
# mawk's %d stops at 2^31.)
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'; }
# The share of one core the process takes while the command runs.
core_share() {
  local pid=$1; shift
  local t0 s0 t1 s1
  t0=$(cpu_ns "$pid"); s0=$(now)
  "$@"
  t1=$(cpu_ns "$pid"); s1=$(now)
  awk -v a="$t0" -v b="$t1" -v from="$s0" -v to="$s1" 'BEGIN { printf "%.3f", (b - a) / 1e7 / (to - from) }'
}
hold_right() { xdotool keydown Right; sleep "$hold"; xdotool keyup Right; }
circle_mouse() {
  local id=$1 x y w h
  eval "$(xdotool getwindowgeometry --shell "$id")"
  local end=$(( $(date +%s) + hold ))
  while [ "$(date +%s)" -lt "$end" ]; do
    for angle in 0 30 60 90 120 150 180 210 240 270 300 330; do
      read -r x y < <(awk -v a="$angle" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" \
        'BEGIN { r = (W < H ? W : H) / 3; printf "%d %d\n", X + W / 2 + r * cos(a * 3.14159 / 180), Y + H / 2 + r * sin(a * 3.14159 / 180) }')
      xdotool mousemove "$x" "$y"
      sleep 0.02
    done
  done
}
kib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# One run of one program in its home: prints "mapped first idle held mouse rss pss threads". The
# watcher starts it, so that its own start-up counts for nothing.
measure() {
  local name=$1 home=$2; shift 2
  local line mapped first id pid start
  start=$(now)
  line=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    python3 bench/window_watch.py 60 "$scratch/$name.log" "$@") || { echo "desktop_cost: $name showed no window" >&2; return 1; }
  read -r mapped first id pid program <<<"$line"
  # Settled, 5 s after the start.
  sleep "$(awk -v s="$start" -v n="$(now)" 'BEGIN { d = 5 - (n - s); print (d > 0 ? d : 0) }')"
  local rss pss threads
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
  sleep "$settle"
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id" >/dev/null 2>&1 || true
  xdotool mousemove 0 0
  sleep 1
  local idle_share held_share mouse_share
  idle_share=$(core_share "$pid" sleep "$idle")
  held_share=$(core_share "$pid" hold_right)
  sleep 1
  mouse_share=$(core_share "$pid" circle_mouse "$id")
  stop_program
  echo "$mapped $first $idle_share $held_share $mouse_share $(kib "$rss") $(kib "$pss") $threads"
}

# A home of its own for a program, with what its first start writes there made by a start that is
# not measured (the device folder set up, the settings written): the runs measure an everyday start.
make_home() {
  local name=$1 home="$scratch/home-$1"; shift
  mkdir -p "$home/run"
  chmod 700 "$home/run"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    python3 bench/window_watch.py 60 "$scratch/$name-first.log" "$@" >"$scratch/$name-first" ||
    { echo "desktop_cost: $name showed no window" >&2; return 1; }
  read -r _ _ _ _ program <"$scratch/$name-first"
  sleep 3
  stop_program
  echo "$home"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

declare -A figures
names=(game)
export PATH="$PATH:/usr/games"
for peer in $peers; do
  case $peer in
    sol|kpat) ;;
    *) echo "desktop_cost: no peer called $peer (sol, kpat)" >&2; exit 1 ;;
  esac
  if ! command -v "$peer" >/dev/null; then echo "desktop_cost: $peer is not installed; left out" >&2; continue; fi
  if [ "$peer" = kpat ] && ! command -v dbus-run-session >/dev/null; then
    echo "desktop_cost: kpat needs dbus-run-session; left out" >&2
    continue
  fi
  names+=("$peer")
done

for name in "${names[@]}"; do
  case $name in
    game) command=("${game_command[@]}" --root "$scratch/device") ;;
    sol) command=(sol --variation freecell) ;;
    kpat) command=(dbus-run-session -- kpat --gametype freecell) ;;
  esac
  home=$(make_home "$name" "${command[@]}")
  for (( r = 0; r < runs; r++ )); do
    line=$(measure "$name" "$home" "${command[@]}")
    echo "  $name run $((r + 1)): $line" >&2
    figures[$name]+="$line"$'\n'
  done
done

labels=("start to window mapped, s" "start to first frame, s" "idle, % of a core" "Right held, % of a core"
        "mouse circling, % of a core" "resident memory, MB" "proportional memory, MB" "threads")
declare -A shown=([game]="this game" [sol]="Aisleriot" [kpat]="KPatience")
header="| figure | ${shown[game]}"
for name in "${names[@]:1}"; do header+=" | ${shown[$name]} | ratio"; done
echo "$header |"
echo "|---|---|$(for name in "${names[@]:1}"; do printf -- '---|---|'; done)"
for (( f = 0; f < ${#labels[@]}; f++ )); do
  ours=$(printf '%s' "${figures[game]}" | awk -v c=$((f + 1)) 'NF { print $c }' | median)
  row="| ${labels[$f]} | $ours"
  for name in "${names[@]:1}"; do
    theirs=$(printf '%s' "${figures[$name]}" | awk -v c=$((f + 1)) 'NF { print $c }' | median)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    row+=" | $theirs | $ratio"
  done
  echo "$row |"
done
echo "(medians of $runs everyday starts each, on a ${screen} Xvfb with openbox; the machine has $(nproc) cores," \
  "load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
