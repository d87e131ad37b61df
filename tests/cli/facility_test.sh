#!/usr/bin/env bash
# install, operators and facility files end to end. $1 is the tessera program.
set -euo pipefail
tessera=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$tessera" --root "$root" --operator manager "$@" </dev/null; }

"$tessera" --root "$root" install >/dev/null
"$tessera" --root "$root" install | grep -q "nothing to do" || fail "install is not idempotent"

export TESSERA_PASSWORD=583920
if t facility list 2>"$root/err"; then fail "default password accepted"; fi
grep -q "must be changed" "$root/err" || fail "forced change message"
if TESSERA_NEW_PASSWORD=583920 t operator password 2>"$root/err"; then fail "default password accepted as new"; fi
grep -q "Your entered password 583920 is not allowed" "$root/err" || fail "refusal message"
TESSERA_NEW_PASSWORD=Xk29a t operator password 2>/dev/null || fail "password change"
if t facility list 2>/dev/null; then fail "old password still works"; fi
export TESSERA_PASSWORD=Xk29a

TESSERA_NEW_PASSWORD=clerk1 t operator add Clerk --operator || fail "add operator"
if TESSERA_PASSWORD=clerk1 "$tessera" --root "$root" --operator Clerk facility create Nope </dev/null 2>/dev/null; then
    fail "operator created a facility"
fi

t facility create "Main Office" >/dev/null || fail "create"
# An operator opens facilities, generates, collects audits and runs reports; deleting or
# suppressing audits, backups and new facilities are a manager's.
for command in "audits purge" "audits mask --set 0" "facility backup" "db create Spare" \
    "--backup facility info"; do
    # shellcheck disable=SC2086
    TESSERA_PASSWORD=clerk1 "$tessera" --root "$root" --operator Clerk $command </dev/null \
        >/dev/null 2>"$root/err" && fail "operator ran: $command"
    grep -q "Only a manager may do this." "$root/err" || fail "refusal of: $command"
done
TESSERA_PASSWORD=clerk1 "$tessera" --root "$root" --operator Clerk facility info </dev/null \
    >/dev/null 2>&1 || fail "operator refused facility info"
t facility list | grep -qx $'1\tMain Office' || fail "list"
t facility info | grep -qx "Quantity of Time Zones: 1" || fail "info"
t facility info | grep -qx "Working Copy: $root/Main Office.mdb" || fail "working copy: $(t facility info)"
t facility info --json | grep -qF "\"Database\": \"$root/Main Office.mdb\"" || fail "json key kept"
if grep -q "Main Office" "$root/Facilities/Main Office.lld"; then fail "stored file holds the name in clear"; fi

t facility rename "North Site" || fail "rename"
[ -f "$root/Facilities/North Site.lld" ] && [ ! -f "$root/Facilities/Main Office.lld" ] || fail "renamed file"
t facility info | grep -qx "Facility Name: North Site" || fail "info after rename"

mkdir "$root/backups"
t settings set BackupLocation "$root/backups" 2>/dev/null
t facility backup || fail "backup"
[ -f "$root/backups/North Site.lld" ] || fail "backup copy"
t facility info | grep -q "Last Backup: [0-9]" || fail "backup date"

# A key the settings file cannot give back as it is changes nothing, and the facility still opens.
cp "$root/Facilities/North Site.lld" "$root/before.lld"
for key in $'ab\ncd' " padded " '"quoted"' "$(printf 'k%.0s' {1..255})"; do
    t settings set EncryptionKey "$key" 2>"$root/err" && fail "key accepted: $key"
    grep -q "The encryption key was not changed" "$root/err" || fail "refusal message for: $key"
    cmp -s "$root/before.lld" "$root/Facilities/North Site.lld" || fail "re-encrypted with: $key"
done
t facility info | grep -qx "Facility Name: North Site" || fail "open after a refused key"
# Changing the key re-encrypts every stored facility, which then opens with the new key.
t settings set EncryptionKey Other2026 || fail "key change"
t facility info | grep -qx "Facility Name: North Site" || fail "open after the key change"
# A key changed behind the program's back says so and leaves the stored file as it was.
cp "$root/Facilities/North Site.lld" "$root/before.lld"
sed -i 's/^EncryptionKey=.*/EncryptionKey=wrong\r/' "$root/Tesdat.ini"
if t facility info 2>"$root/err"; then fail "wrong key opened"; fi
grep -q "Unable to Decrypt" "$root/err" || fail "wrong key message"
cmp -s "$root/before.lld" "$root/Facilities/North Site.lld" || fail "stored file changed"
# With a facility it cannot read, the key is not changed and nothing is rewritten.
t settings set EncryptionKey Third 2>"$root/err" && fail "key changed over an unreadable facility"
grep -q "The encryption key was not changed" "$root/err" || fail "refusal message"
cmp -s "$root/before.lld" "$root/Facilities/North Site.lld" || fail "stored file rewritten"
sed -i 's/^EncryptionKey=.*/EncryptionKey=Other2026\r/' "$root/Tesdat.ini"
# Backups are copies of the stored file: one made now holds the new key.
t facility backup || fail "backup after the key change"

t --yes facility delete "North Site" >/dev/null 2>&1 || fail "delete"
[ ! -f "$root/Facilities/North Site.lld" ] || fail "stored file kept after delete"
cp "$root/backups/North Site.lld" "$root/Old Site.lld"
t --yes facility restore "$root/Old Site.lld" >/dev/null 2>&1 || fail "restore"
t facility info | grep -qx "Facility Name: Old Site" || fail "restored name"
echo ok
