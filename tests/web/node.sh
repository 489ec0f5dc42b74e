#!/usr/bin/env bash
# Installs the browser test's node packages (puppeteer-core, exactly as package-lock.json pins them) into
# DIR with `npm ci`, once per lock file; prints DIR. Puppeteer's own browser download is switched off: the
# test drives Debian's chromium.
#   node.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?usage: node.sh <dir>}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
exec 9>"$dir/.lock"
flock 9
lock=$(sha1sum "$here/package-lock.json" | cut -c1-40)
if [ "$(cat "$dir/.installed" 2>/dev/null)" != "$lock" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$dir/"
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
  echo "$lock" >"$dir/.installed"
fi
echo "$dir"
