#!/usr/bin/env bash
# people, credentials and PIN checks end to end. $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site "Main Office"

jane=$(t person add --last Doe --first Jane --initial Q --group Day --expiration 2030-01-31)
bob=$(t person add --last Bloggs --first Bob --group Night)
[[ $jane =~ ^[0-9]+$ ]] || fail "person add prints the number: $jane"
refused "First and Last Name are required" person add --last Doe
# Broken bytes would split the fields of the door files.
refused "Data Entry Error: Illegal characters in First Name, the text is not valid UTF-8." \
    person add --last Bad --first $'\xff\xfe'
refused "Expiration Date must be after Activation Date" person add --last A --first B \
    --activation 2030-01-01 --expiration 2029-12-31
t person show "$jane" | grep -qx "Name: Doe, Jane Q." || fail "show name"
t person show "$jane" | grep -qx "Expiration: 2030-01-31" || fail "show expiration"
t person list --no-header --by name | cut -f2 | paste -sd/ | grep -qx "Bloggs, Bob/Doe, Jane Q." || fail "list by name"
t person list --no-header --find Group=Nig | cut -f1 | grep -qx "$bob" || fail "find"

pin=$(t credential add --person "$jane" --type pin --value 4321)
refused "PIN conflicts with an existing PIN" credential add --person "$bob" --type pin --value 54321
refused "Invalid PIN" credential add --person "$bob" --type pin --value 0123
refused "PIN must be at least 3 characters long." credential add --person "$bob" --type pin --value 12
t credential add --person "$bob" --type pin --value 4322 >/dev/null || fail "4322"
generated=$(t credential add --person "$bob" --type pin --generate)
[[ $generated =~ ^([0-9]+)$'\t'"generated PIN "([0-9]+)$ ]] || fail "generated PIN told: $generated"
t credential list --type pin | grep -qx "${BASH_REMATCH[1]}"$'\tPIN\tNormal\t'"${BASH_REMATCH[2]}"$'\t\tBloggs, Bob' ||
    fail "generated PIN listed"

card=$(t credential add --person "$jane" --type card --format 26 --facility-code 0 --hot-stamp 0)
t credential list --person "$jane" | grep -qx "$card"$'\tCard\tNormal\t0000000400000001\t\tDoe, Jane Q.' \
    || fail "card data from format, owner named: $(t credential list --person "$jane")"
refused "Credential cannot be added" credential add --person "$bob" --type card --value 0000000400000001
refused "This credential is a duplicate of one already owned by this User" \
    credential add --person "$jane" --type card --value 0000000400000001

stock=$(t credential stock add --type card --value 0000000400000002)
refused "Credential Already In Use" credential stock add --type card --value 0000000400000002
handed=$(t credential add --person "$bob" --type card --from-stock)
[ "$handed" = "$stock" ] || fail "stock card keeps its number"

# Renaming re-saves each credential under the new name.
t person edit "$jane" --first Janet
[ "$(t credential history --types pin,card | grep -c $'\t'"Doe, Janet Q.$")" = 2 ] || fail "rename history"

t --yes credential delete "$pin" || fail "PIN deleted without a disposal choice"
t credential history --types pin | grep -q $'\t'"TRASH$" || fail "PIN trashed"
# Keys and cards need --dispose: refused (status 1) before anything is asked or changed.
before=$(t person show "$bob"; t credential history)
for args in "--yes person delete $bob" "person delete $bob" "--yes credential delete $handed"; do
    status=0
    t $args >/dev/null 2>"$root/err" || status=$?
    [ "$status" = 1 ] || fail "$args without --dispose: status $status"
    [ "$(head -1 "$root/err")" = "tessera: Designate Credential As ... Type: Card  Function: Normal  Value: 0000000400000002" ] \
        || fail "disposal message: $(cat "$root/err")"
    [ "$(t person show "$bob"; t credential history)" = "$before" ] || fail "$args changed rows"
done
t --yes person delete "$bob" --dispose stock || fail "person delete"
t person list | grep -q Bloggs && fail "person still listed"
[ "$(t credential history --types card | grep -c $'\t'"STOCK$")" -ge 2 ] || fail "cards back in stock"
stockcard=$(t credential add --person "$jane" --type card --from-stock --value 0000000400000002)
[ "$stockcard" = "$stock" ] || fail "stock card handed out again"

t credential add --person "$jane" --type pin --value 555 >/dev/null
t credential add --person "$jane" --type pin --value 1555 >/dev/null 2>&1 && fail "1555 accepted"
[ "$(t pin duplicates)" = none ] || fail "no duplicates expected: $(t pin duplicates)"
[ -z "$(t pin duplicates --no-header)" ] || fail "nothing for a script"
echo ok
