#!/usr/bin/env bash
# Runs every benchmark in one process and prints the one table: bash bench/run_all.sh <build dir> [gbench flags]
set -euo pipefail
build=${1:?usage: run_all.sh <build dir> [benchmark flags]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
echo "pathsprint bench: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) cores," \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(date -u +%FT%TZ)"
exec "$build/bench/pathsprint_bench" --app="$build/app/pathsprint" --source="$root" --scratch="$build/bench/scratch" "$@"
