#!/usr/bin/env bash
# CPU per frame of a GL program on a private Xvfb with Mesa's software renderer, measured the same way for
# any program: process CPU (all threads) from /proc between two moments, frames from Mesa's HUD dump.
#   window_cpu.sh ours|peer|floor race|menu|first WIDTH HEIGHT PATHSPRINT SCRATCH
# race, menu: prints "cpu_per_frame <s> fps <n> cores <n> rss_mb <n> own_mb <n>" (cpu_per_frame 0: no frame
# drawn). first: exec to the first frame on screen, "first_wall_s <s> first_cpu_s <s>", measured by
# bench/first_frame/first_swap.cpp preloaded into the program, after one untimed start that leaves its saves
# and settings in place (as every start but the first finds them); floor is the bench's bare GL window
# (bench/gl_floor). memory (ours only): the game's own memory over the screen tour (tests/render/
# screens.script without its screenshots: menu, store, level select, race, panels), "heap_own_mb <n> heap_driver_mb <n> files_mb <n>
# own_mb <n>": the peak of the heap its own code and libraries keep live, and of the GL driver's
# (bench/heap_probe/heap_by_caller.cpp, preloaded), the most resident memory of the files it maps (the
# program and its libraries, the GL driver's left out; sampled twice a second) and their sum. hitch (ours
# only): the same tour with Mesa's shader cache off, every swap timed (bench/frame_probe/swap_times.cpp,
# preloaded), "worst_cpu_s <s> median_cpu_s <s>": the CPU (all threads) between two swaps, the most and the
# median, over the swaps after the splash's first 3.5 s. wait-NAME (ours only): a screen where the player
# waits (bench/waiting/NAME.script takes the game there and stays), "cores <n>" over the span once it shows.
# pacing (ours only): the bot races level 1 (every swap timed as for hitch), "interval_p50_s <s>
# interval_p99_s <s> interval_max_s <s>" between swaps once the race runs. Otherwise "skip <reason>".
set -u
who=$1 what=$2 width=$3 height=$4 app=$5 scratch=$6
settle=${PS_WINDOW_SETTLE:-6}  # seconds after the race (or menu) shows before measuring
span=${PS_WINDOW_SPAN:-6}      # seconds measured

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "skip $tool not installed"; exit 0; }
done
if [ "$who" = peer ] && [ ! -x /usr/games/etr ]; then
  echo "skip peer not installed (scripts/install-deps --bench)"
  exit 0
fi

dir=$(mktemp -d "$scratch/window.XXXXXX")
xpid= gpid=
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  [ -n "$gpid" ] && wait "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "skip Xvfb did not start"; exit 0; }
export DISPLAY=":$(tr -d '\n' <"$dir/display")"

mkdir -p "$dir/hud" "$dir/home"
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.5
export GALLIUM_HUD_DUMP_DIR="$dir/hud" ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

# The GL driver's own files (Mesa, LLVM and the libraries only they use) and the X shared-memory image.
gl='dri/|libLLVM|libgallium|libGLX|libEGL|libGL\.|libGLESv2|libglapi|libGLdispatch|libz3|libedit|libicu|libxml2|libsensors|libelf|libdrm|libpciaccess|libxshmfence|libxcb-(glx|dri|present|sync|xfixes|randr|shm)|libXxf86vm|libgbm|/SYSV|mesa_shader'
# Seconds of CPU the process has used so far, all threads.
cpu_of() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }
# Frames the HUD has counted so far: the sum over its periods of rate times period.
frames_of() { awk '{ n += $1 * 0.5 } END { printf "%.1f\n", n }' "$dir/hud/fps" 2>/dev/null || echo 0; }
# The runs of ours alone with a probe preloaded (bench/*/NAME.cpp): sets app (absolute) and probe, or says
# why not and stops.
ours_with_probe() {
  [ "$who" = ours ] || { echo "skip the $what run is ours only"; exit 0; }
  app=$(realpath "$app")
  probe=$(dirname "$app")/../bench/$1
  [ -f "$probe" ] || { echo "skip the probe $1 is not built"; exit 0; }
  unset GALLIUM_HUD GALLIUM_HUD_DUMP_DIR
}
# The screen tour without its screenshots, whose pictures and PNG encoding are no part of playing.
write_tour() {
  mkdir -p "$dir/shots"
  sed '/^screenshot /d' "$(dirname "$0")/../tests/render/screens.script" >"$dir/tour.script"
}
# The value at a share (0-1] of a file of sorted numbers.
at_share() { sed -n "$(awk -v n="$(wc -l <"$1")" -v p="$2" 'BEGIN { i = int(n * p + 0.999); print i < 1 ? 1 : i }')p" "$1"; }

