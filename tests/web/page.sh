#!/usr/bin/env bash
# Builds the web page into SOURCE/build/web, the tree `make web` makes, so the test, the bench and a person
# share one build: configured once, then built (the web libraries are cached in that tree).
#   page.sh SOURCE
set -euo pipefail
root=$(cd "${1:?usage: page.sh <source dir>}" && pwd)
build=$root/build/web
mkdir -p "$build"
# A test and a bench started together build one at a time.
exec 9>"$build/.page.lock"
flock 9
cd "$root"
[ -f "$build/build.ninja" ] || cmake --preset web
cmake --build "$build" -j "$(($(nproc) > 4 ? $(nproc) / 2 : 2))"
[ -f "$build/dist/index.html" ] || { echo "the web build made no $build/dist/index.html"; exit 1; }
