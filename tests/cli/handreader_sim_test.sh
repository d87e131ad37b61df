#!/usr/bin/env bash
# The hand reader simulator as a program: wrong usage is status 2; started on a free port or a
# pseudo-terminal it says where it listens, writes the readers' state (with a hand enrolled
# up front) and ends with 0 on SIGTERM.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_root

for args in "--units 255" "--banks 0" "--user 12:ABC" "--fail nothing" "--tcp nowhere" "--bogus"; do
    status=0
    # shellcheck disable=SC2086  # the option and its value are two words
    "$sim" handreader $args >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "$args: status $status"
done

# Starts the simulator with the arguments given and waits (10 s at most) for its first line.
start() {
    "$sim" handreader "$@" --units 3,7 --user 42:00112233445566778F --state "$root/state" \
        >"$root/out" 2>"$root/err" &
    pid=$!
    for _ in $(seq 100); do
        grep -q "listening on" "$root/out" && return
        sleep 0.1
    done
    kill "$pid"
    fail "no listening line: $(cat "$root/err")"
}

stop() {
    kill -TERM "$pid"
    wait "$pid" || fail "$*: exit status $?"
}

start --tcp 127.0.0.1:0
grep -qE '^listening on 127\.0\.0\.1:[1-9][0-9]*$' "$root/out" || fail "tcp: $(cat "$root/out")"
stop tcp
grep -qx "reader 7" "$root/state" || fail "state: $(cat "$root/state")"
[ "$(grep -c '^user 42 00112233445566778F 0 0 0$' "$root/state")" = 2 ] || fail "users"

# Refusing enrolment and deletion are faults it knows.
start --pty --fail enrol
pty=$(sed -n 's/^listening on //p' "$root/out")
[ -c "$pty" ] || fail "no terminal at $pty"
stop pty
start --tcp 127.0.0.1:0 --fail delete
stop "fail delete"
echo ok
