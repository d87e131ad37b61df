#!/usr/bin/env bash
# Each change says in one line what it did; refusals and unknown commands say why.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_site "Told Site"

person=$(t person add --last Hopper --first Grace)
line=$(t credential add --person "$person" --type pin --generate)
[[ $line =~ ^[0-9]+$'\t'"generated PIN "[0-9]+$ ]] || fail "generated PIN: $line"
card=$(t credential add --person "$person" --type card --value 0000000400000001)
door=$(t door add --name Lobby --type 1 --credentials pin,card)
t grant --credential "$card" --door "$door" >/dev/null

[ "$(t pin duplicates)" = none ] || fail "no duplicates: $(t pin duplicates)"

# A date alone as a holiday's end is the end of that day.
t holiday add --name Christmas --start 2026-12-25 --end 2026-12-25 --mode lockout >/dev/null ||
    fail "one-day holiday"
refused "End of holiday must be after start" holiday add --name Eve --start "2026-12-24 12:00" \
    --end "2026-12-24 12:00" --mode lockout

[ "$(t timezone set 2 --name Day --start 08:00 --end 17:00 --days 0111110)" = "Time zone 2 is Day, 08:00-17:00 on days 0111110; 1 door needs programming now" ] ||
    fail "time zone line: $(t timezone set 2 --name Day --start 08:00 --end 17:00 --days 0111110)"

refused "Credential $card has no right at door 99; nothing was revoked." revoke --credential "$card" --door 99
[ "$(t --yes revoke --credential "$card" --door "$door")" = "Revoked credential $card's access to door $door; 1 door needs programming now" ] ||
    fail "revoke line"
[ "$(t grant --credential "$card" --door "$door")" = "Granted credential $card access to door $door; 1 door needs programming now" ] ||
    fail "grant line"
[ "$(t door edit "$door" --notes Front)" = "Changed door $door; 1 door needs programming now" ] ||
    fail "door edit line"

[ "$(t facility backup)" = "Backup copy: $root/Told Site.lld" ] || fail "backup line"
[ -f "$root/Told Site.lld" ] || fail "backup copy missing"

# Deletions ask first, a door's as a right's: without a terminal and without --yes or --no the
# question ends the command (status 3); --no keeps what was asked about.
while IFS='|' read -r args question; do
    args=${args//CARD/$card}
    args=${args//DOOR/$door}
    status=0
    t $args >/dev/null 2>"$root/err" || status=$?
    [ "$status" = 3 ] || fail "$args: status $status"
    [ "$(cat "$root/err")" = "$question
This question needs an answer: run on a terminal or pass --yes or --no." ] || fail "$args: $(cat "$root/err")"
    t --no $args >/dev/null 2>"$root/err" && fail "$args done on --no"
    [ "$(head -1 "$root/err")" = "$question -> no" ] || fail "$args --no: $(cat "$root/err")"
done <<'CASES'
revoke --credential CARD --door DOOR|Confirm Deletion: Are you sure?
door delete DOOR|Deletions Cannot Be Undone: Are you sure?
CASES
t rights list --door "$door" --no-header | cut -f3 | grep -qx "$card" || fail "right gone"

told=$(t --yes person delete "$person" --dispose lost 2>/dev/null)
[ "$told" = "Deleted person $person; credential $((card - 1)) (PIN): deleted; credential $card (Card): lost; 1 door needs programming now" ] ||
    fail "person delete: $told"

# An unknown command names itself and, when one is near, the nearest command.
while IFS='|' read -r args message; do
    if t $args >"$root/out" 2>"$root/err"; then fail "accepted: $args"; else status=$?; fi
    [ "$status" = 2 ] || fail "$args: status $status"
    [ "$(head -1 "$root/err")" = "$message" ] || fail "$args: $(cat "$root/err")"
done <<'CASES'
person lst|tessera person: unknown command "lst"; did you mean "list"?
--facility X door shwo 1|tessera door: unknown command "shwo"; did you mean "show"?
credential stock ad|tessera credential stock: unknown command "ad"; did you mean "add"?
persn list|tessera: unknown command "persn"; did you mean "person"?
person zzzzzz|tessera person: unknown command "zzzzzz"
CASES
grep -qx "Commands: add edit list show delete" "$root/err" || fail "commands listed: $(cat "$root/err")"

[[ $(t --yes door delete "$door" 2>/dev/null) == "Deleted door $door;"* ]] || fail "door delete on --yes"
t door show "$door" 2>/dev/null && fail "door kept after delete"

"$sim" --help >/dev/null || fail "simulator help status $?"
echo ok
