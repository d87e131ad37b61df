#!/usr/bin/env bash
# tessera reader check and credential add --read of a card, end to end. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Main Office"

refused "no desk card reader is set (setting DeskCardReader is none)" reader check

# The installation wrote the shipped configuration; the simulated reader takes it.
[ "$(wc -l <"$root/Default.hwg")" -eq 42 ] || fail "Default.hwg has 42 lines"
t settings set DeskCardReader simulated
out=$(t reader check)
grep -qx "modMain.CheckCnct_USB: pcProx Detected" <<<"$out" || fail "pcProx logged"
grep -qx "Start_pcProxUSB: WriteConfig"$'\r' <<<"$out" || fail "diagnostics"
grep -qx "IDDispParms.FACIDDelim=58" <<<"$out" || fail "the reader holds the file"
grep -q "pcProx USBConnect = 1" "$root"/LogFiles/* || fail "logged to the log file"

# The simulated reader holds a 26-bit card of facility code 123 and hot stamp 4567.
person=$(t person add --last Lang --first Eva)
typed=$(t card encode --format 26 --facility-code 123 --hot-stamp 4567)
id=$(t credential add --person "$person" --type card --format 26 --read 2>/dev/null)
t credential list --person "$person" | grep -q "^$id	.*	$typed	" || fail "simulated card: $typed"

# A bad value names the file and its line and leaves the reader unconfigured.
sed -i '5s/.*/"q"/' "$root/Default.hwg"
refused "the desk card reader is left unconfigured" reader check
grep -qF "$root/Default.hwg: line 5 is not a 16-bit number: \"q\"" "$root/err" || fail "line named"

# A keyboard-wedge reader types facility code, ':', card number and Enter.
t settings set DeskCardReader wedge
t reader check | grep -q "keyboard-wedge reader" || fail "wedge check"
person=$(t person add --last Lang --first Ida)
typed=$(t card encode --format 26 --facility-code 12 --hot-stamp 345)
id=$(echo "12:345" | "$tessera" --root "$root" credential add --person "$person" --type card \
    --format 26 --read 2>"$root/err")
grep -qx "Read Mag/Prox (8 sec)" "$root/err" || fail "wait shown"
t credential list --person "$person" | grep -q "^$id	.*	$typed	" || fail "read card: $typed"

echo "x" | "$tessera" --root "$root" credential add --person "$person" --type card --format 26 \
    --read >/dev/null 2>"$root/err" && fail "bad line accepted"
grep -q "Read Failed" "$root/err" || fail "Read Failed: $(cat "$root/err")"
