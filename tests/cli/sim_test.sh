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
echo ok
