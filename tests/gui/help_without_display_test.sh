#!/usr/bin/env bash
# --help and --version answer on the terminal with no display at all. $1 is tessera-gui.
set -euo pipefail
gui=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$gui" --help >"$out/help" 2>"$out/err" || fail "--help exit status $?: $(cat "$out/err")"
grep -q -- '--root <DIR>' "$out/help" || fail "--help does not name --root"
grep -q -- '--version' "$out/help" || fail "--help does not name --version"
"$gui" -h >"$out/h" || fail "-h exit status $?"
cmp -s "$out/help" "$out/h" || fail "-h differs from --help"

"$gui" --version >"$out/version" || fail "--version exit status $?"
grep -qx 'Corvane Tessera [0-9][0-9.]*.*' "$out/version" || fail "version: $(cat "$out/version")"

echo ok
