#!/usr/bin/env bash
# The bash completion the build writes, run by bash-completion on command lines a player types.
#   completion.sh COMPLETION_FILE
set -u
completion=$1
lib=/usr/share/bash-completion/bash_completion
[ -f "$lib" ] || { echo "skipped: bash-completion is not installed (scripts/install-deps test)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/saves dir" "$scratch/scripts"
touch "$scratch/scripts/first.script" "$scratch/shot.png"
cd "$scratch"
# shellcheck source=/dev/null
source "$lib"
# shellcheck source=/dev/null
source "$completion"
# The words offered for LINE, the cursor at its end, one line.
offered() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pathsprint pathsprint "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  echo "${COMPREPLY[*]}"
}
failed=0
# line | words offered, exactly
while IFS='|' read -r line want; do
  got=$(offered "$line")
  if [ "$got" != "$want" ]; then
    echo "\"$line\": offered \"$got\", expected \"$want\"" >&2
    failed=1
  fi
done <<'CASES'
pathsprint --se|--seed=
pathsprint --head|--headless
pathsprint --race 4|4 40 41 42 43 44 45 46 47 48 49
pathsprint --race=a|all
pathsprint --data-dir sa|saves dir
pathsprint --data-dir=sa|saves dir
pathsprint --script scripts/f|scripts/first.script
pathsprint --seed |
pathsprint --screenshot-after 2 sh|shot.png
CASES
[ $failed = 0 ] && echo "the completion offers what each option takes"
exit $failed
