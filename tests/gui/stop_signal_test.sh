#!/usr/bin/env bash
# A desktop program asked to stop while a question waits ends at once with 128 + the signal,
# instead of spinning on with the question open. $1 is tessera-gui.
set -euo pipefail
gui=$1
root=$(mktemp -d)
export QT_QPA_PLATFORM=offscreen
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A root without an account store: the program waits on its message.
"$gui" --root "$root" >"$root/log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended before the signal"
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 5 s after SIGTERM"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 143 ] || fail "exit status $status"
echo ok
