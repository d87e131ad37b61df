#!/usr/bin/env bash
# tessera card formats/encode/decode and ibutton check, end to end. $1 is the tessera program.
set -euo pipefail
tessera=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs the program, keeping stdout, stderr and the exit code.
run() {
    set +e
    "$tessera" "$@" </dev/null >"$work/out" 2>"$work/err"
    rc=$?
    set -e
}

run card formats
[ "$rc" -eq 0 ] || fail "formats exit $rc"
[ "$(wc -l <"$work/out")" -eq 15 ] || fail "formats count"
[ "$(head -2 "$work/out")" = $'Index\tFormat\tName\n0\t26\t26-bit' ] || fail "formats header and first line"
grep -qx $'13\t75PIV\t75-bit PIV' "$work/out" || fail "formats last line"

run card encode --format 26 --facility-code 0 --hot-stamp 0
[ "$rc" -eq 0 ] && [ "$(cat "$work/out")" = "0000000400000001" ] || fail "encode 26"

run card encode --format 37 --facility-code 1 --hot-stamp 524288
[ "$rc" -ne 0 ] || fail "encode out of range succeeded"
[ ! -s "$work/out" ] || fail "encode out of range printed card data"
grep -qx "Hotstamp 524288 is too large. 524287 is max." "$work/err" || fail "range message"

run card encode --format 75PIV --agency 1 --system 0 --credential 0
[ "$rc" -eq 0 ] && [ "$(cat "$work/out")" = "0000200000000000" ] || fail "encode 75PIV"

run card encode --format 75PIV --agency 16384 --system 0 --credential 0
[ "$rc" -ne 0 ] || fail "75PIV out of range succeeded"
grep -qx "Agency Code 16384 is too large. 16383 is max." "$work/err" || fail "75PIV message"

run card encode --format 48X --facility-code 1 --hot-stamp 1
[ "$rc" -ne 0 ] && grep -q "48X has no encoder" "$work/err" || fail "format without encoder"

run card decode --format 34 --reader-data 340111111111111000000000000000000100
[ "$rc" -eq 0 ] || fail "decode exit $rc"
grep -qx "facility-code=4095 hot-stamp=2 card-data=0000277770000004" "$work/out" || fail "decode 34"

run card decode --format 34 --reader-data 2600000000000000000000000001
[ "$rc" -ne 0 ] || fail "mismatch succeeded"
grep -q "Does Not Match Data Read From Card \[26 bits\]" "$work/err" || fail "mismatch message"

run ibutton check A200000001B81C02
[ "$rc" -eq 0 ] && [ "$(cat "$work/out")" = "valid" ] || fail "valid iButton"

run ibutton check A300000001B81C02
[ "$rc" -ne 0 ] || fail "corrupted iButton accepted"
grep -q "iButton number is not valid" "$work/err" || fail "iButton message"
echo "ok"
