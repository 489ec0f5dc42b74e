#!/usr/bin/env bash
# The screen tour under one ad network behaviour: bash ad_tour.sh <pathsprint> <content> <fill> <latency>
# fill "random" is a share of 0.5: each load fills or fails by the seeded draw. Fails on a failed expectation, a stuck screen
# (an `until` running out) or any fault line.
set -euo pipefail
bin=$1 content=$2 fill=$3 latency=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pathsprint-adtour-XXXXXX")
trap 'rm -rf "$work"' EXIT
[ "$fill" = random ] && fill=0.5
{
  for network in primary secondary; do
    echo "ads $network fill $fill"
    echo "ads $network latency $latency"
  done
  cat "$here/screen_tour.script"
} >"$work/tour.script"
status=0
"$bin" --headless --content "$content" --data-dir "$work/saves" --script "$work/tour.script" >"$work/out.log" 2>&1 ||
  status=$?
if [ $status -ne 0 ] || grep -q "fault in " "$work/out.log"; then
  grep -E "error|fault|expect|until" "$work/out.log" | tail -n 30
  echo "ad tour with fill $3, latency $latency: failed (exit $status)"
  exit 1
fi
echo "ad tour with fill $3, latency $latency: every screen worked"
