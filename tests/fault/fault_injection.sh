#!/usr/bin/env bash
# Kills the long commands (generation of 60 doors, collection of 100,020 audit events, import of
# 20,000 records, and a door added to the facility they made, which is mostly its close) with
# SIGKILL at moments spread over their run, answers the recovery question with Yes on one copy
# of what the kill left and with No on another, and checks that nothing was lost. Then runs each command with the disk filling up (a file size limit) at
# several sizes. Then kills an encryption key change and a facility rename the same way, and backs
# up onto a disk that fills up (a small tmpfs, when this user may mount one).
# Prints "N kills, 0 losses" per command; any loss fails the script.
# Usage: fault_injection.sh TESSERA [KILLS]   (KILLS per command, default 20; the simulator is
# built beside tessera)
set -euo pipefail
tessera=$(realpath "$1")
kills=${2:-20}
sim=$(cd "$(dirname "$tessera")/../sim" && pwd)/tessera-sim
work=$(mktemp -d)
# Kept when a check fails, for a look at the roots it left.
trap 'if [ $? = 0 ]; then rm -rf "$work"; else echo "roots kept in $work" >&2; fi' EXIT
export TESSERA_OPERATOR=manager

fail() { echo "FAIL: $*" >&2; exit 1; }
# tessera on the root $1, never waiting for input.
on() { local root=$1; shift; "$tessera" --root "$root" "$@" </dev/null; }

# --- The site: 400 people with PINs, 60 doors, every person on every door. -------------------
# Record lines "FirstN,LastN,PIN" for N from $2 to $3; eight-digit PINs of the odd digits only,
# so that no two share keypad buttons.
records() {
    seq "$2" "$3" | awk -v first="$1" '{
        n = $1; pin = ""
        for (k = 0; k < 8; k++) { pin = substr("13579", n % 5 + 1, 1) pin; n = int(n / 5) }
        printf "%s%d,Person%d,%s\n", first, $1, $1, pin }'
}

build_site() {
    local root=$work/site
    on "$root" install >/dev/null
    TESSERA_PASSWORD=583920 TESSERA_NEW_PASSWORD=Site2026 on "$root" operator password 2>/dev/null
    export TESSERA_PASSWORD=Site2026
    on "$root" facility create "Fault Site" >/dev/null
    on "$root" settings set TransferTool "$sim" 2>/dev/null
    on "$root" settings set usewarnings False 2>/dev/null
    records Staff 1 400 >"$work/staff.txt"
    on "$root" import "$work/staff.txt" --layout-line "s;44;1;0;0;0;First Name;Last Name;PIN" \
        >/dev/null 2>&1
    for door in $(seq 60); do on "$root" door add --name "Door $door" --type 1 >/dev/null; done
    on "$root" grant --credential 1 --door 1 >/dev/null
    on "$root" --yes rights copy --from-door 1 --to-doors "$(seq -s, 2 60)" >/dev/null 2>&1
    on "$root" --yes rights copy --from-credential 1 --to-credentials "$(seq -s, 2 400)" \
        >/dev/null 2>&1
    records New 1001 21000 >"$work/import.txt"
}

# A copy of a root that works on its own folders (the settings name them by full path).
copy_root() {
    cp -a "$1" "$2"
    sed -i "s#=$1#=$2#" "$2/Tesdat.ini"
}

# --- What must survive: the rows stored before the command. ----------------------------------
people() { on "$1" person list --no-header | sort; }
audit_count() { on "$1" audits list --no-header --limit 100000000 | wc -l; }
pin_count() { on "$1" credential list --no-header --type pin | wc -l; }

# Every person stored before is still there, and every person has the PIN they were saved with.
people_kept() {
    local root=$1 before=$2
    people "$root" >"$root.people"
    [ -z "$(comm -23 "$before" "$root.people")" ] || return 1
    [ "$(wc -l <"$root.people")" = "$(pin_count "$root")" ]
}

