#!/usr/bin/env bash
# The hand reader monitor from the command line: status, start (once only), stop; the events
# it takes from a simulated reader are stored once by the audit collection; a monitor killed
# outright leaves only whole lines behind.
# $1 is the tessera program; the simulator and the monitor are built beside it.
set -euo pipefail
tessera=$1
build=$(cd "$(dirname "$tessera")/.." && pwd)
sim=$build/sim/tessera-sim
monitor=$build/monitor/tessera-monitor
source "$(dirname "$0")/common.sh"
new_site "Main Office"

# Waits (10 s at most) for the command to succeed.
eventually() {
    for _ in $(seq 100); do
        "$@" && return
        sleep 0.1
    done
    fail "never: $*"
}

# Starts the simulator with the arguments given and sets $port.
start_sim() {
    "$sim" handreader --tcp 127.0.0.1:0 "$@" >"$root/sim.out" 2>"$root/sim.err" &
    sim_pid=$!
    eventually grep -q "listening on" "$root/sim.out"
    port=$(sed -n 's/^listening on 127\.0\.0\.1://p' "$root/sim.out")
}
cleanup() {
    kill "$sim_pid" 2>/dev/null || true
    t monitor stop >/dev/null 2>&1 || true
    rm -rf "$root"
}

start_sim --units 1 --event 1:1:42,1:3:0,1:52:1234567890
trap cleanup EXIT
t settings set HandReaderPort "$port" >/dev/null
door=$(t door add --name "Hand" --type 3 --ip 127.0.0.1 --reader-address 1)

[ "$(t monitor status)" = "Monitor Stopped" ] || fail "status before start"
t audits mask --keep 1,52 >/dev/null
[ "$(t monitor start)" = "Monitor Running" ] || fail "start"
[ "$(t monitor status)" = "Monitor Running" ] || fail "status after start"
[ "$(t monitor start 2>"$root/err")" = "Monitor Running" ] || fail "second start"
grep -q "already running" "$root/err" || fail "second start said: $(cat "$root/err")"
[ "$(pgrep -c -f -- "--doors $root/Export/")" = 1 ] || fail "more than one monitor"

events=$(echo "$root"/Export/Monitor-*.pid)
events=${events%.pid}.evt
eventually [ "$(grep -c . "$events" 2>/dev/null)" = 2 ]
t audits collect >"$root/out"
grep -q "^Monitor-.*\.evt: 2 stored, 0 duplicates skipped" "$root/out" || fail "collect: $(cat "$root/out")"
t audits list --door "$door" >"$root/out"
[ "$(grep -cE "User Enrolled|Bad System Code" "$root/out")" = 2 ] || fail "list: $(cat "$root/out")"

[ "$(t monitor stop)" = "Monitor Stopped" ] || fail "stop"
[ "$(t monitor status)" = "Monitor Stopped" ] || fail "status after stop"
[ ! -e "${events%.evt}.pid" ] || fail "pid file left"
kill "$sim_pid"
wait "$sim_pid" || true

# Wrong usage is status 2; a door list that cannot be read or holds no usable line says "stop".
status=0
"$monitor" --doors "$root/doors" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "usage: status $status"
printf 'not a door\r\n' >"$root/doors"
for list in "$root/doors" "$root/missing"; do
    status=0
    out=$("$monitor" --doors "$list" --events "$root/e" --mask 01 --once) || status=$?
    [ "$status" = 1 ] && [ "$out" = stop ] || fail "$list: status $status, said $out"
done

# Killed outright while it writes: every line in the file is whole.
many=$(for i in $(seq 300); do printf '1:1:%d,' "$i"; done)
start_sim --units 1 --event "${many%,}"
printf '0\t127.0.0.1\t%s\t1\r\n' "$port" >"$root/doors"
"$monitor" --doors "$root/doors" --events "$root/killed.evt" --mask 01 --interval-ms 50 \
    >/dev/null &
eventually [ -s "$root/killed.evt" ]
kill -KILL $!
wait $! 2>/dev/null || true
lines=$(grep -c . "$root/killed.evt")
whole=$(grep -cP '^0\t127\.0\.0\.1\t[0-9]+\t1\t\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t1\t[0-9]+\r$' "$root/killed.evt")
[ "$lines" = "$whole" ] || fail "$((lines - whole)) broken lines of $lines"
[ "$(tail -c 2 "$root/killed.evt" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "cut short"
echo ok
