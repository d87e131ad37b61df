#!/usr/bin/env bash
# A disk that fills up (a file size limit) while a command stores the facility: the stored
# facility stays byte for byte what it was, and the command fails with its reason.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Full Site"
for i in $(seq 30); do t person add --last "Person$i" --first "Filler" >/dev/null; done
stored="$root/Facilities/Full Site.lld"
before=$(md5sum <"$stored")
size_kb=$(( $(stat -c %s "$stored") / 1024 ))

failed=0
for limit in 4 $((size_kb / 2)) $((size_kb + 1)); do
    status=0
    (ulimit -f "$limit"; t person add --last Late --first Comer) >/dev/null 2>"$root/err" || status=$?
    if [ "$status" != 0 ]; then
        failed=$((failed + 1))
        grep -q "(.*)" "$root/err" || fail "limit $limit: no reason given: $(cat "$root/err")"
        [ "$(md5sum <"$stored")" = "$before" ] || fail "limit $limit: the stored facility changed"
        # What the command wrote meanwhile is recovered by the next open, or is not there at all.
        t facility info >/dev/null 2>&1 || true
        before=$(md5sum <"$stored")
    fi
done
[ "$failed" -ge 2 ] || fail "the small limits did not fail"
echo ok
