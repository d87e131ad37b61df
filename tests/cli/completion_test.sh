#!/usr/bin/env bash
# Bash completion from the script tessera writes of its own commands. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_root

"$tessera" --completion-script bash >"$root/completion" || fail "no completion script"
if "$tessera" --completion-script zsh >/dev/null 2>&1; then fail "zsh accepted"; fi
source "$root/completion"
function=$(complete -p tessera | sed -n 's/^complete -F \([^ ]*\) tessera$/\1/p')
[ -n "$function" ] || fail "no completion function: $(complete -p tessera)"

# The words offered for the command line $1 with the cursor at its end, sorted, as bash would
# call the function (with "=" a word of its own).
offered() {
    local -a COMP_WORDS
    local COMP_LINE=$1 COMP_POINT=${#1} COMP_CWORD COMPREPLY=()
    read -ra COMP_WORDS <<<"${1//=/ = }"
    [[ $1 != *" " ]] || COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    "$function" tessera "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" || true
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

mkdir "$root/sites"
touch "$root/site.lld"
# Each case: the command line | the words offered, sorted ("..." at the end: at least these).
while IFS='|' read -r line expected; do
    line=${line//ROOT/$root}
    expected=${expected//ROOT/$root}
    got=$(offered "$line")
    if [[ $expected == *... ]]; then
        for word in ${expected%...}; do
            [[ " $got " == *" $word "* ]] || fail "'$line' offers '$got', not $word"
        done
    else
        [ "$got" = "$expected" ] || fail "'$line' offers '$got', not '$expected'"
    fi
done <<'CASES'
tessera per|person
tessera person |add delete edit list show...
tessera facility settings |set show
tessera credential add --ty|--type
tessera credential add --type |card hand ibutton pin tarnex
tessera credential add --type=|card hand ibutton pin tarnex
tessera credential add --type=ta|tarnex
tessera person delete 3 --dispose |lost stock trash
tessera credential stock add --type |card ibutton tarnex
tessera credential add --ro|--root
tessera door list --he|--help
tessera --root ROOT --facility person per|person
tessera --facility=person per|person
tessera credential add --facility Site --type |card hand ibutton pin tarnex
tessera door add --first-person-in=yes --|--capacity --credentials --first-person-in --group --help --ip --name --notes --port --reader-address --type...
tessera operator add --op|--operator
tessera --root ROOT/s|ROOT/sites
tessera person add --root ROOT/s|ROOT/sites
tessera facility restore ROOT/s|ROOT/site.lld ROOT/sites
tessera import ROOT/s|ROOT/site.lld ROOT/sites
tessera import la|labels layouts
tessera --compl|
tessera person add --first |
CASES
echo "completion test passed"
