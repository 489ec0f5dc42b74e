#!/usr/bin/env bash
# Races back to back in one headless game: bash tests/reliability/soak.sh <build dir> <races> [--judge-heap] [--ads N S V]...
# In a sanitizer build a leak or any sanitizer report fails the run too. Exit 77 (skipped) without content.
set -euo pipefail
build=${1:?usage: soak.sh <build dir> <races> [--judge-heap] [--ads NETWORK SETTING VALUE]...}
races=${2:?usage: soak.sh <build dir> <races> [--judge-heap] [--ads NETWORK SETTING VALUE]...}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/content/settings.json" ] || { echo "soak: no content/settings.json yet: skipped"; exit 77; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/tests/soak_runner" --content "$root/content" --races "$races" "$@"
