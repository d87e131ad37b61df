#!/usr/bin/env bash
# Desk reads with the simulators: tessera-sim keyreader's usage and state; the lock simulator
# as transfer tool playing the QUIP programmer for "/e" (drive away, back later with the
# answer, stale on request); `credential add --read` of an iButton through it.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_site "Main Office"

for args in "--key 12" "--key 010000000000DB0G" "--after -1" "--after x" "--units 0" \
    "--tcp nowhere" "--bogus"; do
    status=0
    # shellcheck disable=SC2086  # the option and its value are two words
    "$sim" keyreader $args >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "keyreader $args: status $status"
done

"$sim" keyreader --tcp 127.0.0.1:0 --key 010000000000DB01 --after 2 --state "$root/state" \
    >"$root/out" 2>"$root/err" &
pid=$!
for _ in $(seq 100); do
    grep -q "listening on" "$root/out" && break
    sleep 0.1
done
grep -qE '^listening on 127\.0\.0\.1:[1-9][0-9]*$' "$root/out" || fail "tcp: $(cat "$root/out" "$root/err")"
kill -TERM "$pid"
wait "$pid" || fail "keyreader exit status $?"
[ "$(cat "$root/state")" = $'polls 0\nkey 010000000000DB01' ] || fail "state: $(cat "$root/state")"

# Waits for the folder to come back from the programmer.
returned() {
    for _ in $(seq 100); do
        [ -d "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 never came back"
}

drive=$root/QUIP
status=0
"$sim" lock /e >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "/e without a drive: status $status"
for play in "fresh:00000123" "--stale:00000124"; do
    mkdir "$drive"
    printf 00000123 >"$drive/get12345.btn"
    extra=${play%%:*}
    [ "$extra" = fresh ] && extra=
    # shellcheck disable=SC2086  # no option or one
    "$sim" /w "/sp$drive" /e --ibutton 0123456789ABCDEF --ibutton-delay 1500 $extra >/dev/null
    [ ! -e "$drive" ] || fail "$play: the drive is still there"
    returned "$drive"
    [ "$(cat "$drive/put12377.btn")" = "${play#*:}0123456789ABCDEF" ] \
        || fail "$play: answer $(cat "$drive/put12377.btn")"
    rm -r "$drive"
done

# The dialog's Read from the command line: the simulator's sample iButton.
mkdir "$drive"
t settings set TransferTool "$sim" 2>/dev/null
t settings set ProgrammerPath "$drive" 2>/dev/null
person=$(t person add --last Doe --first Jane)
t credential add --person "$person" --type ibutton --read >"$root/out" 2>"$root/err" \
    || fail "read: $(cat "$root/out" "$root/err")"
grep -q "iButton Successfully read" "$root/out" "$root/err" || fail "no success message"
t credential list --person "$person" | grep -q $'\tiButton\tNormal\t0A00000000000101\t' \
    || fail "iButton not stored: $(t credential list --person "$person")"
[ -z "$(ls "$drive")" ] || fail "files left on the drive: $(ls "$drive")"
refused "is not read at the desk" credential add --person "$person" --type pin --read
echo ok
