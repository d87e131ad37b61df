#!/usr/bin/env bash
# Lists with a header, "none" when empty, bare rows with --no-header, and JSON with --json for
# every list and show; names instead of codes. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Output Site"

# Empty lists: "none" for a person, nothing for a script, an empty array as JSON.
for list in "person list" "credential list" "door list" "holiday list" "audits list" "pin duplicates"; do
    [ "$(t $list)" = none ] || fail "$list when empty: $(t $list)"
    [ -z "$(t $list --no-header)" ] || fail "$list --no-header when empty"
    [ "$(t $list --json)" = "[]" ] || fail "$list --json when empty"
done

person=$(t person add --last Hopper --first 'Grace "Amazing"')
pin=$(t credential add --person "$person" --type pin --value 4821)
door=$(t door add --name Lobby --type RL-410 --credentials pin,card)
t timezone set 2 --name "Day Shift" --start 08:00 --end 17:00 --days 0111110 2>/dev/null
holiday=$(t holiday add --name "New Year" --start 2027-01-01 --end 2027-01-01 --mode secure)
unlock=$(t autounlock add --name Mornings --start 08:00 --end 09:00 --days 0111110)
t door calendar "$door" --add-holiday "$holiday" --add-autounlock "$unlock"
t grant --credential "$pin" --door "$door" --time-zones 2 >/dev/null

# The header, then the rows; --no-header gives the rows alone.
[ "$(t person list)" = $'Number\tName\tGroup\n'"$person"$'\tHopper, Grace "Amazing"\t' ] ||
    fail "person list: $(t person list)"
[ "$(t credential list --no-header)" = "$pin"$'\tPIN\tNormal\t4821\t\tHopper, Grace "Amazing"' ] ||
    fail "credential list: $(t credential list --no-header)"
[ "$(t rights list --door "$door")" = $'Door\tDoor name\tCredential\tPerson\tTime zones\n'"$door"$'\tLobby\t'"$pin"$'\tHopper, Grace "Amazing"\tDay Shift' ] ||
    fail "rights list: $(t rights list --door "$door")"
[ "$(t holiday list --no-header)" = "$holiday"$'\tNew Year\t2027-01-01\t2027-01-01 23:59\tsecure' ] ||
    fail "holiday list: $(t holiday list --no-header)"
t door show "$door" >"$root/door"
for line in "Lock type: RL-410" "Credential support: pin, card" "Holidays: New Year" "AutoUnlocks: Mornings"; do
    grep -qx "$line" "$root/door" || fail "door show lacks $line: $(cat "$root/door")"
done

# Every list and show as JSON that parses; a name with quotes survives.
while read -r command; do
    t $command --json >"$root/json" || fail "$command --json failed"
    python3 -m json.tool "$root/json" >/dev/null || fail "$command --json: $(cat "$root/json")"
done <<COMMANDS
person list
person show $person
credential list
credential history
door list
door show $door
door pending
door types
rights list --door $door
timezone list
holiday list
autounlock list
audits list
pin duplicates
facility list
facility info
operator list
report list
report saved
card formats
import layouts
COMMANDS
python3 -c 'import json,sys; p=json.load(open(sys.argv[1])); assert p["Name"] == "Hopper, Grace \"Amazing\"", p
assert p["Credential"][0]["Value"] == "4821", p' <(t person show "$person" --json) || fail "person JSON"
python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert r[0]["Time zones"] == "Day Shift", r' \
    <(t rights list --door "$door" --json) || fail "rights JSON"
echo ok
