#!/usr/bin/env bash
# Reports end to end: the catalogue, a report written from facility rows, saved pages. $1 is
# the tessera program.
set -euo pipefail
tessera=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$tessera" --root "$root" --operator manager "$@" </dev/null; }

"$tessera" --root "$root" install >/dev/null
export TESSERA_PASSWORD=583920
TESSERA_NEW_PASSWORD=Xk29a t operator password 2>/dev/null || fail "password change"
export TESSERA_PASSWORD=Xk29a
TESSERA_NEW_PASSWORD=clerk1 t operator add Clerk --operator || fail "add operator"
t facility create "Main Office" >/dev/null || fail "create"

t report list | grep -qx $'3\tAudits By Door/User' || fail "list"
# A number outside the catalogue is a usage error, not a report.
t report 99 >/dev/null 2>"$root/err" && fail "report 99 succeeded"
grep -q "No report 99" "$root/err" || fail "unknown report message"

# An empty facility has no doors.
if t report 1 >"$root/out" 2>"$root/err"; then fail "empty report succeeded"; fi
grep -q "No information found for report" "$root/err" || fail "no information message"
[ ! -s "$root/out" ] || fail "a path printed for an empty report"

# Rows go in through a working copy, which the next open recovers.
t db create "Main Office" >/dev/null
sqlite3 "$root/Main Office.mdb" "
    INSERT INTO Door (DoorNumber, DoorName, Type) VALUES (1, 'Lobby', 1);
    INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate)
        VALUES (1, '1', '<b>Smith</b>~Granted', 46086.375);"
page=$(TESSERA_PASSWORD=clerk1 "$tessera" --root "$root" --operator Clerk --yes report "audits by date" </dev/null 2>/dev/null) \
    || fail "operator report"
[ "$page" = "$root/Reports/AuditsDate.htm" ] || fail "printed path: $page"
grep -q "Total Records : 1" "$page" || fail "page content"
grep -q "&lt;b&gt;Smith&lt;/b&gt;" "$page" || fail "name not escaped"
grep -q "3/5/2026 9:00:00 AM" "$page" || fail "audit date"
[ -f "$root/Reports/tablesort.js" ] || fail "support script"

# The recovered rows were stored again with the facility.
t report 1 | grep -qx "$root/Reports/Door Detail.htm" || fail "door report"
t report saved >"$root/saved"
grep -q "^$root/Reports/AuditsDate.htm	Audits By Date	" "$root/saved" || fail "saved list"
grep -q "^$root/Reports/Door Detail.htm	Door Detail	1$" "$root/saved" || fail "saved list door"

# --open hands the page to xdg-open as one argument; without one the pages stay saved.
mkdir "$root/bin"
printf '#!/bin/sh\nprintf "%%s|" "$@" >"%s/opened"\n' "$root" >"$root/bin/xdg-open"
chmod +x "$root/bin/xdg-open"
PATH="$root/bin:$PATH" t report "door detail" --open >/dev/null || fail "open"
[ "$(cat "$root/opened")" = "$root/Reports/Door Detail.htm|" ] || fail "xdg-open arguments"
PATH=/nonexistent t report 1 --open >/dev/null 2>"$root/err" || fail "report without a browser"
grep -q "No default browser found, unable to display report." "$root/err" || fail "no browser message"

if t report "No Such Report" 2>/dev/null; then fail "unknown report accepted"; fi
echo ok
