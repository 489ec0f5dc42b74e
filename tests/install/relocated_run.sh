#!/usr/bin/env bash
# Puts the game somewhere other than where it was built and plays the first win there, with no --content:
#   build    the binary and its content copy moved to another folder
#   install  `cmake --install` into a prefix, then the prefix moved
#   deb      the DEB package unpacked into a scratch root (dpkg-deb -x)
set -euo pipefail
mode=$1
build=$2
source=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pathsprint-$mode-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

case $mode in
build)
  mkdir "$scratch/moved"
  cp "$build/app/pathsprint" "$scratch/moved/"
  cp -r "$build/app/content" "$scratch/moved/"
  bin=$scratch/moved/pathsprint
  # Without the window program beside it, a window run says what is missing and how to play headless.
  status=0
  DISPLAY=:99 "$bin" --data-dir "$scratch/saves" >"$scratch/nowindow.log" 2>&1 || status=$?
  if [ "$status" != 2 ] || ! grep -q "cannot start the window program.*--headless" "$scratch/nowindow.log"; then
    echo "a missing window program was not reported (exit $status):" >&2
    cat "$scratch/nowindow.log" >&2
    exit 1
  fi
  cp "$build/app/pathsprint-window" "$scratch/moved/"
  ;;
install)
  cmake --install "$build" --prefix "$scratch/first" >/dev/null
  mv "$scratch/first" "$scratch/moved"
  for f in bin/pathsprint libexec/pathsprint/pathsprint-window share/applications/org.pathsprint.pathsprint.desktop \
    share/metainfo/org.pathsprint.pathsprint.metainfo.xml \
    share/icons/hicolor/256x256/apps/org.pathsprint.pathsprint.png share/pathsprint/content/fonts/DejaVuSans-Bold.ttf \
    share/doc/pathsprint/LICENSE; do
    [ -f "$scratch/moved/$f" ] || { echo "not installed: $f" >&2; exit 1; }
  done
  bin=$scratch/moved/bin/pathsprint
  ;;
deb)
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null
  deb=$(ls "$scratch"/pkg/*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  if grep -Eq -- '-dev\b|gtest|benchmark|simdjson|bullet|xvfb|clang' <<<"$depends"; then
    echo "the package depends on a build, test or bench package" >&2
    exit 1
  fi
  # The intro clip is in the game's own format: no video library is needed, nor even recommended.
  recommends=$(dpkg-deb -f "$deb" Recommends)
  echo "Recommends: $recommends"
  if grep -Eq 'libav|libsw' <<<"$depends $recommends"; then
    echo "the package asks for a video library" >&2
    exit 1
  fi
  dpkg-deb -x "$deb" "$scratch/root"
  bin=$scratch/root/usr/bin/pathsprint
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac

"$bin" --headless --data-dir "$scratch/saves" --script "$source/tests/scenarios/first_win.script" >"$scratch/out.log" 2>&1 ||
  { status=$?; tail -n 40 "$scratch/out.log"; exit $status; }
echo "won the first race with $bin"
