#!/usr/bin/env bash
# The terminal simulator as a program: wrong usage is status 2; started on a free port it says
# where it listens, writes its terminals' state and ends with 0 on SIGTERM.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_root

for args in "--units 255" "--answer-from 0" "--fail nothing" "--drop-answer nothing" "--event 2:1" "--tcp nowhere" "--bogus"; do
    status=0
    # shellcheck disable=SC2086  # the option and its value are two words
    "$sim" terminal $args >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "$args: status $status"
done

"$sim" terminal --tcp 127.0.0.1:0 --units 2,5 --state "$root/state" >"$root/out" 2>"$root/err" &
pid=$!
for _ in $(seq 100); do
    grep -q "listening on" "$root/out" && break
    sleep 0.1
done
grep -qE '^listening on 127\.0\.0\.1:[1-9][0-9]*$' "$root/out" || fail "tcp: $(cat "$root/out" "$root/err")"
kill -TERM "$pid"
wait "$pid" || fail "exit status $?"
grep -qx "terminal 5" "$root/state" || fail "state: $(cat "$root/state")"
echo ok
