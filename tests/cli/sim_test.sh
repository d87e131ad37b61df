#!/usr/bin/env bash
# The lock simulator's command line: a number option given anything but a whole number is wrong
# usage (status 2, the option named on stderr), not a crash.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_root

for args in "--time soon" "--audits 1x" "--resolved 99999999999" "--tarnex G1:KEY"; do
    status=0
    # shellcheck disable=SC2086  # the option and its value are two words
    "$sim" lock --export "$root" $args >/dev/null 2>"$root/err" || status=$?
    [ "$status" = 2 ] || fail "$args: status $status"
    grep -qF -- "${args%% *} needs a whole number" "$root/err" || fail "$args: $(cat "$root/err")"
done
# An index that names a file outside the folder is refused with its line, never followed.
printf '0;;;6D;DIRO Version 4.0;CAP Index File;@TS:02:07:00 PM, 03/05/26;;F\r\n1;1;7;F001-G001-P0007;Site;~;Door;../../etc/passwd;F;00000000;0;\r\n' \
    >"$root/Capindex.ndx"
"$sim" lock --export "$root" >/dev/null 2>"$root/err" && fail "an index leading outside accepted"
grep -qF "Capindex.ndx:2: not a door file name: ../../etc/passwd" "$root/err" || fail "index path: $(cat "$root/err")"
echo ok
