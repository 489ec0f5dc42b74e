#!/usr/bin/env bash
# The fuzzers' smoke run inside `make test`: builds the clang fuzz tree in BUILD (inside the calling build
# tree) when needed, then 60 s of every fuzzer side by side (PS_FUZZ_SMOKE_SECONDS=N for N s; 0 skips it).
# Exit 77 (skipped) without clang.
set -euo pipefail
build=${1:?usage: smoke.sh <fuzz build dir>}
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${PS_FUZZ_SMOKE_SECONDS:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "PS_FUZZ_SMOKE_SECONDS needs a whole number of seconds, found \"$seconds\""; exit 2; }
(( seconds > 0 )) || { echo "PS_FUZZ_SMOKE_SECONDS=0: fuzz smoke run skipped"; exit 77; }
command -v clang++ >/dev/null || { echo "clang++ not installed: fuzz smoke run skipped"; exit 77; }
mkdir -p "$build"
# A test run started twice on one build tree builds and fuzzes one at a time.
exec 9>"$build/.smoke.lock"
flock 9
cd "$root"
# A tree only built once and run: one unity source per library, and line tables (for the reports) instead of
# full debug info, cost about a fifth less to build.
[ -f "$build/build.ninja" ] || cmake --preset fuzz -B "$build" -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$build" -j "$(( $(nproc) > 4 ? $(nproc) / 2 : 2 ))" --target fuzzers >/dev/null
bash "$root/tests/fuzz/run.sh" "$build" "$seconds"
