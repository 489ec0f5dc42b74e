#!/usr/bin/env bash
# How the game starts as a desktop program:
#   bad_display   a display that does not answer is refused with a clear error, never played offscreen
#   second_start  a second start on the same saves says so and exits 3, and the first plays on and keeps its win
#   window        (on the test X server, PS_XVFB_STATE) the window's class is the desktop entry's
#                 StartupWMClass; a second start brings the running window forward; a start-up failure
#                 shows a message box
#   desktop_start.sh MODE PATHSPRINT SOURCE
set -euo pipefail
mode=$1
app=$2
source=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pathsprint-$mode-XXXXXX")
pids=()
# Each game started in the background leads its own process group, ended whole with KILL: SDL shows a
# message box from a child process, and a box waiting for its click takes no notice of TERM.
trap 'for p in "${pids[@]}"; do kill -KILL -- "-$p" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}
export SDL_AUDIODRIVER=dummy

# A second start on the saves in $1 (more arguments after): exit 3 and a message naming the folder.
expect_refused() {
  local dir=$1 status=0
  shift
  timeout 60 "$app" --data-dir "$dir" "$@" >"$scratch/second.log" 2>&1 || status=$?
  [ "$status" = 3 ] || fail "a second start on $dir exited $status: $(cat "$scratch/second.log")"
}

case $mode in
bad_display)
  n=900
  while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  for display in "DISPLAY=:$n" "WAYLAND_DISPLAY=pathsprint-nowhere-$n"; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$display" timeout 60 "$app" --data-dir "$scratch/saves" \
      >"$scratch/out.log" 2>&1 || status=$?
    [ "$status" = 2 ] || fail "$display: exit $status (124: it ran on where nobody sees it): $(cat "$scratch/out.log")"
    grep -q "no X11 or Wayland display answers at $display.*--headless" "$scratch/out.log" ||
      fail "$display: the error does not say so: $(cat "$scratch/out.log")"
  done
  echo "a display that does not answer is refused"
  ;;
second_start)
  # The first run holds the saves while it waits for its script on a pipe.
  mkfifo "$scratch/script"
  setsid "$app" --headless --data-dir "$scratch/saves" --script - <"$scratch/script" >"$scratch/first.log" 2>&1 &
  first=$!
  pids+=($first)
  exec 3>"$scratch/script"
  for _ in $(seq 100); do
    grep -qs "^$first " "$scratch/saves/pathsprint.lock" && break
    sleep 0.1
  done
  expect_refused "$scratch/saves" --headless --script "$source/tests/scenarios/first_win.script"
  grep -q "already running on the saves in $scratch/saves (process $first)" "$scratch/second.log" ||
    fail "the refusal does not name the folder and the running game: $(cat "$scratch/second.log")"
  cat "$source/tests/scenarios/first_win.script" >&3
  exec 3>&-
  wait $first || fail "the first run did not win: $(tail -n 20 "$scratch/first.log")"
  # Its win was kept: a later start on the same saves has the cash the win paid.
  printf 'until scene MainMenu within 5\nexpect pref TotalCash = 600\n' >"$scratch/check.script"
  "$app" --headless --data-dir "$scratch/saves" --script "$scratch/check.script" >"$scratch/check.log" 2>&1 ||
    fail "the first run's win was not kept: $(tail -n 20 "$scratch/check.log")"
  echo "a second start on the same saves is refused; the first run's win is kept"
  ;;
window)
  display=$(cat "${PS_XVFB_STATE:-/nonexistent}/display" 2>/dev/null) ||
    { echo "skipped: no X server for window tests (Xvfb not installed)"; exit 77; }
  command -v xwininfo >/dev/null || { echo "skipped: xwininfo is not installed (x11-utils)"; exit 77; }
  export DISPLAY=$display
  # The id of the top-level window named $1, waited for up to 20 s; empty when none comes.
  window_named() {
    for _ in $(seq 200); do
      id=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\":.*/\1/p" | head -n 1)
      [ -n "$id" ] && { echo "$id"; return; }
      sleep 0.1
    done
  }
  printf 'until scene MainMenu within 20\nwait 30\n' >"$scratch/stay.script"
  setsid "$app" --data-dir "$scratch/saves" --script "$scratch/stay.script" >"$scratch/first.log" 2>&1 &
  pids+=($!)
  id=$(window_named pathsprint)
  [ -n "$id" ] || fail "no game window came: $(tail -n 20 "$scratch/first.log")"
  class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
  entry=$(sed -n 's/^StartupWMClass=//p' "$source/dist/org.pathsprint.pathsprint.desktop")
  [ -n "$class" ] && [ "$class" = "$entry" ] || fail "the window's class \"$class\" is not the entry's \"$entry\""
  expect_refused "$scratch/saves"
  grep -q "its window was brought forward" "$scratch/second.log" || fail "second start: $(cat "$scratch/second.log")"
  for _ in $(seq 50); do
    grep -q "this window comes forward" "$scratch/first.log" && break
    sleep 0.1
  done
  grep -q "this window comes forward" "$scratch/first.log" || fail "the running window was not asked forward"
  kill "${pids[0]}"
  wait "${pids[0]}" 2>/dev/null || true
  # A window settings file that cannot be read stops the start; a player who launched it sees why.
  mkdir -p "$scratch/broken"
  echo '{"window": {"width": "wide"}' >"$scratch/broken/settings.json"
  setsid "$app" --data-dir "$scratch/broken" >"$scratch/broken.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q "broken/settings.json:[0-9]" "$scratch/broken.log" && break
    sleep 0.1
  done
  grep -q "broken/settings.json:[0-9]" "$scratch/broken.log" || fail "stderr does not name the file: $(cat "$scratch/broken.log")"
  [ -n "$(window_named 'pathsprint cannot start')" ] ||
    fail "no message box for a start-up failure: $(cat "$scratch/broken.log")"
  kill -0 "${pids[1]}" || fail "the window program did not wait for the box to be read"
  echo "the window's class is the entry's; a second start brings it forward; a start-up failure shows a box"
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac
