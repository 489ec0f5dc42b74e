#!/usr/bin/env bash
# The browser test inside `make test`: builds the page in SOURCE/build/web when needed (tests/web/page.sh),
# makes the test site beside it (the player's dist folder plus test.html and the scenario scripts), installs
# puppeteer-core from the committed lock into WORK/node (once per lock; no browser is downloaded), starts a
# private X server for the headful engines and runs browser_test.mjs in every engine installed. Screenshots
# and a log per engine go to WORK. Exit 77 (skipped) without emscripten, nginx or any browser engine.
#   run.sh SOURCE WORK
set -euo pipefail
root=$(cd "${1:?usage: run.sh <source dir> <work dir>}" && pwd)
work=${2:?usage: run.sh <source dir> <work dir>}
here=$root/tests/web
command -v emcc >/dev/null || { echo "emscripten (emcc) not installed: browser test skipped"; exit 77; }
[ -x /usr/sbin/nginx ] || command -v nginx >/dev/null || { echo "nginx not installed: browser test skipped"; exit 77; }
mkdir -p "$work"
work=$(cd "$work" && pwd)

bash "$here/page.sh" "$root" >"$work/build.log" 2>&1 || {
  tail -n 30 "$work/build.log"
  echo "the web page did not build (log: $work/build.log)"
  exit 1
}
node_dir=$(bash "$here/node.sh" "$work/node")
cp "$here"/*.mjs "$node_dir/"
node "$here/test_site.mjs" "$root/build/web/dist" "$work/site" "$root"/tests/scenarios/*.script "$here"/*.script

xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null' EXIT
if command -v Xvfb >/dev/null; then
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] && export DISPLAY=":$(tr -d '\n' <"$work/display")"
fi
node "$node_dir/browser_test.mjs" "$root/scripts/web-serve" "$work/site" "$work"
