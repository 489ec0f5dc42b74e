#!/usr/bin/env bash
# The browser test inside `make test`: builds the web page in SOURCE/build/web when needed (`cmake --preset
# web`, then the build, which reuses the web libraries cached there), installs puppeteer-core from the
# committed lock into WORK/node (once per lock; no browser is downloaded) and runs browser_test.mjs on the page
# in Debian's chromium. Screenshots and the page's log go to WORK. Exit 77 (skipped) without emscripten or
# chromium.
#   run.sh SOURCE WORK
set -euo pipefail
root=$(cd "${1:?usage: run.sh <source dir> <work dir>}" && pwd)
work=${2:?usage: run.sh <source dir> <work dir>}
here=$root/tests/web
command -v emcc >/dev/null || { echo "emscripten (emcc) not installed: browser test skipped"; exit 77; }
chromium=$(command -v chromium || true)
[ -n "$chromium" ] || { echo "chromium not installed: browser test skipped"; exit 77; }
mkdir -p "$work"
work=$(cd "$work" && pwd)

bash "$here/page.sh" "$root" >"$work/build.log" 2>&1 || {
  tail -n 30 "$work/build.log"
  echo "the web page did not build (log: $work/build.log)"
  exit 1
}
node_dir=$(bash "$here/node.sh" "$work/node")
cp "$here"/*.mjs "$node_dir/"
node "$node_dir/browser_test.mjs" "$root/build/web" "$work" "$chromium"
