#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs, when any is missing: `tools/setup.sh play` what building
# and playing it needs (tools/play.sh), `tools/setup.sh` also what its tests and package need
# (tools/test.sh). Waits for another package manager (an unattended upgrade, a software centre) to
# finish first. Run as root, or by a user with sudo.
set -euo pipefail

# Building and playing: the compiler, CMake, the window, the pictures and Freecell Solver.
packages=(
  g++ cmake ninja-build pkg-config
  libpng-dev libsdl2-dev libx11-dev
  libfreecell-solver-dev
)
# The tests, the sanitizer build, the browser build and the Debian package and its checks.
test_packages=(
  clang libclang-rt-dev python3
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
  freecell-solver-bin
  xvfb xdotool x11-utils x11-apps openbox
  emscripten chromium
  dpkg-dev debhelper devscripts fakeroot file lintian appstream desktop-file-utils groff-base util-linux
)
case "${1:-test}" in
  play) ;;
  test)
    packages+=("${test_packages[@]}")
    # The browser tests' npm. A node from elsewhere brings its own npm, which Debian's would conflict with.
    command -v npm >/dev/null || packages+=(npm)
    ;;
  *)
    echo "usage: tools/setup.sh [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${#missing[@]} Debian package(s): ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: please install as root: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# apt-get with the package lists and the dpkg lock waited for rather than failed on.
apt_get() {
  local attempt output
  for attempt in $(seq 1 60); do
    if output=$($sudo apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1); then
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to acquire|Unable to lock" <<<"$output"; then
      printf '%s\n' "$output" >&2
      return 1
    fi
    [ "$attempt" -eq 1 ] && echo "setup: another package manager is at work; waiting for it to finish"
    sleep 10
  done
  printf '%s\n' "$output" >&2
  return 1
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: installed ${missing[*]}"
