#!/usr/bin/env bash
# Rights by group and for several doors: each right under the rules of one grant, the refused
# ones listed and left out, time zones for all, all taken back when a time zone is refused.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site Office
t() { "$tessera" --root "$root" --no "$@" </dev/null; }  # questions answered No
t person add --first Ann --last Lee --group Sales >/dev/null
t person add --first Bo --last Kim --group Sales >/dev/null
t person add --first Cy --last Ode --group Ops >/dev/null
for person in 1 2 3; do t credential add --person "$person" --type pin --value "4${person}713" >/dev/null; done
t door add --name Lobby --type RL-410 >/dev/null 2>&1 || t door add --name Lobby --type 1 >/dev/null
t door add --name Store --type 1 >/dev/null
t door add --name Gate --type "Palmgate II" >/dev/null   # takes hand templates only
rights() { t rights list --door "$1" --no-header | cut -f3 | sort | tr '\n' ' '; }

out=$(t grant --group Sales --doors 1,2 --time-zones 1,2 2>"$root/err") || fail "group grant: $(cat "$root/err")"
[[ "$out" == "Granted group Sales access to doors 1,2 (4 of 4 rights); "*" need programming now" ]] ||
    fail "told: $out"
[ "$(rights 1)" = "1 2 " ] && [ "$(rights 2)" = "1 2 " ] || fail "rights: $(rights 1) / $(rights 2)"
zones() { t rights list --door "$1" --no-header | cut -f5 | sort -u; }
[ "$(zones 2)" = "24Hr X 7 Days (Default), Undefined" ] || fail "time zones: $(zones 2)"

# A time zone the lock refuses takes the whole grant back.
if t grant --group Sales --doors 1,2 --time-zones 1,2,3,4,5,6,7,8 2>"$root/err"; then
    fail "refused time zones granted"
fi
grep -q "At most 7 time zones can be set on one right of this door." "$root/err" || fail "$(cat "$root/err")"
[ "$(zones 1)" = "24Hr X 7 Days (Default), Undefined" ] || fail "time zones changed: $(zones 1)"

# A door whose lock refuses PINs: those rights are listed and the others still given.
out=$(t grant --group Sales --doors 2,3 2>"$root/err") || fail "partly refused grant failed"
grep -q "^Access Rights Not Allowed: These access rights were not added:" "$root/err" ||
    fail "refusals not listed: $(cat "$root/err")"
grep -q "(2 of 4 rights, the others refused)" <<<"$out" || fail "told: $out"
[ -z "$(rights 3)" ] || fail "refused rights given"

# Nothing given at all fails.
if t grant --group Ops --door 3 2>/dev/null; then fail "a grant refused whole succeeded"; fi
[ -z "$(rights 3)" ] || fail "refused right given"

# Naming mistakes.
if t grant --group Nobody --door 1 2>"$root/err"; then fail "unknown group"; fi
grep -qx "No group named Nobody. Groups: Ops, Sales" "$root/err" || fail "$(cat "$root/err")"
if t grant --door 1 2>"$root/err"; then fail "no credential named"; fi
grep -q "credential or --group" "$root/err" || fail "$(cat "$root/err")"
echo "group grant test passed"