if [ "$what" = first ]; then
  bin=$(dirname "$app")/../bench
  case $who in
  ours) cmd=("$app" --data-dir "$dir/data") ;;
  peer) cmd=(/usr/games/etr) ;;
  floor) cmd=("$bin/pathsprint_gl_floor") ;;
  esac
  [ -x "${cmd[0]}" ] && [ -f "$bin/libps_first_swap.so" ] || { echo "skip ${cmd[0]} or the swap probe is not built"; exit 0; }
  # Mesa's HUD would draw into that first frame.
  unset GALLIUM_HUD GALLIUM_HUD_DUMP_DIR
  for _ in warm timed; do
    rm -f "$dir/first.txt"
    HOME="$dir/home" PS_FIRST_FRAME_OUT="$dir/first.txt" PS_EXEC_AT=$(date +%s.%N) \
      LD_PRELOAD="$bin/libps_first_swap.so" timeout 30 "${cmd[@]}" >"$dir/out.txt" 2>&1
  done
  [ -s "$dir/first.txt" ] || { echo "skip $who showed no frame: $(head -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
  sed 's/^wall_s \([^ ]*\) cpu_s \([^ ]*\)$/first_wall_s \1 first_cpu_s \2/' "$dir/first.txt"
  exit 0
fi

if [ "$what" = memory ]; then
  ours_with_probe libps_heap_by_caller.so
  write_tour
  (cd "$dir/shots" && PS_HEAP_OUT="$dir/heap.txt" LD_PRELOAD="$probe" exec "$app" --data-dir "$dir/data" \
    --window-size "${width}x${height}" --script "$dir/tour.script" >"$dir/out.txt" 2>&1) &
  gpid=$!
  files=0
  while kill -0 "$gpid" 2>/dev/null; do
    kb=$(awk -v gl="$gl" '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 } /^Rss:/ { if (name ~ /^\// && name !~ gl) kb += $2 }
      END { print kb + 0 }' "/proc/$gpid/smaps" 2>/dev/null)
    [ "${kb:-0}" -gt "$files" ] && files=$kb
    sleep 0.5
  done
  wait "$gpid" || { echo "skip the screen tour failed: $(tail -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
  gpid=
  read -r _ heap _ driver <"$dir/heap.txt" || { echo "skip the heap probe wrote nothing"; exit 0; }
  awk -v heap="$heap" -v driver="$driver" -v files="$files" 'BEGIN {
    printf "heap_own_mb %.1f heap_driver_mb %.1f files_mb %.1f own_mb %.1f\n", heap, driver, files / 1024,
           heap + files / 1024 }'
  exit 0
fi

if [ "$what" = hitch ]; then
  ours_with_probe libps_swap_times.so
  write_tour
  (cd "$dir/shots" && MESA_SHADER_CACHE_DISABLE=true PS_SWAP_OUT="$dir/swaps.txt" LD_PRELOAD="$probe" \
    timeout 120 "$app" --data-dir "$dir/data" --window-size "${width}x${height}" --script "$dir/tour.script" \
    >"$dir/out.txt" 2>&1) || { echo "skip the screen tour failed: $(tail -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
  awk 'NR == 1 { t0 = $2 } NR > 1 && $2 - t0 > 3.5 { print $4 - cpu } { cpu = $4 }' "$dir/swaps.txt" |
    sort -g >"$dir/frames.txt"
  [ -s "$dir/frames.txt" ] || { echo "skip no swap after the splash"; exit 0; }
  echo "worst_cpu_s $(at_share "$dir/frames.txt" 1) median_cpu_s $(at_share "$dir/frames.txt" 0.5)"
  exit 0
fi

if [ "$what" = pacing ]; then
  ours_with_probe libps_swap_times.so
  PS_SWAP_OUT="$dir/swaps.txt" LD_PRELOAD="$probe" "$app" --data-dir "$dir/data" --race 0 --autoplay \
    --window-size "${width}x${height}" >"$dir/out.txt" 2>&1 &
  gpid=$!
  sleep $((settle + span))
  kill -0 "$gpid" 2>/dev/null || { echo "skip ours ended early: $(head -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
  # The race runs from the settle on: the intervals of the span after it.
  awk -v from="$settle" 'NR == 1 { t0 = $2 } NR > 1 && $2 - t0 > from { print $2 - last } { last = $2 }' \
    "$dir/swaps.txt" | sort -g >"$dir/intervals.txt"
  [ "$(wc -l <"$dir/intervals.txt")" -gt 10 ] || { echo "skip too few frames"; exit 0; }
  echo "interval_p50_s $(at_share "$dir/intervals.txt" 0.5) interval_p99_s $(at_share "$dir/intervals.txt" 0.99)" \
    "interval_max_s $(at_share "$dir/intervals.txt" 1)"
  exit 0
fi

if [ "${what#wait-}" != "$what" ]; then
  [ "$who" = ours ] || { echo "skip the waiting screens are ours only"; exit 0; }
  script=$(dirname "$0")/waiting/${what#wait-}.script
  [ -f "$script" ] || { echo "skip no $script"; exit 0; }
  app=$(realpath "$app") script=$(realpath "$script")
  mkdir -p "$dir/shots"
  (cd "$dir/shots" && exec "$app" --data-dir "$dir/data" --window-size "${width}x${height}" --script "$script" \
    >"$dir/out.txt" 2>&1) &
  gpid=$!
  # The script shoots ready.png once the screen shows.
  for _ in $(seq 1800); do
    [ -s "$dir/shots/ready.png" ] && break
    kill -0 "$gpid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$dir/shots/ready.png" ] || { echo "skip the screen never showed: $(tail -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
  sleep 1
  c0=$(cpu_of "$gpid")
  sleep "$span"
  c1=$(cpu_of "$gpid")
  awk -v c0="$c0" -v c1="$c1" -v span="$span" 'BEGIN { printf "cores %.3f\n", (c1 - c0) / span }'
  exit 0
fi

if [ "$who" = ours ]; then
  args=(--data-dir "$dir/data")
  [ "$what" = race ] && args+=(--race 0 --autoplay)
  PATHSPRINT_WINDOW_STATS=1 "$app" "${args[@]}" >"$dir/out.txt" 2>&1 &
  gpid=$!
  # The window opens at 1280x720; it is made to fill the screen as the peer does. The splash and boot
  # come first, the race (or the menu) after them.
  timeout 10 xdotool search --sync --onlyvisible --name '^pathsprint$' windowmove 0 0 windowsize "$width" "$height" \
    >/dev/null 2>&1
  sleep 4
else
  HOME="$dir/home" /usr/games/etr >"$dir/out.txt" 2>&1 &
  gpid=$!
  sleep 4
  # The peer's menus take keys: Enter with the default player, Practice, then Race! on the first course.
  xdotool key Return
  sleep 1.5
  if [ "$what" = race ]; then
    xdotool key Down
    sleep 0.5
    xdotool key Return
    sleep 1.5
    xdotool key Return
    sleep 2
    xdotool keydown Up  # paddle down the course
  fi
fi
sleep "$settle"
kill -0 "$gpid" 2>/dev/null || { echo "skip $who ended early: $(head -c 200 "$dir/out.txt" | tr '\n' ' ')"; exit 0; }
c0=$(cpu_of "$gpid") f0=$(frames_of)
sleep "$span"
c1=$(cpu_of "$gpid") f1=$(frames_of)
rss=$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$gpid/status")
# Resident memory less the GL driver's own files and the X shared-memory image: the program's heap,
# anonymous memory and every other mapping. The driver's buffers (framebuffers, textures, compiled shaders)
# are in the heap and anonymous memory too, so this bounds the program's own memory from above.
own=$(awk -v gl="$gl" '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 } /^Rss:/ { if (name !~ gl) kb += $2 } END { print kb / 1024 }' \
  "/proc/$gpid/smaps")
[ "$who" = peer ] && [ "$what" = race ] && xdotool keyup Up
awk -v c0="$c0" -v c1="$c1" -v f0="$f0" -v f1="$f1" -v span="$span" -v rss="$rss" -v own="$own" 'BEGIN {
  frames = f1 - f0
  # A still screen may draw no frame at all: its cost is then the cores alone.
  printf "cpu_per_frame %.6f fps %.2f cores %.3f rss_mb %.1f own_mb %.1f\n",
         (frames > 0 ? (c1 - c0) / frames : 0), frames / span, (c1 - c0) / span, rss, own
}'
