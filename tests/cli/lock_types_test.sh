#!/usr/bin/env bash
# tessera door types, and lock types named by code, catalogue key or name. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Type Site"

t door types >"$root/types"
head -1 "$root/types" | grep -qx $'Code\tCatalogue key\tName\tCredentials\tFunctions\tCapacity\tTime zones\tTime zones per right\tHolidays\tHoliday modes' ||
    fail "header: $(head -1 "$root/types")"
[ "$(wc -l <"$root/types")" = 14 ] || fail "thirteen types"
grep -qx $'2\tTARNEX\tTarnex Lock\ttarnex\tNormal\t63\t8\t2\t0\tlockout' "$root/types" || fail "Tarnex row"
grep -q $'^10\tRL410\tRL-410\tpin, tarnex, card, hid\tNormal, Toggle, .*\t5000\t8\t7\t16\tpassage, secure, lockout$' \
    "$root/types" || fail "RL-410 row"
[ "$(t door types --json | python3 -c 'import json,sys; print(json.load(sys.stdin)[8]["Name"])')" = RL-410 ] ||
    fail "types as JSON"

# Each name of a type, in any case and with or without its hyphen, gives the type with its
# own capacity.
while IFS=: read -r name shown capacity; do
    door=$(t door add --name "Door $name" --type "$name") || fail "type $name refused"
    t door show "$door" >"$root/shown"
    grep -qx "Lock type: $shown" "$root/shown" || fail "type $name: $(cat "$root/shown")"
    grep -qx "User capacity: $capacity" "$root/shown" || fail "type $name: $(cat "$root/shown")"
done <<'TYPES'
RL-410:RL-410:5000
rl410:RL-410:5000
kp-320:KP-320:2000
10:RL-410:5000
qmlock:QM/QR-2 Lock:1000
tarnex lock:Tarnex Lock:63
DV900:DV-900:500
dv-1800:DV-1800:1000
TYPES

# The two deadbolts share their catalogue key: it picks neither, and the refusal says what does.
refused "Ambiguous lock type: qmdeadbolt names more than one; pick one:" door add --name Bolt \
    --type qmdeadbolt
[ "$(tail -2 "$root/err")" = "  DV-1800: --type 8 or --type DV-1800
  DV-900: --type 9 or --type DV-900" ] || fail "ambiguous: $(cat "$root/err")"

refused "Unknown lock type: RL-999" door add --name Nowhere --type RL-999
grep -qx "Lock types (see tessera door types): QM/QR-2 Lock, Tarnex Lock, Palmgate II, Palmgate QM, Vantor Reader, Mechanical, DV-1800, DV-900, RL-410, KP-310, TR-7000, RL-411, KP-320" \
    "$root/err" || fail "known types: $(cat "$root/err")"
refused "Unknown lock type: 7" door add --name Nowhere --type 7

tarnex=$(t door add --name Store --type TARNEX)
refused "This lock type does not accept all of: pin,card" door edit "$tarnex" --credentials pin,card
grep -qx "It accepts: tarnex" "$root/err" || fail "accepted list: $(cat "$root/err")"
echo ok
