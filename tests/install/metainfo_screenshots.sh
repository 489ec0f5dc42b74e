#!/usr/bin/env bash
# Every screenshot the metainfo names under the home page is in dist/screenshots, at the size it states,
# so publishing that folder publishes them all.
#   metainfo_screenshots.sh METAINFO SCREENSHOT_DIR
set -u
metainfo=$1
dir=$2
failed=0
found=0
while read -r width height name; do
  found=1
  size=$(file -b "$dir/$name" 2>/dev/null | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
  if [ "$size" != "$width $height" ]; then
    echo "$name: the metainfo says ${width}x$height, dist/screenshots has \"${size:-no PNG}\"" >&2
    failed=1
  fi
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ $found = 1 ] || { echo "the metainfo names no screenshot" >&2; exit 1; }
[ $failed = 0 ] && echo "every screenshot the metainfo names is in $dir"
exit $failed
