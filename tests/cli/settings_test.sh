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
# Without a terminal the new password comes from TESSERA_NEW_PASSWORD: its absence is named.
if env -u TESSERA_NEW_PASSWORD TESSERA_PASSWORD=583920 "$tessera" --root "$root" --operator manager \
    operator password </dev/null 2>"$root/err"; then fail "password change without a new password"; fi
[ "$(cat "$root/err")" = "No new password given: set TESSERA_NEW_PASSWORD, or run on a terminal to type it twice." ] ||
    fail "missing new password: $(cat "$root/err")"
"$tessera" operator password --help | grep -q TESSERA_NEW_PASSWORD || fail "password help"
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

# A secret kept out of ps and the shell history: from a file's first line, stdin, its variable or
# a prompt; still as an argument. Left out without a terminal, what is missing is named. The
# secret is never repeated.
printf 'FileKey1\r\nnot this\n' >"$root/key"
printf 'PipedKey2\n' >"$root/piped"
: >"$root/empty"
while IFS='|' read -r input variable args status stored message; do
    got=0
    env ${variable:+TESSERA_ENCRYPTION_KEY=$variable} "$tessera" --root "$root" --operator manager \
        settings set EncryptionKey ${args//ROOT/$root} <"${input//ROOT/$root}" >"$root/out" \
        2>"$root/err" || got=$?
    [ "$got" = "$status" ] || fail "EncryptionKey $args: status $got: $(cat "$root/err")"
    [ "$status" = 2 ] || [ "$(cat "$root/err")" = "${message//ROOT/$root}" ] ||
        fail "EncryptionKey $args: $(cat "$root/err")"
    grep -qx "EncryptionKey=$stored"$'\r' "$root/Tesdat.ini" || fail "EncryptionKey $args: not $stored"
    if grep -q "Key[0-9]" "$root/out" "$root/err"; then fail "EncryptionKey $args: secret shown"; fi
done <<'CASES'
/dev/null||--from-file ROOT/key|0|FileKey1|
ROOT/piped||--from-file -|0|PipedKey2|
/dev/null|EnvKey3||0|EnvKey3|
/dev/null||ArgKey4|0|ArgKey4|
/dev/null|||1|ArgKey4|No value for EncryptionKey: give --from-file FILE (- for stdin) or set TESSERA_ENCRYPTION_KEY; on a terminal it is asked for without echo.
/dev/null||--from-file ROOT/gone|1|ArgKey4|Cannot read ROOT/gone: No such file or directory
/dev/null||--from-file ROOT/empty|1|ArgKey4|ROOT/empty holds no value for EncryptionKey
/dev/null||Other --from-file ROOT/key|2|ArgKey4|
CASES
set_ usewarnings 2>"$root/err" && fail "no value accepted"
[ "$(cat "$root/err")" = "No value for usewarnings: give VALUE or --from-file FILE." ] ||
    fail "missing value: $(cat "$root/err")"
"$tessera" settings set --help | grep -q "TESSERA_ENCRYPTION_KEY" || fail "help names the variable"

# On a terminal a secret left out is typed twice without echo; two different entries change
# nothing.
python3 - "$tessera" "$root" <<'PY' || fail "secret at the prompt"
import os, pty, select, sys

tessera, root = sys.argv[1:]
prompts = [b"New EncryptionKey: ", b"Retype the new EncryptionKey: "]

def typed(entries):
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(tessera, [tessera, "--root", root, "--operator", "manager", "settings", "set",
                           "EncryptionKey"])
    seen = b""
    for prompt, entry in zip(prompts, entries):
        while prompt not in seen:
            # A generous bound, so a missing prompt fails instead of hanging.
            if not select.select([fd], [], [], 60)[0]:
                sys.exit("no prompt %r in %r" % (prompt, seen))
            seen += os.read(fd, 1024)
        seen = seen.split(prompt, 1)[1]
        os.write(fd, entry + b"\n")
    while True:
        try:
            chunk = os.read(fd, 1024)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    if any(entry in seen for entry in entries):
        sys.exit("secret echoed: %r" % seen)
    return status, seen.decode().strip()

def stored():
    with open(os.path.join(root, "Tesdat.ini")) as settings:
        return [line.strip() for line in settings if line.startswith("EncryptionKey=")]

status, told = typed([b"TypedKey5", b"TypedKey5"])
if status != 0 or stored() != ["EncryptionKey=TypedKey5"]:
    sys.exit("typed twice: %d %r %r" % (status, told, stored()))
status, told = typed([b"TypedKey6", b"OtherKey7"])
if status != 1 or told != "The two entries differ; EncryptionKey was not changed." or \
        stored() != ["EncryptionKey=TypedKey5"]:
    sys.exit("entries differ: %d %r %r" % (status, told, stored()))
PY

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
