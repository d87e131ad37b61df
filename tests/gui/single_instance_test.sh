#!/usr/bin/env bash
# Two desktop programs on one root: the second asks the first to show itself and ends at once
# without a window; the first goes on. $1 is tessera-gui.
set -euo pipefail
gui=$1
root=$(mktemp -d)
export QT_QPA_PLATFORM=offscreen
# The copies meet in the user's runtime folder, never in a place another account can reach.
export XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$gui" --root "$root" >"$root/first.log" 2>&1 &
first=$!
for _ in $(seq 100); do [ -e "$root/tessera-gui.lock" ] && break; sleep 0.05; done
[ -e "$root/tessera-gui.lock" ] || fail "the first copy holds no lock"
sleep 0.5
socket=$(find "$XDG_RUNTIME_DIR" -type s -name 'corvane-tessera-*')
[ -n "$socket" ] || fail "no socket in the runtime folder"
[ "$(stat -c %a "$socket")" = 700 ] || [ "$(stat -c %a "$socket")" = 600 ] ||
    fail "socket mode $(stat -c %a "$socket")"

start=$(date +%s%N)
timeout 10 "$gui" --root "$root" >"$root/second.log" 2>&1 || fail "second copy: status $?"
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed" -lt 3000 ] || fail "second copy took ${elapsed} ms"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
echo ok
