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

t timezone set 2 --name "Day Shift" --start 08:00 --end 17:00 --days 0111110 2>/dev/null || fail "timezone set"
t timezone list | grep -q $'^2\tDay Shift\t08:00-17:00\t0111110' || fail "timezone list"
holiday=$(t holiday add --name "New Year" --start 2027-01-01 --end 2027-01-02 --mode secure)
unlock=$(t autounlock add --name Office --start 08:00 --end 17:30 --days 0111110)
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
echo ok
