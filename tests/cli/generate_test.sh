#!/usr/bin/env bash
# Generation with the lock simulator as the transfer tool: the doors end up programmed.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_site "Gen Site"
t settings set TransferTool "$sim" 2>/dev/null
t settings set usewarnings False 2>/dev/null

person=$(t person add --last Hopper --first Grace)
pin=$(t credential add --person "$person" --type pin --value 4821)
lobby=$(t door add --name Lobby --type 1 --credentials pin,card)
t door add --name Closet --type 6 >/dev/null
t grant --credential "$pin" --door "$lobby" >/dev/null

[ "$(t door pending | head -1)" = "1" ] || fail "one door pending before"
out=$(t generate 2>"$root/err") || { cat "$root/err"; fail "generate"; }
grep -q "00100100.D0$lobby\$" <<<"$out" || fail "door file listed: $out"
grep -q "Capindex.ndx$" <<<"$out" || fail "index listed"
grep -q $'^\\[Programmed Locks\\]\r$' "$root/Export/Ferry.log" || fail "simulator log"
grep -q "Hopper, Grace" "$root/Export/00100100.D0$lobby" || fail "user line"
# The list reads the transfer tool's log itself.
[ "$(t door list --no-header | cut -f2,4)" = $'Closet\tnot programmable\nLobby\tprogrammed' ] ||
    fail "door list after the transfer: $(t door list)"
[ "$(t door pending | head -1)" = "0" ] || fail "doors programmed after the transfer"

# A broken door file is refused by the simulator with its name and line.
printf 'broken\r\n' >>"$root/Export/00100100.D0$lobby"
t transfer 2>"$root/err" && fail "a transfer the tool refused exits 0"
grep -q "00100100.D0$lobby:6: malformed user line" "$root/err" || { cat "$root/err"; fail "simulator error"; }
grep -q "Transfer Failed: The transfer tool ended with status 1: $sim" "$root/err" ||
    { cat "$root/err"; fail "transfer failure message"; }
echo ok
