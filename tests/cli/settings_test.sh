#!/usr/bin/env bash
# tessera settings show/set, end to end. $1 is the tessera program.
set -euo pipefail
tessera=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tessera" --version | grep -q '^Corvane Tessera [0-9]' || fail "--version"

# A new root gets the default file, and the defaults are shown.
out=$("$tessera" --root "$root" settings show </dev/null)
printf ';Tesdat.ini\r\n[Settings]\r\nport=1\r\nExportsetting=1\r\nexportnetwork=%s/Export\r\nexportdevice=%s/Export\r\nBackupLocation=%s\r\nBackupPrompt=True\r\nusewarnings=True\r\nShowIcons=True\r\nLastOpened=\r\nAuditqty=100000000\r\nSaveAuditPurge=True\r\nShowDoorDetails=True\r\nShowUserDetails=True\r\nUsePin=True\r\nUseCard=True\r\nUseiButton=True\r\nUsePalmgate=False\r\nAuditsToSave=01010001011001100000000010000001000000000010001000000000\r\nSelectLanguage=en\r\nAccessRightsWindowState=ShowTZDefs\r\nFont=MS Sans Serif\r\nProxCardType=26\r\n' "$root" "$root" "$root" >"$root/expected.ini"
cmp "$root/Tesdat.ini" "$root/expected.ini" || fail "default file bytes"
grep -qx "exportnetwork=$root/Export" <<<"$out" || fail "exportnetwork shown"
grep -qx "EncryptionKey=\*\*\*\*\*\*\*\*" <<<"$out" || fail "secret masked"
# Keys of the file that no setting reads are shown too, and keep the text they are given.
grep -qx "Font=MS Sans Serif" <<<"$out" || fail "file-only key not shown"

# Changing a setting is a manager's command: it signs in.
"$tessera" --root "$root" install >/dev/null
"$tessera" --root "$root" settings set usewarnings False </dev/null 2>/dev/null && fail "set without sign-in"
TESSERA_PASSWORD=583920 TESSERA_NEW_PASSWORD=Xk29a "$tessera" --root "$root" --operator manager \
    operator password </dev/null 2>/dev/null || fail "password change"
export TESSERA_PASSWORD=Xk29a
set_() { "$tessera" --root "$root" --operator manager settings set "$@" </dev/null; }

# The root also comes from the environment.
CORVANE_TESSERA_ROOT="$root" "$tessera" --operator manager settings set Lastopened "Main Site" </dev/null
grep -q $'^LastOpened=Main Site\r$' "$root/Tesdat.ini" || fail "set Lastopened"
"$tessera" --root "$root" settings show </dev/null | grep -qx "Lastopened=Main Site" || fail "show after set"

set_ accessrightswindowstate HideTZDefs 2>/dev/null || fail "set a file-only key"
grep -q $'^AccessRightsWindowState=HideTZDefs\r$' "$root/Tesdat.ini" || fail "file-only key not kept"
if set_ NoSuchKey 1 2>"$root/err"; then fail "unknown key set"; fi
grep -qx "Unknown setting: NoSuchKey" "$root/err" || fail "$(cat "$root/err")"

if set_ port COM1 2>"$root/err"; then fail "bad value accepted"; fi
grep -q "Invalid value for port: COM1" "$root/err" || fail "bad value message"
# Numbers keep to their ranges: a negative audit limit would purge every audit.
set_ Auditqty -5 2>"$root/err" && fail "Auditqty -5 accepted"
grep -q "Invalid value for Auditqty: -5 (from 1 to 2147483647)" "$root/err" || fail "range message"
grep -q $'^Auditqty=100000000\r$' "$root/Tesdat.ini" || fail "Auditqty changed"
# One written out of range by hand reads as its default.
sed -i 's/^Auditqty=.*/Auditqty=-5\r/' "$root/Tesdat.ini"
"$tessera" --root "$root" settings show </dev/null | grep -qx "Auditqty=100000000" || fail "out of range read"

# A broken file asks a question: unanswered without a terminal, kept on --no, deleted on --yes.
printf '[Settings]\r\nport=COM1\r\n' >"$root/Tesdat.ini"
set +e
"$tessera" --root "$root" settings show </dev/null 2>"$root/err"; rc=$?
set -e
[ "$rc" -eq 3 ] || fail "unanswered question exit code $rc"
grep -q "There is an error in the ini file" "$root/err" || fail "question on stderr"
if "$tessera" --root "$root" --no settings show </dev/null 2>/dev/null; then fail "--no went on"; fi
[ -f "$root/Tesdat.ini" ] || fail "--no deleted the file"
if "$tessera" --root "$root" settings show --yes </dev/null 2>/dev/null; then fail "--yes went on"; fi
[ ! -f "$root/Tesdat.ini" ] || fail "--yes kept the file"
echo "ok"
