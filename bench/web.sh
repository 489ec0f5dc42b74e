#!/usr/bin/env bash
# The web page's bench figures: builds the page (tests/web/page.sh) and the test site beside its dist folder,
# installs the node packages into NODE_DIR and runs web_page.mjs in Debian's Chromium. Prints its one line,
# or "skip <reason>".
#   web.sh SOURCE NODE_DIR SCRATCH
set -u
root=$1 node_dir=$2 scratch=$3
command -v emcc >/dev/null || { echo "skip emscripten not installed (scripts/install-deps bench)"; exit 0; }
command -v chromium >/dev/null || { echo "skip chromium not installed (scripts/install-deps bench)"; exit 0; }
[ -x /usr/sbin/nginx ] || { echo "skip nginx not installed (scripts/install-deps bench)"; exit 0; }
mkdir -p "$scratch"
bash "$root/tests/web/page.sh" "$root" >"$scratch/web_build.log" 2>&1 || {
  echo "skip the web page did not build: $(tail -n 1 "$scratch/web_build.log")"
  exit 0
}
node_dir=$(bash "$root/tests/web/node.sh" "$node_dir" 2>"$scratch/web_npm.log") || {
  echo "skip npm ci failed: $(tail -n 1 "$scratch/web_npm.log")"
  exit 0
}
cp "$root/tests/web/page_driver.mjs" "$root/bench/web_page.mjs" "$node_dir/"
node "$root/tests/web/test_site.mjs" "$root/build/web/dist" "$scratch/web-site" "$root"/tests/scenarios/*.script \
  "$root"/tests/web/*.script
node "$node_dir/web_page.mjs" "$root/scripts/web-serve" "$scratch/web-site" "$scratch"
