#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the source package twice and checks it as a Debian games packager
# would: lintian -EviIL +pedantic on the source and binaries (only overridden tags may remain),
# hardening-check on the program, the metadata and menu entry validated as installed, the two builds
# (in different folders, the second without tests, in another time zone, locale and umask) byte for
# byte the same, and the package installed into a scratch root, started as a new user, upgrading an
# older version's device, and purged without a trace.
# Usage: tools/package-check.sh [FOLDER] (default build-deb); the logs stay there.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '3,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "package-check: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
out=$(realpath -m -- "${1:-build-deb}")
jobs=$(nproc)
version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' debian/changelog)
package=$(sed -n 's/^Source: //p' debian/control)

fail() {
  echo "package-check: $*" >&2
  exit 1
}

# A line of progress with the seconds since the check began.
say() { echo "package: $* (${SECONDS} s)"; }

# The work tree's files as git sees them (committed or not, less what .gitignore leaves out), in a
# folder of their own: a source package is made from everything in its folder.
export_source() {
  local folder=$1/$package-$version
  rm -rf "$1"
  mkdir -p "$folder"
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$folder"
}

# dpkg-buildpackage into the folder's log; shows the log's end when it fails.
build_package() {
  local folder=$1
  shift
  local log=$folder/dpkg-buildpackage.log
  if ! (cd "$folder/$package-$version" && "$@" -j"$jobs") >"$log" 2>&1; then
    tail -n 60 "$log"
    fail "dpkg-buildpackage failed (the whole log: $log)"
  fi
  ! grep -E "dpkg-shlibdeps: warning|dpkg-gencontrol: warning" "$log" || fail "warnings in $log"
}

say "the source package and binaries, with the tests that need no display ($out/a)"
export_source "$out/a"
DEB_BUILD_OPTIONS=terse build_package "$out/a" dpkg-buildpackage -us -uc
say "the binaries again in another folder, time zone, locale and umask, without tests ($out/second-build)"
export_source "$out/second-build"
(
  umask 0002
  DEB_BUILD_OPTIONS=nocheck TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    build_package "$out/second-build" dpkg-buildpackage -us -uc -b
)

