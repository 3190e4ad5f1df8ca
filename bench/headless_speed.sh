#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the virtual clock runs: plays ten minutes of virtual time on a dealt board headless and
# prints the real time it took and the ratio of virtual to real time.
# Usage: bench/headless_speed.sh [PROGRAM] (default: build/freecell).
set -euo pipefail
binary=${1:-build/freecell}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'wait 2100\nkey action\nwait 600000\n' > "$script"
start=$(date +%s.%N)
"$binary" --headless --script "$script"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN {
  real = e - s
  printf "10 minutes of virtual time in %.3f s of real time (%.0f times faster than real time)\n", real, 602.1 / real
}'
