#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the windowed game costs the desktop, beside the FreeCell of GNOME Aisleriot and of KDE
# KPatience where they are installed: each program in turn on a private Xvfb display with openbox, on
# a dealt game, measured the same way. Prints one table (medians of the runs; the answers' times
# pooled over the runs) with this game's ratio to each peer.
#
# Usage: bench/desktop_cost.sh [PROGRAM [ARGS...]]   (default: build/freecell --scale 4)
# RUNS (default 3) runs of each program; SCREEN (default 2400x1800) the display's size, large enough
# for the drawn phone at scale 4; SETTLE (default 12) seconds for the deal to settle; IDLE (15) and
# HOLD (5) seconds of the idle and held-key measurements; ANSWERS (20) clicks and as many keys a run,
# each GAP (1) seconds after the picture last changed; PEERS (default "sol kpat", empty for none) the
# peers to measure where installed. Each program starts once unmeasured in a home of its own (its
# first start's set-up done), then RUNS times measured there. bench/window_watch.py starts each and
# times its window to the millisecond; processor time is the scheduler's count over all threads, and
# wake-ups are the context switches of all threads; bench/latency_probe.py clicks a card and presses
# a key with XTest and reads a line of the window back until it changes (Aisleriot with Click to
# Move on; a peer whose window shows no answer to an input within 1.5 s gets "-" for it).
# Needs Xvfb, openbox, xdotool and python3 (tools/setup.sh); KPatience needs dbus-run-session.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then game_command=("$@"); else game_command=(build/freecell --scale 4); fi
runs=${RUNS:-3}
screen=${SCREEN:-2400x1800}
settle=${SETTLE:-12}
idle=${IDLE:-15}
answers=${ANSWERS:-20}
gap=${GAP:-1}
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

# "SHARE WAKEUPS" of the process while the command runs: the percent of one core and the context
# switches a second of all its threads, each followed by the scheduler's own counts (exact where the
# clock ticks of /proc/PID/stat, 10 ms each, would round a small share to 0 or 0.1 %), threads that
# come and go included.
activity() {
  local pid=$1 sampler; shift
  python3 bench/process_activity.py "$pid" >"$scratch/activity" &
  sampler=$!
  "$@"
  kill -TERM "$sampler"
  wait "$sampler"
  cat "$scratch/activity"
}
share_while() { activity "$@" | cut -d ' ' -f 1; }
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
# Where each program shows its answer: the click on the bottom card of the first column and the row
# of window pixels through it that the card's selection changes, and the keys (Right and Left in turn,
# so a cursor stays in place) with their row. Printed as "CLICK_X CLICK_Y CLICK_LINE|KEYS|KEY_LINE",
# a line "Y X0 X1"; an empty click where a click shows nothing (KPatience moves cards by dragging).
answer_places() {
  local name=$1 id=$2 WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$id")"
  case $name in
    game)
      # This game's display inside the window at the window's scale (its layout, as it prints it):
      # the bottom card of the first column is at display (5..24, 134..164); a selection changes its
      # face (row 150), the cursor its mark (rows 132 to 136, across it and its neighbour).
      local s dx dy
      read -r s dx dy < <(python3 -c '
import json, subprocess, sys
program, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for skin in ("phone", "none"):
    for panel in ("on", "off"):
        for scale in range(1, 9):
            layout = json.loads(subprocess.run([program, "--print-layout", "--scale", str(scale), "--skin", skin,
                                                "--panel", panel], capture_output=True, text=True).stdout)
            if (layout["width"], layout["height"]) == (width, height):
                sys.exit(print(scale, layout["display"]["x"], layout["display"]["y"]))
' "${game_command[0]}" "$WIDTH" "$HEIGHT")
      local face="$((dy + 150 * s + s / 2)) $((dx + 3 * s)) $((dx + 26 * s))"
      local mark="$((dy + 134 * s + s / 2)) $((dx + 3 * s)) $((dx + 48 * s))"
      echo "$((dx + 15 * s + s / 2)) $((dy + 150 * s + s / 2)) $face|Right,Left|$mark" ;;
    sol)
      local y=$((HEIGHT * 733 / 1000))
      echo "$((WIDTH * 625 / 10000)) $y $y $((WIDTH / 100)) $((WIDTH * 12 / 100))|Right,Left|$y $((WIDTH / 100)) $((WIDTH * 99 / 100))" ;;
    kpat)
      # The keyboard's mark goes round the top row's cells.
      local y=$((HEIGHT * 18 / 100))
      echo "|Right,Left|$y $((WIDTH * 5 / 100)) $((WIDTH * 95 / 100))" ;;
  esac
}

