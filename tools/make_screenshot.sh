#!/usr/bin/env bash
# Makes platform/desktop/screenshot.png, the AppStream screenshot, with the headless game running
# tools/screenshot.txt on a fresh device. PROGRAM defaults to build/freecell.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/freecell}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && "$program" --headless --script "$OLDPWD/tools/screenshot.txt")
cp "$scratch/screenshot.png" platform/desktop/screenshot.png
echo "made platform/desktop/screenshot.png"