# The export folder holds one whole generation: the simulator accepts the index and its door
# files, and the trails it leaves are all resolved to names.
export_consistent() {
    local root=$1 export=$1/Export
    on "$root" --no audits collect >/dev/null 2>&1  # finishes a staged move
    if [ ! -e "$export/Capindex.ndx" ]; then
        ! ls "$export"/*.D[0-9]* >/dev/null 2>&1
        return
    fi
    "$sim" lock --export "$export" --audits 3 --time 1780000000 >/dev/null 2>&1 || return 1
    local doors out
    doors=$(grep -c '\.D[0-9]' "$export/Capindex.ndx" || true)
    out=$(on "$root" --no audits collect 2>&1) || return 1
    ! grep -q "no longer exists" <<<"$out" || return 1
    [ "$(audit_count "$root")" = "$((3 * doors))" ]
}

# Every audit event is stored once, after the next collection has read what was left.
audits_whole() {
    local root=$1 expected=$2
    on "$root" audits collect >/dev/null 2>&1 || return 1
    [ "$(audit_count "$root")" = "$expected" ] || return 1
    ! ls "$root"/Export/*.A[0-9]* >/dev/null 2>&1 || return 1
    [ -z "$(find "$root/Export" -path '*Collected*' -type f)" ]
}

# --- Running and killing. --------------------------------------------------------------------
# Runs the command on root $1 in its own process group (it may start the transfer tool).
start() { local root=$1; shift; setsid "$tessera" --root "$root" "$@" </dev/null >/dev/null 2>&1 & }

# Seconds a whole run takes; its root becomes the state after the command.
timed_run() {
    local root=$1; shift
    local begin end
    begin=$(date +%s.%N)
    on "$root" "$@" >/dev/null 2>&1 || fail "the whole run of $* failed"
    end=$(date +%s.%N)
    awk -v a="$begin" -v b="$end" 'BEGIN { print b - a }'
}

# kill_and_check NAME SNAPSHOT CHECK COMMAND...: kills copies of SNAPSHOT's run at $kills moments;
# CHECK ROOT is called after recovery with Yes and with No.
kill_and_check() {
    local name=$1 snapshot=$2 check=$3; shift 3
    copy_root "$snapshot" "$work/timing"
    local seconds
    seconds=$(timed_run "$work/timing" "$@")
    rm -rf "$work/timing"
    local i landed=0 losses=0
    for i in $(seq 0 $((kills - 1))); do
        local run=$work/run moment
        rm -rf "$run" "$run.yes" "$run.no"
        copy_root "$snapshot" "$run"
        # Over the first nine tenths: a run that ends sooner than the timed one is no kill.
        moment=$(awk -v s="$seconds" -v i="$i" -v n="$kills" 'BEGIN { printf "%.3f", 0.9 * s * (i + 0.5) / n }')
        start "$run" "$@"
        local pid=$!
        sleep "$moment"
        if kill -9 -- "-$pid" 2>/dev/null; then landed=$((landed + 1)); fi
        { wait "$pid"; } 2>/dev/null || true  # bash would report each kill
        copy_root "$run" "$run.yes"
        copy_root "$run" "$run.no"
        local answer
        for answer in yes no; do
            local recovery=--recover
            [ "$answer" = yes ] || recovery=--no-recover
            if ! on "$run.$answer" "$recovery" facility info >/dev/null 2>"$work/err" ||
                ! "$check" "$run.$answer"; then
                losses=$((losses + 1))
                echo "$name: loss after a kill at ${moment}s, recovered with $answer" >&2
                tail -n 3 "$work/err" >&2
                # What the kill left, for a look afterwards.
                [ -e "$work/lost-$name-$i" ] || copy_root "$run" "$work/lost-$name-$i"
            fi
        done
    done
    echo "$name: $landed kills, $losses losses"
    [ "$losses" = 0 ] || fail "$name lost data"
}

# fill_disk NAME SNAPSHOT CHECK COMMAND...: the command with file size limits from 16 KB to past
# the stored facility's size; each failure leaves the stored facility as it was and says why.
fill_disk() {
    local name=$1 snapshot=$2 check=$3; shift 3
    local stored=$snapshot/Facilities/Fault\ Site.lld size_kb limit failed=0
    size_kb=$(( $(stat -c %s "$stored") / 1024 ))
    for limit in 16 $((size_kb / 2)) $((size_kb + 64)); do
        local run=$work/full
        rm -rf "$run"
        copy_root "$snapshot" "$run"
        if ! (ulimit -f "$limit"; on "$run" "$@") >/dev/null 2>"$work/err"; then
            failed=$((failed + 1))
            grep -qiE "error|full|too large|cannot|unable" "$work/err" ||
                fail "$name, limit ${limit} KB: no reason: $(tail -n 3 "$work/err")"
            cmp -s "$stored" "$run/Facilities/Fault Site.lld" ||
                fail "$name, limit ${limit} KB: the stored facility changed"
        fi
        on "$run" --yes facility info >/dev/null 2>&1 || fail "$name, limit ${limit} KB: no longer opens"
        "$check" "$run" || fail "$name, limit ${limit} KB: data lost"
    done
    echo "$name: $failed of 3 file size limits refused, stored facility unchanged"
}

build_site
# Each command starts from the state the whole run of the one before left.
copy_root "$work/site" "$work/before-generate"
people "$work/site" >"$work/people.site"
generated() { people_kept "$1" "$work/people.site" && export_consistent "$1"; }
kill_and_check generation "$work/before-generate" generated generate
fill_disk generation "$work/before-generate" generated generate

on "$work/site" generate >/dev/null 2>&1
"$sim" lock --export "$work/site/Export" --audits 1667 --time 1780000000 >/dev/null
copy_root "$work/site" "$work/before-collect"
collected() { people_kept "$1" "$work/people.site" && audits_whole "$1" 100020; }
kill_and_check collection "$work/before-collect" collected audits collect
fill_disk collection "$work/before-collect" collected audits collect

on "$work/site" audits collect >/dev/null 2>&1
copy_root "$work/site" "$work/before-import"
imported() { people_kept "$1" "$work/people.site" && [ "$(audit_count "$1")" = 100020 ]; }
import=(import "$work/import.txt" --layout-line "n;44;1;0;0;0;First Name;Last Name;PIN")
kill_and_check import "$work/before-import" imported "${import[@]}"
fill_disk import "$work/before-import" imported "${import[@]}"

on "$work/site" "${import[@]}" >/dev/null 2>&1
copy_root "$work/site" "$work/before-close"
people "$work/site" >"$work/people.imported"
closed() { people_kept "$1" "$work/people.imported" && [ "$(audit_count "$1")" = 100020 ]; }
kill_and_check "facility close" "$work/before-close" closed door add --name "Door 61" --type 1
fill_disk "facility close" "$work/before-close" closed door add --name "Door 61" --type 1

# --- Work on the set of facilities: a key change over two facilities, and a rename. ----------
on "$work/site" door add --name "Door 61" --type 1 >/dev/null 2>&1
copy_root "$work/site" "$work/before-rekey"
on "$work/before-rekey" facility create "Second Site" >/dev/null
on "$work/before-rekey" --facility "Second Site" person add --last Second --first Site >/dev/null
on "$work/before-rekey" --facility "Fault Site" facility info >/dev/null
people "$work/site" >"$work/people.site"
# Nothing plain is left in the root: no working copy, no copy of a key change or a rename.
nothing_plain() { [ -z "$(find "$1" -maxdepth 2 \( -name '*.mdb' -o -name '*.rekey*' \))" ]; }
# Both facilities open with the key the settings file names.
rekeyed() {
    people_kept "$1" "$work/people.site" &&
        on "$1" --facility "Second Site" person list --no-header | grep -q Second &&
        on "$1" --facility "Fault Site" facility info >/dev/null 2>&1 && nothing_plain "$1"
}
kill_and_check "key change" "$work/before-rekey" rekeyed settings set EncryptionKey Rekey2026

copy_root "$work/site" "$work/before-rename"
# One facility, under one of the two names, opened last and holding everyone.
renamed() {
    [ "$(on "$1" facility list --no-header | wc -l)" = 1 ] && people_kept "$1" "$work/people.site" &&
        [ ! -e "$1/FacilityRename.journal" ] && nothing_plain "$1"
}
kill_and_check rename "$work/before-rename" renamed facility rename "Renamed Site"

# --- A backup onto a disk with room for one copy: the second fails and keeps the first. ------
backup_on_full_disk() {
    local root=$work/backup disk=$work/disk
    copy_root "$work/site" "$root"
    mkdir -p "$disk"
    local size
    size=$(stat -c %s "$root/Facilities/Fault Site.lld")
    if ! mount -t tmpfs -o size=$((size * 3 / 2)) tmpfs "$disk" 2>/dev/null; then
        echo "backup on a full disk: skipped (this user cannot mount a small disk)"
        return
    fi
    on "$root" settings set BackupLocation "$disk" 2>/dev/null
    on "$root" facility backup >/dev/null 2>&1 || { umount "$disk"; fail "the first backup failed"; }
    local backup=$disk/Fault\ Site.lld first last
    first=$(md5sum <"$backup")
    last=$(on "$root" facility info | grep "Last Backup")
    if on "$root" facility backup >/dev/null 2>"$work/err"; then
        umount "$disk"
        fail "a backup onto a full disk succeeded"
    fi
    local kept
    kept=$(md5sum <"$backup")
    cp "$backup" "$work/kept.lld"
    umount "$disk"
    grep -q "No space left" "$work/err" || fail "backup on a full disk: no reason: $(cat "$work/err")"
    [ "$kept" = "$first" ] || fail "backup on a full disk: the previous backup changed"
    [ "$(on "$root" facility info | grep "Last Backup")" = "$last" ] ||
        fail "backup on a full disk: the failed backup counts as the last one"
    cp "$work/kept.lld" "$work/Fault Site.lld"
    on "$root" --yes facility restore "$work/Fault Site.lld" >/dev/null 2>&1 ||
        fail "backup on a full disk: the previous backup does not restore"
    people_kept "$root" "$work/people.site" || fail "backup on a full disk: the restore lost people"
    echo "backup on a full disk: refused, the previous backup kept and restored"
}
backup_on_full_disk
