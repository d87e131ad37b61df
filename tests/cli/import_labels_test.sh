#!/usr/bin/env bash
# Import layouts typed on the command line: the labels the facility offers, the refusal of an
# unknown label (nothing imported), and the help's example imported as shown.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site Office

labels=$(t import labels --no-header)
[ "$(head -3 <<<"$labels" | tr '\n' ',')" = "First Name,Last Name,PIN," ] || fail "labels: $labels"
grep -qx '\*Ignore\*' <<<"$labels" || fail "no *Ignore*"
t facility settings set UsePIN False >/dev/null
t import labels --no-header | grep -qx PIN && fail "PIN offered while PINs are not in use"
t facility settings set UsePIN True >/dev/null

printf 'Last,First,Group,PIN\nLee,Ann,Sales,47113\nKim,Bo,Ops,58224\n' >"$root/staff.txt"
if t import "$root/staff.txt" --layout-line "Staff;44;1;1;0;0;Last;First;Group;PIN" 2>"$root/err"
then fail "unknown labels imported"; fi
grep -q '^Unknown column labels: "Last", "First". Known labels: First Name, Last Name, PIN' \
    "$root/err" || fail "refusal: $(cat "$root/err")"
[ "$(t person list --no-header | wc -l)" = 0 ] || fail "people imported by a refused layout"
if t import save-layout "Staff;44;1;1;0;0;Last;First" 2>/dev/null; then fail "saved"; fi

# The help's example, as written there.
example=$("$tessera" import --help | sed -n 's/^  tessera import staff.txt --layout-line "\(.*\)"$/\1/p')
[ -n "$example" ] || fail "no example in the help"
t import "$root/staff.txt" --layout-line "$example" >/dev/null 2>&1 || fail "example import"
t person list --no-header | grep -q "Kim, Bo" || fail "example person: $(t person list)"
t credential list --type pin --no-header | grep -q 58224 || fail "example PIN"
echo "import labels test passed"
