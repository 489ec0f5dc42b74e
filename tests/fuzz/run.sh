#!/usr/bin/env bash
# Runs every fuzzer side by side for SECONDS each and sums up: bash tests/fuzz/run.sh <fuzz build dir> <seconds>
# The corpus grows in <build>/fuzz-work/corpus between runs; crashing inputs land in <build>/fuzz-work/findings.
set -uo pipefail
build=$(cd "${1:?usage: run.sh <fuzz build dir> <seconds>}" && pwd)
seconds=${2:?usage: run.sh <fuzz build dir> <seconds>}
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/fuzz
work=$build/fuzz-work

# Seeds are files already in the tree: the content, the test fixtures and a few written for the fuzzers.
seeds_for() {
  case $1 in
    scene) find "$root/content" "$root/tests/app/fixture" -maxdepth 2 -name '*.json' ! -name 'settings.json' -size -64k 2>/dev/null ;;
    settings) find "$root/content" "$root/tests/app/fixture" -maxdepth 1 -name 'settings.json' 2>/dev/null ;;
    json) find "$root/content" "$root/tests/app/fixture" -maxdepth 2 -name '*.json' -size -64k 2>/dev/null ;;
    script) find "$here/seeds/script" "$root/tests/scenarios" -name '*.script' 2>/dev/null ;;
    replay) find "$here/seeds/replay" -type f ;;
    clip) find "$here/seeds/clip" -type f ;;
    ghost) find "$here/seeds/ghost" -type f ;;
  esac
}
dict_for() {
  case $1 in
    script) echo "$here/script.dict" ;;
    clip) echo "$here/clip.dict" ;;
    ghost) echo "$here/ghost.dict" ;;
    replay | settings | scene | json) echo "$here/json.dict" ;;
  esac
}

# One run at a time per build tree: several test trees may start their smoke runs at once.
mkdir -p "$work"
exec 8>"$work/.run.lock"
flock 8

names=(scene settings json script replay clip ghost)
pids=()
for name in "${names[@]}"; do
  bin=$build/tests/fuzz/${name}_fuzz
  [ -x "$bin" ] || { echo "fuzz: $bin not built" >&2; exit 2; }
  corpus=$work/corpus/$name
  seeds=$work/seeds/$name
  mkdir -p "$corpus" "$work/findings/$name" "$seeds"
  seeds_for "$name" | while read -r f; do cp -f "$f" "$seeds/"; done
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -dict="$(dict_for "$name")" \
    -artifact_prefix="$work/findings/$name/" -print_final_stats=1 "$corpus" "$seeds" >"$work/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  wait "${pids[$i]}"
  rc=$?
  runs=$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | tail -n 1 | grep -o '[0-9]*$')
  found=$(find "$work/findings/$name" -type f | wc -l)
  printf 'fuzz %-9s %4ss  %10s runs  corpus %5s  findings %s%s\n' "$name" "$seconds" "${runs:-?}" \
    "$(find "$work/corpus/$name" -type f | wc -l)" "$found" "$([ $rc -ne 0 ] && echo "  FAILED (exit $rc, see $work/$name.log)")"
  [ $rc -eq 0 ] || status=1
done
exit $status
