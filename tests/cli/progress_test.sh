#!/usr/bin/env bash
# Long work shows one progress line rewritten in place on a terminal (a pseudo-terminal here),
# and nothing of it when the output is not a terminal. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site Office
for i in $(seq 1 3000); do echo "Last$i,First$i"; done >"$root/people.txt"
layout="People;44;1;0;0;0;Last Name;First Name"

t import "$root/people.txt" --layout-line "$layout" >"$root/out" 2>"$root/err"
if grep -q "Record" "$root/out" "$root/err"; then fail "progress written to a file"; fi

# On a terminal: carriage returns, a percentage, and a cleared line at the end.
script -qec "$(printf '%q ' "$tessera" --root "$root" --operator manager import \
    "$root/people.txt" --layout-line "$layout")" /dev/null </dev/null >"$root/tty" || true
grep -q $'\rRecord [0-9]*  [0-9]*%' "$root/tty" || fail "no progress line: $(head -c 300 "$root/tty")"
[ "$(grep -c "Record" "$root/tty")" -le 2 ] || fail "progress not rewritten in place"
grep -q $'\r\033\\[K' "$root/tty" || fail "the progress line is not cleared"
[ "$(t person list --no-header | wc -l)" = 6000 ] || fail "imports"
echo "progress test passed"
