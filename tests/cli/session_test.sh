#!/usr/bin/env bash
# Command sessions: however a command ends, the facility is stored and no plain working copy
# is left; two programs on one facility wait for each other or are refused, never lose rows;
# the global options and exit statuses are as documented.
# $1 is the tessera program; the simulator is built beside it.
set -euo pipefail
tessera=$1
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
source "$(dirname "$0")/common.sh"
new_site Alpha
working="$root/Alpha.mdb"
no_working_copy() { [ ! -e "$working" ] || fail "working copy left after $1"; }
# A left working copy is recovered by the next command; any other question would stop it.
opens_cleanly() { t person list >/dev/null 2>"$root/err" || fail "next open after $1: $(cat "$root/err")"; }

# An unanswered question ends the command with status 3, the facility stored.
person=$(t person add --last Hopper --first Grace)
t credential add --person "$person" --type pin --value 4821 >/dev/null
status=0
t person delete "$person" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "unanswered question exits 3, not $status"
no_working_copy "an unanswered question"
opens_cleanly "an unanswered question"
t person list | grep -q Hopper || fail "person kept after an unanswered question"

# A stop signal mid-import ends it with 128 + the signal; what was stored stays, and nothing
# is left in the clear.
t settings set LockWaitSeconds 30 2>/dev/null
# Long enough (seconds) that the signal always lands before the import ends.
awk 'BEGIN { print "First,Last"; for (i = 0; i < 200000; i++) printf "Ann,Signal%06d\n", i }' >"$root/many.txt"
"$tessera" --root "$root" import "$root/many.txt" --layout-line "x;44;1;1;0;0;First Name;Last Name" \
    </dev/null >/dev/null 2>"$root/err" &
importer=$!
for _ in $(seq 200); do [ -e "$working" ] && break; sleep 0.05; done
sleep 0.3
kill -TERM "$importer"
status=0
wait "$importer" || status=$?
[ "$status" = 143 ] || fail "SIGTERM exits 143, not $status: $(cat "$root/err")"
no_working_copy "SIGTERM"
opens_cleanly "SIGTERM"

# Another program holding the facility: wait, then refusal naming it; its files untouched.
t settings set LockWaitSeconds 1 2>/dev/null
flock "$root/Alpha.mdb.lock" -c "touch '$root/held'; sleep 4" &
holder=$!
for _ in $(seq 200); do [ -e "$root/held" ] && break; sleep 0.05; done
refused 'The facility "Alpha" is in use by another program. Try again when it has finished.' person list
no_working_copy "a refused open"
wait "$holder"
opens_cleanly "the other program ended"

# Three person adds at once: each one waits its turn, every row stored once.
t settings set LockWaitSeconds 60 2>/dev/null
for name in One Two Three; do t person add --last "Parallel$name" --first X >/dev/null & done
wait
[ "$(t person list | grep -c Parallel)" = 3 ] || fail "three parallel adds: $(t person list)"

# Two imports at once.
for part in A B; do
    awk -v p="$part" 'BEGIN { print "First,Last"; for (i = 0; i < 1500; i++) printf "Imp,%s%04d\n", p, i }' \
        >"$root/import$part.txt"
done
for part in A B; do
    t import "$root/import$part.txt" --layout-line "x;44;1;1;0;0;First Name;Last Name" \
        >/dev/null 2>&1 &
done
wait
for part in A B; do
    [ "$(t person list | grep -c "	$part[0-9]*, Imp")" = 1500 ] || fail "import $part stored once"
done

# Two audit collections at once: every event stored exactly once.
t settings set TransferTool "$sim" 2>/dev/null
t settings set usewarnings False 2>/dev/null
door=$(t door add --name Lobby --type 1 --credentials pin)
t grant --credential "$(t credential list --no-header | head -1 | cut -f1)" --door "$door" >/dev/null
t generate --no-transfer >/dev/null 2>&1 || fail "generate"
"$sim" lock --export "$root/Export" --audits 3000 --time 1780000000 >/dev/null
t audits collect >/dev/null 2>&1 &
t audits collect >/dev/null 2>&1 &
wait
[ "$(t audits list --no-header --limit 100000 | wc -l)" = 3000 ] || fail "two collections stored each event once"

# --facility and --backup before any command; usage errors exit 2; help and version exit 0.
t facility create Beta >/dev/null
beta=$(t --facility Beta person add --last Beta --first Bea)
t --facility Beta person list | grep -q "Beta, Bea" || fail "--facility Beta"
t --facility Alpha person list | grep -q "Beta, Bea" && fail "Beta's person in Alpha"
t --facility Beta --backup person show "$beta" >/dev/null || fail "--backup"
[ -f "$root/Beta.lld" ] || fail "--backup copies the stored facility to the backup folder"
for usage in "--bogus person list" "person" "person show" "person add --last" "audits list --limit x"; do
    status=0
    t $usage >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "usage error '$usage' exits 2, not $status"
done
t --help >/dev/null || fail "--help exits 0"
t --version >/dev/null || fail "--version exits 0"
echo ok
