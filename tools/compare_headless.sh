#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs headless scripts with two builds of the program and compares everything they leave: every shot
# and state file byte for byte, standard error and the exit status. For changes that must not change
# behaviour: give the program built before and after.
#   tools/compare_headless.sh OLD_BINARY NEW_BINARY [SCRIPT ...]   (default: tests/scripts/*.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY [SCRIPT ...]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(tests/scripts/*.txt)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  for side in old new; do
    mkdir -p "$work/$side/$name"
    binary=$old
    [ $side = new ] && binary=$new
    (cd "$work/$side/$name" && set +e && "$binary" --headless --script "$(realpath "$OLDPWD/$script")" \
      2>stderr.txt; echo $? >status.txt)
  done
  files=$(ls "$work/old/$name" | wc -l)
  if diff -r "$work/old/$name" "$work/new/$name" >/dev/null; then
    echo "same: $name ($files files)"
  else
    echo "DIFFERENT: $name"
    diff -rq "$work/old/$name" "$work/new/$name" | head -20
    status=1
  fi
done
exit $status
