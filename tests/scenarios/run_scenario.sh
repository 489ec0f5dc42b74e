#!/usr/bin/env bash
# Runs one scenario from a fresh data directory: NAME.script, or NAME.1.script, NAME.2.script ... in turn on
# the same data directory (a restart of the program between them). A script's "#! args: ..." line adds
# command-line arguments; "#! replay" records that run and then replays it from another fresh directory.
# A fault the game logs fails the scenario unless the script expects it with its own `faults` condition:
# any other script is run with a closing `expect faults = 0`.
set -euo pipefail
bin=$1
content=$2
base=$3
data=$(mktemp -d "${TMPDIR:-/tmp}/pathsprint-scenario-XXXXXX")
trap 'rm -rf "$data"' EXIT

shopt -s nullglob
scripts=("$base".[0-9]*.script)
if [ -f "$base.script" ]; then scripts=("$base.script"); fi
if [ ${#scripts[@]} -eq 0 ]; then
  echo "no scripts for scenario $base" >&2
  exit 2
fi
for script in "${scripts[@]}"; do
  args=$(sed -n 's/^#! args: *//p' "$script" | head -n 1)
  record=()
  if grep -q '^#! replay' "$script"; then record=(--record "$data/run.replay"); fi
  run=$script
  if ! grep -Eq '^[^#]*[[:space:]]faults[[:space:]]*(=|<|>)' "$script"; then
    run=$data/$(basename "$script")
    { cat "$script"; printf '\nexpect faults = 0\n'; } >"$run"
  fi
  echo "== $(basename "$script") $args"
  # shellcheck disable=SC2086
  "$bin" --headless --content "$content" --data-dir "$data/saves" --script "$run" $args "${record[@]}" >"$data/out.log" 2>&1 ||
    { status=$?; tail -n 40 "$data/out.log"; exit $status; }
  if [ ${#record[@]} -gt 0 ]; then
    echo "== replay of $(basename "$script")"
    "$bin" --headless --content "$content" --data-dir "$data/replay" --replay "$data/run.replay" >"$data/replay.log" 2>&1 ||
      { status=$?; tail -n 40 "$data/replay.log"; exit $status; }
    tail -n 1 "$data/replay.log"
  fi
done
