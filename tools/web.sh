#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a web browser: sets up what is missing (Debian packages, the npm packages of the browser
# tests from their lock file), builds the page into build-web/site/ and serves it on 127.0.0.1.
# Usage: tools/web.sh [--build] [--port N]
#   --build   build only (the tests and the benchmark use this)
#   --port N  the port to serve on (default 8000)
# build-web/site/ holds the whole game: index.html, freecell.js, freecell.wasm and freecell.data, the
# solver's Web Worker and its program, the service worker and the web manifest with its icons. Any static web host serves it as it is (one that
# sends .wasm as application/wasm and .webmanifest as application/manifest+json at best); browsers do
# not run it from a file:// address.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift ;;
    -h|--help) sed -n '3,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: bad port '$port'" >&2; exit 2 ;; esac

tools/setup.sh

# emcc runs its JavaScript tools with node and needs Debian's acorn, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs

echo "== browser build (emscripten) into build-web/"
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DFREECELL_WERROR=ON >/dev/null
fi
cmake --build build-web

# The browser tests' packages, installed again only when the lock file changed.
npm_dir=build-web/npm
if ! cmp -s tests/web/package-lock.json "$npm_dir/installed-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  echo "== npm packages of the browser tests (tests/web/package-lock.json)"
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$npm_dir/installed-lock.json"
fi

[ "$serve" -eq 1 ] || exit 0
# With the content types, caching and gzip that the page's service worker and manifest want.
exec python3 tools/serve_site.py build-web/site "$port"
