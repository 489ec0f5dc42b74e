#!/usr/bin/env bash
# What installing the game, or the peer game, adds to a clean Debian root, as apt would resolve it:
#   install_closure.sh BUILD SCRATCH ROOT
# ROOT is a debootstrapped system (only its apt and dpkg state are read; nothing is installed there). Prints
# "packages <n> installed_mb <n> packages_recommends <n> installed_mb_recommends <n>" for ours, then the same
# for the peer on a second line, or "skip <reason>".
set -u
build=$1 scratch=$2 root=$3
[ -f "$root/var/lib/dpkg/status" ] || { echo "skip no clean root (set PS_CLEAN_ROOT to a debootstrapped one)"; exit 0; }
ls "$root"/var/lib/apt/lists/*_Packages >/dev/null 2>&1 || { echo "skip $root has no apt lists"; exit 0; }
dir=$(mktemp -d "$scratch/closure.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/pkg" >/dev/null 2>&1 || { echo "skip cpack failed"; exit 0; }
deb=$(ls "$dir"/pkg/*.deb)
mkdir -p "$dir/cache/archives/partial"
apt_in_root=(-o "Dir=$root" -o "Dir::State::status=$root/var/lib/dpkg/status" -o "Dir::Etc=$root/etc/apt"
  -o "Dir::Cache=$dir/cache" -o Debug::NoLocking=1)
# Packages apt would install, and their installed size in MB.
closure() {
  apt-get "${apt_in_root[@]}" install --simulate -qq "$@" 2>/dev/null | awk '/^Inst /{ print $2 }' >"$dir/inst"
  local kb
  kb=$(xargs -r -a "$dir/inst" apt-cache "${apt_in_root[@]}" show --no-all-versions 2>/dev/null |
    awk '/^Installed-Size:/{ s += $2 } END { print s + 0 }')
  echo "$(wc -l <"$dir/inst") $((kb / 1024))"
}
for what in "$deb" extremetuxracer; do
  read -r n mb < <(closure --no-install-recommends "$what")
  read -r nr mbr < <(closure "$what")
  [ "$n" -gt 0 ] || { echo "skip apt resolved nothing for $what"; exit 0; }
  echo "packages $n installed_mb $mb packages_recommends $nr installed_mb_recommends $mbr"
done
