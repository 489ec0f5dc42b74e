#!/usr/bin/env bash
# Plants each bug of a list in a scratch copy of the tree, rebuilds, runs the suite, and says who caught it.
# Usage: tests/mutants/run.sh [LIST] [NAME...]   (default list: tests/mutants/mutants.list; names pick entries)
# In the list, {NL} in find: or replace: stands for a line break. Ends with a table per bug and a score per
# area (an entry's area:).
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
list=${1:-$top/tests/mutants/mutants.list}
shift $(( $# > 0 ? 1 : 0 ))
only=("$@")
work=${PS_MUTANTS_DIR:-$top/build/mutants}
src=$work/src
bld=$src/build/dev
jobs=${PS_MUTANTS_JOBS:-$(nproc)}
# Fuzz and soak runs take minutes and guard no promise of their own here; the browser test would build the
# web page, its libraries too, in the scratch copy and relink it for every bug, and the Debian package test
# compiles the whole tree again for every bug (it guards the packaging, where no entry plants one).
ctest_args=(--test-dir "$bld" -j "$jobs" -LE 'fuzz|soak|web' -E '^install[.]debian_package$' --timeout 300
            --no-tests=error)
# The page's own code (an entry with `suite: web`) is guarded by the browser test alone; the scratch copy's
# page build starts from the web libraries already built in this tree, when there are any.
web_args=(--test-dir "$bld" -L web --timeout 1800 --no-tests=error)

die() { echo "mutants: $*" >&2; exit 2; }
[ -f "$list" ] || die "no list $list"

# The scratch copy: the tracked files of the working tree as they are now. Only files whose text differs are
# copied, with a fresh mtime, so the build stays incremental and never keeps an object of an older text.
sync_tree() {
  local f
  mkdir -p "$src"
  (cd "$top" && git ls-files -z) >"$work/tracked"
  while IFS= read -r -d '' f; do
    [ -f "$top/$f" ] || continue
    if ! cmp -s "$top/$f" "$src/$f"; then
      mkdir -p "$src/$(dirname "$f")"
      cp "$top/$f" "$src/$f"
    fi
  done <"$work/tracked"
  (cd "$src" && find . -path ./build -prune -o -type f -printf '%P\0') | sort -z >"$work/copied"
  sort -z "$work/tracked" | comm -z -23 "$work/copied" - | (cd "$src" && xargs -0 -r rm -f)
}
mkdir -p "$work"
sync_tree || die "cannot copy the tree"

# File by file: each planted bug then recompiles one source, not its whole unity batch.
cmake --preset dev -S "$src" -DCMAKE_UNITY_BUILD=OFF >"$work/configure.log" 2>&1 || die "configure failed, see $work/configure.log"
build() { cmake --build "$bld" -j "$jobs" >"$work/build.log" 2>&1; }
build || die "the unmutated tree does not build, see $work/build.log"
ctest "${ctest_args[@]}" >"$work/baseline.log" 2>&1 || die "the unmutated suite fails, see $work/baseline.log"

names=() promises=() areas=() suites=() files=() finds=() replaces=()
flush() {
  [ -n "${name:-}" ] || return 0
  [ -n "${file:-}" ] && [ -n "${find:-}" ] && [ -n "${area:-}" ] ||
    die "$list: entry [$name] needs area:, file: and find:"
  case "${suite:-all}" in all | web) ;; *) die "$list: entry [$name]: suite: is all or web" ;; esac
  local nl=$'\n'
  names+=("$name") promises+=("${promise:-}") areas+=("$area") suites+=("${suite:-all}") files+=("$file")
  finds+=("${find//\{NL\}/$nl}") replaces+=("${replace//\{NL\}/$nl}")
  name='' promise='' area='' suite='' file='' find='' replace=''
}
n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  case "$line" in
    '' | '#'*) ;;
    '['*']') flush; name=${line:1:${#line}-2} ;;
    'promise: '*) promise=${line#promise: } ;;
    'area: '*) area=${line#area: } ;;
    'suite: '*) suite=${line#suite: } ;;
    'file: '*) file=${line#file: } ;;
    'find: '*) find=${line#find: } ;;
    'replace: '*) replace=${line#replace: } ;;
    'replace:') replace='' ;;
    *) die "$list:$n: cannot read '$line'" ;;
  esac
done <"$list"
flush

wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  local o
  for o in "${only[@]}"; do [ "$o" = "$1" ] && return 0; done
  return 1
}

web_ready() {
  [ -d "$src/build/web/libs" ] || [ ! -d "$top/build/web/libs" ] || {
    mkdir -p "$src/build/web"
    cp -a "$top/build/web/libs" "$src/build/web/"
  }
}

survivors=0
rows=()
declare -A planted caught_in
for i in "${!names[@]}"; do
  wanted "${names[$i]}" || continue
  f=$src/${files[$i]}
  [ -f "$f" ] || die "[${names[$i]}] no file ${files[$i]}"
  body=$(cat "$f"; printf x)
  body=${body%x}
  rest=${body//"${finds[$i]}"/}
  count=$(( (${#body} - ${#rest}) / ${#finds[$i]} ))
  [ "$count" -eq 1 ] || die "[${names[$i]}] the text to replace stands $count times in ${files[$i]}: the list is stale"
  cp -p "$f" "$work/original"
  printf '%s' "${body/"${finds[$i]}"/"${replaces[$i]}"}" >"$f"
  args=("${ctest_args[@]}")
  if [ "${suites[$i]}" = web ]; then
    web_ready
    args=("${web_args[@]}")
  fi
  area=${areas[$i]}
  planted[$area]=$((${planted[$area]:-0} + 1))
  if ! build; then
    caught="the build (a mutant must compile: fix the list)"
    survivors=$((survivors + 1))
  elif ctest "${args[@]}" >"$work/run.log" 2>&1; then
    caught=NONE
    survivors=$((survivors + 1))
  else
    caught_in[$area]=$((${caught_in[$area]:-0} + 1))
    caught=$(sed -n '/The following tests FAILED:/,$p' "$work/run.log" | grep -E '^[[:space:]]+[0-9]+ - ' |
      sed -E 's/^[[:space:]]+[0-9]+ - ([^ ]+).*/\1/' | head -n 3 | paste -sd, -)
    [ -n "$caught" ] || caught="ctest failed (see $work/run.log)"
  fi
  # A fresh mtime, so the next build recompiles the restored text.
  cp "$work/original" "$f"
  rows+=("${names[$i]}|${promises[$i]}|$caught")
  printf '%-28s %s\n' "${names[$i]}" "$caught" >&2
done
build || die "the restored tree does not build"

printf '\n| bug | promise | caught by |\n|---|---|---|\n'
for r in "${rows[@]}"; do printf '| %s |\n' "${r//|/ | }"; done
printf '\n| area | planted | caught | score |\n|---|---|---|---|\n'
all_planted=0 all_caught=0
for i in "${!names[@]}"; do
  area=${areas[$i]}
  [ -n "${planted[$area]:-}" ] || continue
  p=${planted[$area]} c=${caught_in[$area]:-0}
  printf '| %s | %d | %d | %d %% |\n' "$area" "$p" "$c" $((100 * c / p))
  all_planted=$((all_planted + p)) all_caught=$((all_caught + c))
  unset "planted[$area]"
done
[ "$all_planted" -eq 0 ] ||
  printf '| all | %d | %d | %d %% |\n' "$all_planted" "$all_caught" $((100 * all_caught / all_planted))
[ "$survivors" -eq 0 ] || { echo "mutants: $survivors planted bug(s) survived" >&2; exit 1; }