# Reproducible: the same bytes, wherever and whenever it was built, and whether or not its tests ran.
for deb in "$out"/a/*.deb; do
  other=$out/second-build/$(basename "$deb")
  [ -f "$other" ] || fail "the second build made no $(basename "$deb")"
  if ! cmp -s "$deb" "$other"; then
    if command -v diffoscope >/dev/null; then diffoscope --text - "$deb" "$other" | head -n 80 || true; fi
    fail "$(basename "$deb") differs between the two builds"
  fi
done
say "the two builds are byte for byte the same: $(cd "$out/a" && ls ./*.deb | tr '\n' ' ')"

# lintian: every tag, pedantic and experimental ones too; those the package overrides say why there.
changes=$(ls "$out"/a/"${package}"_"${version}"_*.changes)
lintian -EviIL +pedantic --show-overrides --fail-on none "$changes" >"$out/lintian.log" 2>&1 || true
if grep -qE '^[EWIPX]: ' "$out/lintian.log"; then
  cat "$out/lintian.log"
  fail "lintian found tags (the log: $out/lintian.log)"
fi
say "lintian -EviIL +pedantic: no tags, $(grep -c '^O: ' "$out/lintian.log" || true) overridden"

deb=$(ls "$out"/a/"${package}"_"${version}"_*.deb)
root=$out/root
rm -rf "$root"
dpkg-deb -x "$deb" "$out/unpacked"
# Control-flow protection is compiled into every object of the game (debian/rules), but Debian 12's C
# start files (Scrt1.o, crti.o, crtn.o) carry no IBT/SHSTK mark, so the linker marks no program built
# there: hardening-check is told not to ask for the mark until the C library has it.
hardening-check --nocfprotection "$out/unpacked/usr/games/freecell" >"$out/hardening.log" 2>&1 ||
  { cat "$out/hardening.log"; fail "hardening-check failed"; }
say "hardening-check: $(grep -c ': yes' "$out/hardening.log") of $(grep -c ': ' "$out/hardening.log") yes"
for metadata in "$out"/unpacked/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net --pedantic --no-color "$metadata" >"$out/appstream.log" 2>&1 ||
    { cat "$out/appstream.log"; fail "appstreamcli validate failed"; }
  ! grep -qE '^[EWIP]: ' "$out/appstream.log" || { cat "$out/appstream.log"; fail "appstreamcli has notes"; }
done
desktop-file-validate "$out"/unpacked/usr/share/applications/*.desktop ||
  fail "desktop-file-validate failed"
say "appstreamcli validate --no-net --pedantic and desktop-file-validate: clean"

# Its dependencies (dpkg-shlibdeps' from what it links) are there on this Debian: apt says so
# without installing anything.
apt-get install --simulate --yes "$deb" >"$out/apt.log" 2>&1 || { cat "$out/apt.log"; fail "apt cannot install it"; }
grep -q "^Inst $package " "$out/apt.log" || { cat "$out/apt.log"; fail "apt would not install $package"; }

# Installed by dpkg into a root of its own (its dependencies are this machine's), started as a user
# who never played (a fresh home, no XDG folders set) from its menu entry's command in a window on a
# private Xvfb, asked to end as at log-out, then purged.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)  # the files' owners are only pretended to be root
dpkg_root() { "${as_root[@]}" dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@"; }
dpkg_root --install "$deb" >"$out/install.log" 2>&1 || { cat "$out/install.log"; fail "dpkg --install failed"; }
command=$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop)
home=$out/new-user
rm -rf "$home"
mkdir -p "$home"
new_user=(env -i PATH="$root/usr/games:/usr/bin:/bin" HOME="$home")

# Headless first, as the package's own test (debian/tests) does it: the installed data is found and
# a device set up from it.
mkdir -p "$home/autopkgtest"
"${new_user[@]}" AUTOPKGTEST_TMP="$home/autopkgtest" sh debian/tests/start-headless >"$out/start.log" 2>&1 ||
  { cat "$out/start.log"; fail "the installed game did not start headless"; }

# Then its window, on the default device folder in the new home.
xvfb=""
game=""
stop() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
for _ in $(seq 600); do grep -q . "$out/display" && break; sleep 0.1; done
display=:$(head -n 1 "$out/display")
[ "$display" != ":" ] || fail "Xvfb did not start (see $out/xvfb.log)"
"${new_user[@]}" DISPLAY="$display" "$command" >"$out/window.log" 2>&1 &
game=$!
window=""
for _ in $(seq 600); do
  window=$(DISPLAY="$display" xdotool search --name '^Freecell$' 2>/dev/null || true)
  [ -n "$window" ] || ! kill -0 "$game" 2>/dev/null || { sleep 0.1; continue; }
  break
done
[ -n "$window" ] || { cat "$out/window.log"; fail "the installed game opened no window"; }
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$out/window.log"; fail "the game ended with status $status when asked to"; }
[ -f "$home/.local/share/$package/device/registry.reg" ] || fail "no device was set up in the new user's home"
stop
trap - EXIT

# An upgrade: the new user's device as the previous version left it (its installer key without the
# data's version, an older picture, games played and won, won and lost lists), started again: the
# picture is the installed one again, every count and record is kept, nothing is called damaged.
check_upgrade() {
  local device=$1
  local reg=$device/registry.reg folder="$device/IPSM/Program Files/Vantrel Works/Tolvane"
  cp "$folder/Freecell_Images.bmp" "$out/installed-images.bmp"
  printf '\125' | dd of="$folder/Freecell_Images.bmp" bs=1 seek=4096 conv=notrunc status=none
  sed -i -e '/^"DataVersion"=/d' -e 's/^"GamesPlayed"=.*/"GamesPlayed"=dword:00000007/' \
    -e 's/^"GamesWon"=.*/"GamesWon"=dword:00000003/' "$reg"
  printf '\002\000\000\000\001\000\000\000\005\000\000\000\011\000\000\000\007\000\000\000' >"$folder/GamesWon.txt"
  cp "$folder/GamesWon.txt" "$out/older-records"
  grep -F '"Games' "$reg" >"$out/older-counts"
  printf 'wait 100\n' >"$out/upgrade-script.txt"
  "${new_user[@]}" "$command" --headless --script "$out/upgrade-script.txt" --root "$device" >"$out/upgrade.log" 2>&1 ||
    { cat "$out/upgrade.log"; fail "the game did not start on the older device"; }
  cmp -s "$folder/Freecell_Images.bmp" "$out/installed-images.bmp" || fail "the older picture was not replaced"
  cmp -s "$folder/GamesWon.txt" "$out/older-records" || fail "the won and lost lists changed in the upgrade"
  grep -F '"Games' "$reg" | cmp -s - "$out/older-counts" || fail "the counts changed in the upgrade"
  grep -q '^"DataVersion"=' "$reg" || fail "the installer key has no data version after the upgrade"
  ! find "$device" -name '*.damaged' | grep -q . || fail "the upgrade called something damaged"
}

check_upgrade "$home/.local/share/$package/device"
say "an older version's device upgraded by the installed game, every count and record kept"

dpkg_root --purge "$package" >>"$out/install.log" 2>&1 || { cat "$out/install.log"; fail "dpkg --purge failed"; }
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | grep -vxE '\.|\./var|\./var/lib' || true)
[ -z "$left" ] || fail "the purge left: $left"
say "installed, started as a new user and purged without a trace"
