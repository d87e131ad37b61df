#!/usr/bin/env bash
# Audit collection end to end: a site is programmed through the lock simulator, the locks leave
# unresolved audit trails, and each event is stored once under the name of its slot's user.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_site "Audit Site"
t settings set TransferTool "$sim" 2>/dev/null
t settings set usewarnings False 2>/dev/null

grace=$(t credential add --person "$(t person add --last Hopper --first Grace)" --type pin --value 4821)
ada=$(t credential add --person "$(t person add --last "O'Lovelace" --first Ada)" --type pin --value 5930)
lobby=$(t door add --name Lobby --type 1 --credentials pin)
annex=$(t door add --name Annex --type 1 --credentials pin)
for right in "$grace $lobby" "$ada $lobby" "$ada $annex"; do
    set -- $right
    t grant --credential "$1" --door "$2" >/dev/null
done
t generate >/dev/null 2>"$root/err" || { cat "$root/err"; fail "generate"; }

export_dir="$root/Export"
"$sim" lock --export "$export_dir" --audits 8 --time 1780000000 >/dev/null
ls "$export_dir"/*.A* >/dev/null 2>&1 || fail "no audit files left by the simulator"
mkdir "$root/copies" && cp "$export_dir"/*.A* "$root/copies/"

# The names the door files carry, slot 1 first.
slots() { tail -n +5 "$export_dir/00100100.D0$1" | cut -d';' -f1 | sed 's/^|[0-9A-F]*|//; s/\r$//'; }
# Events 0-7 of a trail: every fourth has no user, the others walk the slots.
expected() {
    local names=() i
    mapfile -t names < <(slots "$1")
    for i in 0 1 2 3 4 5 6 7; do
        if (( i % 4 == 3 )); then echo "Door Forced Open"; else echo "${names[i % ${#names[@]}]}"; fi
    done
}

out=$(t audits collect 2>"$root/err") || { cat "$root/err"; fail "collect"; }
grep -q "^Total: 16 stored, 0 duplicates skipped$" <<<"$out" || fail "first collection: $out"
! ls "$export_dir"/*.A* >/dev/null 2>&1 || fail "stored audit files are deleted"
for door in "$lobby" "$annex"; do
    # Newest first: reversed into the trail's order.
    got=$(t audits list --no-header --door "$door" | cut -f4 | tac)
    [ "$got" = "$(expected "$door")" ] || fail "door $door names: $got"
done
grep -q "O'Lovelace, Ada" <<<"$(t audits list)" || fail "a quote in the name"

# The same trails again: nothing new.
cp "$root/copies/"* "$export_dir/"
out=$(t audits collect 2>"$root/err") || { cat "$root/err"; fail "second collect"; }
grep -q "^Total: 0 stored, 16 duplicates skipped$" <<<"$out" || fail "second collection: $out"
[ "$(t audits list --no-header --limit 1000 | wc -l)" = "16" ] || fail "sixteen rows"
newest=$(t audits list --no-header | head -1)
[ "$(t audits list --no-header --limit 1)" = "$newest" ] || fail "--limit keeps the newest"
[ "$(t audits list --no-header --since 2000-01-01 --until 2099-12-31 | wc -l)" = 16 ] || fail "period"
[ "$(t audits list --until 2000-01-01)" = none ] || fail "--until"
[ "$(t audits list --since 2099-01-01)" = none ] || fail "--since"
refused "Dates are YYYY-MM-DD or YYYY-MM-DD HH:MM." audits list --since yesterday

echo ok
