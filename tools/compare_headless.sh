#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs headless scripts with two builds of the program and compares everything they leave: every shot
# and state file byte for byte, standard error and the exit status. For changes that must not change
# behaviour: give the program built before and after.
#   tools/compare_headless.sh OLD_BINARY NEW_BINARY [SCRIPT ...]   (default: tests/scripts/*.txt)
# A script with a line "# options: --panel on --scale 2" among the comments that open it runs with
# those options on both binaries (options and their plain values only; the words are passed to the
# program as they are, never through a shell).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY [SCRIPT ...]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
scripts=()
for script in "$@"; do scripts+=("$(realpath "$script")"); done
cd "$(dirname "$0")/.."
[ ${#scripts[@]} -gt 0 ] || scripts=("$PWD"/tests/scripts/*.txt)

# The options a script names in its opening comments, into the array "options"; fails on a word that
# is neither an option (--name) nor a plain value after one, and on the options this tool gives itself.
read_options() {
  options=()
  local line="" found="" word previous=""
  while IFS= read -r line; do
    [[ $line =~ ^# ]] || break
    if [[ $line =~ ^#[[:space:]]*options:(.*)$ ]]; then
      found=${BASH_REMATCH[1]}
      break
    fi
  done <"$1"
  [ -n "$found" ] || return 0
  read -ra words <<<"$found"
  for word in "${words[@]}"; do
    if [[ $word =~ ^--[a-z][a-z0-9-]*$ ]]; then
      case $word in
        --headless | --script | --root)
          echo "$1: the option $word is given by $0 itself" >&2
          return 1
          ;;
      esac
    elif [[ ! $word =~ ^[A-Za-z0-9._][A-Za-z0-9._-]*$ || ! $previous =~ ^-- ]]; then
      echo "$1: not an option or its value: $word" >&2
      return 1
    fi
    options+=("$word")
    previous=$word
  done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  if ! read_options "$script"; then
    echo "NOT RUN: $name (bad options line)"
    status=1
    continue
  fi
  for side in old new; do
    mkdir -p "$work/$side/$name"
    binary=$old
    [ $side = new ] && binary=$new
    (cd "$work/$side/$name" && set +e && "$binary" ${options[@]+"${options[@]}"} --headless \
      --script "$script" 2>stderr.txt; echo $? >status.txt)
  done
  files=$(ls "$work/old/$name" | wc -l)
  if diff -r "$work/old/$name" "$work/new/$name" >/dev/null; then
    echo "same: $name ($files files${options[*]:+, ${options[*]}})"
  else
    echo "DIFFERENT: $name"
    diff -rq "$work/old/$name" "$work/new/$name" | head -20 || true
    status=1
  fi
done
exit $status
