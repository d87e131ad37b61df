#!/usr/bin/env bash
# People imported from a text file by a saved layout; the error file holds what was refused.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Small Site"

t import save-layout "Staff;44;1;1;0;0;First Name;Last Name;PIN" || fail "save layout"
t import save-layout "Night;9;1;0;0;0;Last Name" || fail "second layout"
[ "$(t import layouts --no-header | cut -d';' -f1 | tr '\n' ' ')" = "Staff Night " ] || fail "layouts"
if t import save-layout "Staff;44;1;0;0;0;PIN" 2>"$root/err"; then fail "overwrite unasked"; fi
t --yes import save-layout "Staff;44;1;1;0;0;First Name;Last Name;PIN" 2>/dev/null || fail "overwrite"
t --yes import delete-layout Night 2>/dev/null || fail "delete layout"
[ "$(t import layouts --no-header | wc -l)" -eq 1 ] || fail "layout not deleted"

printf 'First,Last,PIN\nGrace,Hopper,4821\nAda,Lovelace,14821\nAlan,Turing\n' >"$root/people.txt"
errors=$(t import "$root/people.txt" --layout Staff 2>"$root/err") || fail "import"
grep -q "2 records had problems" "$root/err" || fail "final message"
[ -f "$errors" ] || fail "error file path printed"
[ "$(tr -d '\r' <"$errors")" = "Ada,Lovelace,14821,PIN conflicts with an existing PIN, please change PIN value or cancel.
Alan,Turing,Bad Input Record" ] || fail "error file content"
t person list --by name | grep -q "Lovelace, Ada" || fail "person with a refused PIN kept"

printf 'Babbage\n' >"$root/one.txt"
out=$(t import "$root/one.txt" --layout-line "x;44;1;0;0;0;Last Name" 2>&1) || fail "layout line"
grep -q "Imported Text File: File Import Complete" <<<"$out" || fail "complete message"
if t import "$root/one.txt" --layout-line "x;44;1;0;0;0;Nickname" 2>"$root/err"; then
    fail "unknown labels imported"
fi
grep -q "Invalid import template found" "$root/err" || fail "invalid template message"

printf 'M\xfcller\n' >"$root/latin.txt"
t import "$root/latin.txt" --layout-line "x;44;1;0;0;0;Last Name" >/dev/null 2>&1 ||
    fail "Windows-1252 file"
t person list --by name | grep -q "Müller" || fail "Windows-1252 name kept as UTF-8"
if t import "$root/one.txt" --layout-line "Long PINs;44;1;0;99;0;Last Name" 2>"$root/err"; then
    fail "99 PIN digits imported"
fi
grep -q "The layout Long PINs asks for PINs of 99 digits, but a PIN has 3 to 8 digits" \
    "$root/err" || fail "PIN digits message"

# A quoted name keeps its comma; values the program would refuse are reported, not stored.
printf '"Smith, Jr.",John,2027-02-31,abc\n' >"$root/quoted.txt"
errors=$(t import "$root/quoted.txt" \
    --layout-line "q;44;1;0;0;0;Last Name;First Name;Expiration Date;PIN" 2>"$root/err") ||
    fail "quoted import"
[ "$(tr -d '\r' <"$errors")" = '"Smith, Jr.",John,2027-02-31,abc,Expiration Date is not a valid date' ] ||
    fail "quoted record's error file"
printf '"Smith, Jr.",John,2027-02-28,1357\n' >"$root/quoted.txt"
t import "$root/quoted.txt" --layout-line "q;44;1;0;0;0;Last Name;First Name;Expiration Date;PIN" \
    >/dev/null 2>&1 || fail "corrected quoted import"
t person list --by name | grep -q "Smith, Jr., John" || fail "quoted name kept whole"
if t import "$root/one.txt" --layout-line "Odd;44;999;0;0;0;Last Name" 2>"$root/err"; then
    fail "function 999 imported"
fi
grep -q "The layout Odd asks for credentials of function 999, but there is no such function" \
    "$root/err" || fail "function message"
echo ok