# Clicks and keys, each answered picture timed by the probe; the figures go to $scratch/NAME-click and
# $scratch/NAME-key ("none" where the program showed no answer).
probe_answers() {
  local name=$1 id=$2 places click keys key_line
  places=$(answer_places "$name" "$id")
  IFS='|' read -r click keys key_line <<<"$places"
  if [ -n "$click" ]; then
    read -r cx cy ly lx0 lx1 <<<"$click"
    python3 bench/latency_probe.py "$id" "$answers" "$gap" click "$cx" "$cy" "$ly $lx0 $lx1" >>"$scratch/$name-click"
  else
    echo none >>"$scratch/$name-click"
  fi
  python3 bench/latency_probe.py "$id" "$answers" "$gap" keys "$keys" "$key_line" >>"$scratch/$name-key"
}

# "MEDIAN P95 MAX" of the figures in the file, in milliseconds, or "- - -" when none came.
distribution() {
  { grep -v none "$1" 2>/dev/null || true; } | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "- - -"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      p = int(0.95 * NR); if (p < 0.95 * NR) p++
      printf "%.1f %.1f %.1f\n", m, v[p], v[NR] }'
}

answered() { awk 'NF && $1 != "none"' "$1" 2>/dev/null | wc -l; }
kib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# One run of one program in its home: prints "mapped first idle wakeups held mouse rss pss threads",
# and adds the times of its answers to a click and a key to $scratch/NAME-click and NAME-key. The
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
  local idle_line held_share mouse_share
  idle_line=$(activity "$pid" sleep "$idle")
  probe_answers "$name" "$id"
  held_share=$(share_while "$pid" hold_right)
  sleep 1
  mouse_share=$(share_while "$pid" circle_mouse "$id")
  stop_program
  echo "$mapped $first $idle_line $held_share $mouse_share $(kib "$rss") $(kib "$pss") $threads"
}

# A home of its own for a program, with what its first start writes there made by a start that is
# not measured (the device folder set up, the settings written): the runs measure an everyday start.
make_home() {
  local name=$1 home="$scratch/home-$1"; shift
  mkdir -p "$home/run"
  chmod 700 "$home/run"
  # Aisleriot picks a card up by a click, as this game does, with its Click to Move on.
  if [ "$name" = sol ]; then
    mkdir -p "$home/.config/gnome-games"
    printf '[Aisleriot Config]\nClickToMove=true\n' >"$home/.config/gnome-games/aisleriot"
  fi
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

labels=("start to window mapped, s" "start to first frame, s" "idle, % of a core" "idle, wake-ups a second"
        "Right held, % of a core" "mouse circling, % of a core" "resident memory, MB" "proportional memory, MB"
        "threads")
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
answer_labels=("median" "95th percentile" "max")
for kind in click key; do
  for (( f = 0; f < 3; f++ )); do
    ours=$(distribution "$scratch/game-$kind" | cut -d ' ' -f $((f + 1)))
    row="| a $kind to the changed picture, ${answer_labels[$f]}, ms | $ours"
    for name in "${names[@]:1}"; do
      theirs=$(distribution "$scratch/$name-$kind" | cut -d ' ' -f $((f + 1)))
      ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0 && a != "-") printf "%.2f", a / b; else print "-" }')
      row+=" | $theirs | $ratio"
    done
    echo "$row |"
  done
done
echo "(medians of $runs everyday starts each, answers pooled: $(answered "$scratch/game-click")" \
  "clicks and $(answered "$scratch/game-key") keys of this game; on a ${screen} Xvfb with openbox;" \
  "the machine has $(nproc) cores," \
  "load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
