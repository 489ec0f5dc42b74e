#!/usr/bin/env bash
# Starts or stops a private X server for the window tests: xvfb.sh start|stop STATE_DIR.
# Without Xvfb installed it writes no display, and the tests that need one skip.
set -u
state="$2"
mkdir -p "$state"
case "$1" in
  start)
    rm -f "$state/display" "$state/pid"
    command -v Xvfb >/dev/null || exit 0
    exec 3>"$state/display.tmp"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/pid"
    exec 3>&-
    for _ in $(seq 100); do
      [ -s "$state/display.tmp" ] && break
      sleep 0.1
    done
    [ -s "$state/display.tmp" ] || { echo "Xvfb did not start: $(cat "$state/xvfb.log")"; exit 1; }
    echo ":$(tr -d '\n' <"$state/display.tmp")" >"$state/display"
    ;;
  stop)
    [ -f "$state/pid" ] && kill "$(cat "$state/pid")" 2>/dev/null
    rm -f "$state/pid" "$state/display" "$state/display.tmp"
    ;;
esac
exit 0
