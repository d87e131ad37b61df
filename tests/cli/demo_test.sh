#!/usr/bin/env bash
# The demo end to end into a fresh root, twice. $1 is the tessera program.
set -euo pipefail
tessera=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tessera" --root "$root" demo >"$root/out" 2>"$root/err" </dev/null || { cat "$root/err"; fail "demo"; }
grep -q "60 people" "$root/out" || fail "summary"
grep -q "doors programmed on line: 2" "$root/out" || fail "the gate and the turnstile programmed on line"
grep -Eq "audits collected from the locks and resolved to names: [1-9]" "$root/out" || fail "audits collected"
grep -q "1 record(s) refused, see $root/" "$root/out" || fail "import error file"
for door in D01 D02 D03 D04 D05 D06 D07 D08 D09 D10 E11; do
    [ -f "$root/Export/00100100.$door" ] || fail "program file $door"
done
[ ! -f "$root/Export/00100100.D12" ] || fail "a mechanical lock has no program file"
grep -q "^1;1;11;F001-G001-P0011;Davi Darada;~;Controller;00100100.E11;" "$root/Export/Capindex.ndx" || fail "index"
grep -q "F001-G001-P0001=" "$root/Export/Ferry.log" || fail "locks programmed"
for report in "User Detail" "Door Detail" "Access by Door"; do
    [ -f "$root/Reports/$report.htm" ] || fail "report $report"
done
[ -f "$root/Davi Darada.lld" ] && [ -f "$root/Facilities/Davi Darada.lld" ] || fail "stored facility and backup"
[ ! -f "$root/Davi Darada.mdb" ] || fail "working copy left behind"

TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager audits list --door 1 </dev/null \
    | grep -q $'\t.*, ' || fail "audits resolved to names"
# The hand reader controller's event comes back under the hand template's owner.
TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager audits list --door 11 </dev/null \
    | grep -q "Curie, Marie" || fail "Palmgate event resolved"
# The gate's hand reader is programmed on line and monitored: its events reach the audits.
TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager audits list --door 13 </dev/null \
    | grep -q "Curie, Marie" || fail "monitored event resolved"
TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager audits list --door 14 </dev/null \
    | grep -q "Request To Exit" || fail "monitored terminal event"
"$tessera" --root "$root" demo >"$root/out2" 2>/dev/null </dev/null || fail "second run"
TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager facility info </dev/null | grep -qx "Quantity of Users: 66" \
    || fail "sign in after the demo"

# Rules that reach the locks, on the demo facility.
run() { TESSERA_PASSWORD=Demo2026 "$tessera" --root "$root" --operator manager --yes "$@" </dev/null; }
# Deadbolts and QM locks have six-button keypads: 1529 presses the same buttons as PIN 2610.
run credential add --person 1 --type pin --value 1529 >/dev/null 2>"$root/err" && fail "keypad twin PIN accepted"
grep -q "PIN conflicts with an existing PIN" "$root/err" || fail "keypad twin message"
# Door 4 is a deadbolt, which takes no PINs; credential 1 is a PIN.
run grant --credential 1 --door 4 2>"$root/err" && fail "PIN granted on a deadbolt"
grep -q "Door BackDoor does not accept PIN credentials" "$root/err" || fail "deadbolt refusal"
run grant --credential 99999 --door 1 2>"$root/err" && fail "missing credential granted"
grep -q "No person holds credential number 99999" "$root/err" || fail "missing credential message"
run rights list --no-header --credential 99999 | grep -q . && fail "right of a missing credential stored"
[ "$(run door pending | head -1)" = 0 ] || fail "doors programmed after the demo"
run timezone clear 2 2>/dev/null
[ "$(run door pending | head -1)" != 0 ] || fail "cleared time zone marks no door"
# The purge at the open (--purge-audits; --yes does not answer it) writes under the facility's own folder.
run settings set Auditqty 10 >/dev/null
run --purge-audits facility info >/dev/null 2>&1
ls "$root/OldAudits/Davi Darada/"*.txt >/dev/null 2>&1 || fail "purge folder"
echo ok
