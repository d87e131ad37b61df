#!/usr/bin/env bash
# The facility's own settings from the command line: show, set, refusals with what is accepted,
# the window's checks, and the command that follows a message naming a window.
# $1 is the tessera program.
set -euo pipefail
tessera=$1
source "$(dirname "$0")/common.sh"
new_site Office
t person add --first Ann --last Lee >/dev/null

shown=$(t facility settings show)
for line in UseTarnex=False NoAutoDigits=6 ActDateRelUnit=Days; do
    grep -qx "$line" <<<"$shown" || fail "show lacks $line: $shown"
done

t facility settings show --json | python3 -c 'import json,sys; d=json.load(sys.stdin); assert d["NoAutoDigits"] == "6", d' ||
    fail "json"

# A Tarnex key is refused until the facility uses Tarnex keys; the refusal names the command.
if t credential add --person 1 --type tarnex --value 1 2>"$root/err"; then fail "tarnex accepted"; fi
grep -qx "  tessera facility settings set UsePIN|UseCard|UseiButton|UseTarnex|UsePalmgate True" \
    "$root/err" || fail "no command after the window message: $(cat "$root/err")"

[ "$(t facility settings set usetarnex true 2>/dev/null)" = "UseTarnex=True" ] || fail "set flag"
[ "$(t facility settings set ExpDateRelUnit months)" = "ExpDateRelUnit=Months" ] || fail "set unit"
[ "$(t facility settings set ActDateFixed 2027-02-01)" = "ActDateFixed=2027-02-01" ] || fail "date"
t facility settings set TarnexProgKey 1234 2>/dev/null >/dev/null || fail "set secret"
t facility settings show 2>/dev/null | grep -qx "TarnexProgKey=\*\*\*\*\*\*\*\*" || fail "secret shown"
t facility settings show 2>/dev/null | grep -qx "UseTarnex=True" || fail "flag not stored"

refused() {  # KEY VALUE MESSAGE
    if t facility settings set "$1" "$2" 2>"$root/err" >/dev/null; then fail "$1 $2 accepted"; fi
    grep -qxF "$3" "$root/err" || fail "$1 $2: $(cat "$root/err")"
}
refused NoAutoDigits 9 "Invalid value for NoAutoDigits: 9 (from 3 to 8)"
refused UseDST maybe "Invalid value for UseDST: maybe (True or False)"
refused ActDateFixed 2027-02-30 "Invalid value for ActDateFixed: 2027-02-30 (YYYY-MM-DD)"
refused ExpDateRelUnit fortnights \
    "Invalid value for ExpDateRelUnit: fortnights (Days, Weeks, Months, Years)"
refused PGQMPassword 12345678901234567 "Invalid value for PGQMPassword (at most 16 characters)"
# A secret from a file, stdin or its variable reaches the setting's check (and is not repeated
# there); left out without a terminal, what is missing is named.
printf '12345678901234567\n' >"$root/long"
while IFS='|' read -r input variable args message; do
    if env ${variable:+TESSERA_PGQM_PASSWORD=$variable} "$tessera" --root "$root" --no facility \
        settings set PGQMPassword ${args//ROOT/$root} <"${input//ROOT/$root}" 2>"$root/err" >/dev/null
    then fail "PGQMPassword $args accepted"; fi
    [ "$(tail -1 "$root/err")" = "$message" ] || fail "PGQMPassword $args: $(cat "$root/err")"
    if grep -q 12345678901234567 "$root/err"; then fail "PGQMPassword $args: secret shown"; fi
done <<'CASES'
/dev/null||--from-file ROOT/long|Invalid value for PGQMPassword (at most 16 characters)
ROOT/long||--from-file -|Invalid value for PGQMPassword (at most 16 characters)
/dev/null|12345678901234567||Invalid value for PGQMPassword (at most 16 characters)
/dev/null|||No value for PGQMPassword: give --from-file FILE (- for stdin) or set TESSERA_PGQM_PASSWORD; on a terminal it is asked for without echo.
CASES
[ "$(printf '4321\n' | "$tessera" --root "$root" --no facility settings set TarnexProgKey \
    --from-file - 2>/dev/null)" = "TarnexProgKey=********" ] || fail "secret from stdin"

if t facility settings set Bogus 1 2>"$root/err"; then fail "unknown key accepted"; fi
grep -q "^Unknown facility setting: Bogus. Known: UsePIN, UseCard" "$root/err" || fail "unknown key"

# The settings file's copies of facility settings only seed a new file: the command is named.
if t settings set UsePalmgate False 2>"$root/err"; then fail "file copy of a facility setting set"; fi
grep -qxF "UsePalmgate is a setting of each facility (the settings file only seeds a new one): tessera facility settings set UsePalmgate VALUE" \
    "$root/err" || fail "$(cat "$root/err")"

# The window's check of the whole set: the export folder must exist.
t settings set exportdevice "$root/gone" 2>/dev/null || true
if t facility settings set UseDST False 2>"$root/err"; then fail "missing export folder accepted"; fi
grep -q "The export folder does not exist: $root/gone" "$root/err" || fail "$(cat "$root/err")"
echo "facility settings test passed"
