#!/usr/bin/env bash
# A headless run maps no video, audio, X11 or GL library: its mappings are read while it plays every level.
#   headless_libraries.sh PATHSPRINT
set -u
app=$1
maps=$(mktemp)
trap 'rm -f "$maps"' EXIT
"$app" --headless --race all >/dev/null 2>&1 &
pid=$!
while kill -0 $pid 2>/dev/null; do
  cat "/proc/$pid/maps" >>"$maps" 2>/dev/null
  sleep 0.05
done
wait $pid || { echo "the headless run failed" >&2; exit 1; }
[ -s "$maps" ] || { echo "no mappings read" >&2; exit 1; }
found=$(grep -oE '[^/ ]*(SDL|GL|EGL|gbm|X11|xcb|wayland|asound|pulse|avcodec|avformat|swscale|drm)[^/ ]*\.so[^/ ]*' "$maps" |
  sort -u)
[ -z "$found" ] || { echo "the headless run mapped: $found" >&2; exit 1; }
echo "no video, audio, X11 or GL library mapped"
