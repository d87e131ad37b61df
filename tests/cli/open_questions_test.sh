#!/usr/bin/env bash
# --yes and --no answer a command's own questions only: the questions of an open (recovery, audit
# purge, compaction, Tarnex conversion) have options of their own, and without them nothing is
# purged, converted or discarded. Names typed on the command line lose the blanks around them
# as they do in the windows. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site Site
audits() { t audits list --no-header 2>/dev/null | wc -l; }

# A working copy left by a run that did not end, holding three audits; Max Audits is 2.
t db create Site >/dev/null
sqlite3 "$root/Site.mdb" \
    "INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'a', 1), (1, 'b', 2), (1, 'c', 3)"
t settings set Auditqty 2 2>/dev/null
t --yes person add --last " Lee " --first Ann >/dev/null 2>"$root/err" || fail "add: $(cat "$root/err")"
diff - "$root/err" <<'EOF' || fail "what the open told"
Site was not closed properly the last time it was opened: its temporary facility file, which may hold newer data, was opened.
  --no-recover on a command discards such a copy and opens the stored facility
Audit Quantity Exceeds 'Max Audits' Setting: The quantity of stored audits is greater than the 'Max Audits' system setting.
  tessera audits purge, or --purge-audits on any command
EOF
[ "$(audits)" = 3 ] || fail "--yes purged the audits"
t --purge-audits person list >/dev/null 2>&1
[ "$(audits)" = 1 ] || fail "--purge-audits kept the audits"
t person list --no-header | cut -f2 | grep -qx "Lee, Ann" || fail "blanks kept around the name"
# --no-recover discards a left working copy and opens the stored facility.
t db create Site >/dev/null
t --no-recover person list --no-header | grep -q "Lee, Ann" || fail "--no-recover kept the copy"

# A Tarnex facility converts its locks (deleting every Tarnex key) only when told to.
t facility settings set UseTarnex True >/dev/null 2>&1
t door add --name Vault --type 2 >/dev/null 2>&1
t --yes door edit 1 --notes Kept >/dev/null 2>"$root/err" || fail "edit: $(cat "$root/err")"
grep -qxF "Corvane Electronic Programmable Deadbolt Conversion: Would you like to Convert Tarnex locks to Corvane Electronic Programmable Deadbolt locks? -> no" \
    "$root/err" || fail "conversion question: $(cat "$root/err")"
grep -qxF "  tessera facility convert-tarnex converts them" "$root/err" || fail "conversion hint"
t door list --no-header 2>/dev/null | grep -q $'^1\tVault\tTarnex Lock\t' || fail "--yes converted the door"
t --yes facility convert-tarnex 2>/dev/null | grep -qx \
    "Converted the Tarnex locks to Corvane Electronic Programmable Deadbolt locks; their Tarnex keys are deleted; 1 door needs programming now" ||
    fail "convert-tarnex"
t door list --no-header | grep -q $'^1\tVault\tDV-900\t' || fail "door not converted"
t facility convert-tarnex 2>"$root/err" && fail "converted twice"
grep -qxF "This facility does not use Tarnex locks." "$root/err" || fail "$(cat "$root/err")"

# Blanks around names, as the windows trim them.
refused "First and Last Name are required" person add --last "  " --first Bo
t door add --name Lobby --type 1 >/dev/null
refused "Door name already used" door add --name "Lobby " --type 1
refused "Door Name" door add --name "   " --type 1
t door add --name Hall --type 1 --group " East " >/dev/null
t door show 3 | grep -qx "Group: East" || fail "blanks kept around the group"
[ "$(t facility create " Spaced ")" = "Created facility Spaced (number 2)" ] || fail "facility name"
TESSERA_NEW_PASSWORD=" pw12 " t operator add "  Clerk " --operator 2>/dev/null || fail "add operator"
TESSERA_PASSWORD=pw12 "$tessera" --root "$root" --operator Clerk facility list </dev/null \
    >/dev/null 2>&1 || fail "the trimmed operator cannot sign in"

# Deleting by another letter case removes the registered facility's own file.
t --yes facility delete spaced 2>/dev/null | grep -qx "Deleted facility Spaced" || fail "delete by case"
[ ! -e "$root/Facilities/Spaced.lld" ] || fail "stored file left behind"
t facility create Spaced >/dev/null || fail "name blocked after the delete"
refused "There is no facility by that name: Nope" --yes facility delete Nope
echo ok
