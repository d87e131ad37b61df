#!/usr/bin/env bash
# A small site built from the command line; door pending lists what needs programming.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Small Site"

person=$(t person add --last Hopper --first Grace)
pin=$(t credential add --person "$person" --type pin --value 4821)
lobby=$(t door add --name Lobby --type 1 --credentials pin,card)
office=$(t door add --name Office --type 9 --credentials ibutton)
closet=$(t door add --name Closet --type 6)
[ -n "$lobby" ] && [ -n "$office" ] && [ -n "$closet" ] || fail "door numbers"
if t door add --name LOBBY --type 1 2>"$root/err"; then fail "duplicate door name accepted"; fi
grep -q "Door name already used" "$root/err" || fail "duplicate name message"

# What the door window refuses: no credential type (an empty list is none), a capacity the
# lock cannot hold; nothing is saved.
while IFS='|' read -r line message; do
    line=${line//OFFICE/$office}
    read -ra args <<<"${line//CLOSET/$closet}"
    args=("${args[@]/#EMPTY/}")  # EMPTY: an empty argument
    if t door "${args[@]}" >/dev/null 2>"$root/err"; then fail "accepted: $line"; fi
    [ "$(cat "$root/err")" = "$message" ] || fail "$line: $(cat "$root/err")"
done <<'CASES'
add --name Empty --type 1 --credentials EMPTY|Data Entry Error: A minimum of one credential type must be selected.
edit OFFICE --credentials EMPTY|Data Entry Error: A minimum of one credential type must be selected.
add --name Bolt --type DV-900 --capacity -5|Invalid user capacity: -5 (from 1 to 500 for DV-900)
edit OFFICE --capacity 0|Invalid user capacity: 0 (from 1 to 500 for DV-900)
edit OFFICE --capacity 501|Invalid user capacity: 501 (from 1 to 500 for DV-900)
edit CLOSET --capacity 10|This lock type has no user capacity.
CASES
t door edit "$office" --capacity 250 >/dev/null || fail "capacity in range"
t door show "$office" >"$root/shown"
grep -qx "User capacity: 250" "$root/shown" && grep -qx "Credential support: ibutton" "$root/shown" ||
    fail "office: $(cat "$root/shown")"
[ "$(t door list --no-header | wc -l)" = 3 ] || fail "a refused door was added"

t timezone set 2 --name "Day Shift" --start 08:00 --end 17:00 --days 0111110 2>/dev/null || fail "timezone set"
t timezone list | grep -q $'^2\tDay Shift\t08:00-17:00\t0111110' || fail "timezone list"
holiday=$(t holiday add --name "New Year" --start 2027-01-01 --end 2027-01-02 --mode secure)
unlock=$(t autounlock add --name Office --start 08:00 --end 17:30 --days 0111110)
# A line break in a name would break the --no-header rows.
lines="line breaks and other control characters are not allowed."
refused "Illegal characters in Holiday Name, $lines" holiday add --name $'Two\nLines' \
    --start 2027-03-01 --end 2027-03-02 --mode secure
refused "Illegal characters in AutoUnlock Name, $lines" autounlock add --name $'Two\nLines' \
    --start 08:00 --end 17:30 --days 0111110
refused "Illegal characters in Time Zone Name, $lines" timezone set 3 --name $'Tab\tName' \
    --start 08:00 --end 17:00 --days 0111110
[ "$(t holiday list --no-header | wc -l)" = 1 ] || fail "refused holiday stored"
t door calendar "$lobby" --add-holiday "$holiday" --add-autounlock "$unlock" || fail "calendar"
t door show "$lobby" | grep -qx "Holidays: New Year" || fail "calendar on door"
t door show "$lobby" | grep -qx "AutoUnlocks: Office" || fail "auto-unlock on door"
t door show "$lobby" | grep -qx "Credential support: pin, card" || fail "credentials by name"

t grant --credential "$pin" --door "$lobby" --time-zones 1,2 || fail "grant"
t rights list --door "$lobby" | grep -q $'\tHopper, Grace\t24Hr X 7 Days (Default), Day Shift$' ||
    fail "rights list: $(t rights list --door "$lobby")"
if t grant --credential "$pin" --door "$office" 2>/dev/null; then :; fi

pending=$(t door pending)
[ "$(head -1 <<<"$pending")" -ge 2 ] || fail "pending count"
grep -q $'Lobby\t' <<<"$pending" || fail "Lobby pending"
if grep -q "Closet" <<<"$pending"; then fail "a mechanical lock never needs programming"; fi

# A hand reader and a terminal at one IP address and reader address answer on different ports.
t door add --name Hand --type 3 --ip 10.0.0.5 --reader-address 1 >/dev/null || fail "hand reader"
t --no door add --name Terminal --type 5 --ip 10.0.0.5 --port 5000 --reader-address 1 \
    >/dev/null 2>"$root/err" || fail "terminal beside a hand reader: $(cat "$root/err")"
if t --no door add --name Clash --type 5 --ip 10.0.0.5 --port 3001 --reader-address 1 \
    2>"$root/err"; then fail "a terminal on the hand readers' port accepted"; fi
grep -q "The connection settings and address entered are already used by the door Hand" \
    "$root/err" || fail "clash message: $(cat "$root/err")"
echo ok
