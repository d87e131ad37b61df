#!/usr/bin/env bash
# A site manager's whole day in the desktop program, typed on the keyboard under a real X server
# (Xvfb with the openbox window manager, keys sent by xdotool). After each step the facility is
# closed and the command line reads back what the day stored. $1 is tessera-gui, $2 tessera, $3
# tessera-sim. Exit 77 (skipped) only when Xvfb is missing; a failure keeps its folder with a
# picture of the screen (xwd) and the program's logs, and says where it is.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: no Xvfb"
    exit 77
fi
gui=$(realpath "$1")
cli=$(realpath "$2")
sim=$(realpath "$3")
for tool in xdotool openbox xwd; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tessera-day.XXXXXX")
root=$work/root
password='Tess-Day2026'  # twelve characters
facility='Harbour Works'
xvfb="" wm="" app="" watchdog=""
started=$(date +%s%N)

mkdir -m 700 "$work/home" "$work/runtime" "$work/bin"
# Windows remember their sizes in the home folder; the copies of the program meet in the
# runtime folder: both the test's own, never the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# Reports and the guide open through xdg-open: noted here instead of starting a browser.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened.txt"
EOF
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

elapsed() {
    local tenths=$(( ($(date +%s%N) - started) / 100000000 ))
    echo "$((tenths / 10)).$((tenths % 10))"
}
step() { echo "[$(elapsed) s] $*"; }

fail() {
    trap - ERR
    # Told once: a failure inside $(...) ends its caller too.
    [ -e "$work/failed" ] && exit 1
    touch "$work/failed"
    echo "FAIL [$(elapsed) s]: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        xwd -root -silent >"$work/screen.xwd" 2>/dev/null || true
        echo "Windows shown:" >&2
        xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
            echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2
        done || true
    fi
    echo "Kept: $work (screen.xwd, gui.log, root/LogFiles)" >&2
    exit 1
}

stop_all() {
    [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        kill -TERM "$app" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$app" 2>/dev/null
    fi
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    return 0
}
passed=0
finish() {
    trap - ERR
    set +e
    stop_all
    [ "$passed" = 1 ] && rm -rf "$work"
    return 0
}
trap finish EXIT
trap 'fail "stopped by a signal or the time limit"' INT TERM
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR
# Ended well before ctest's own limit, so that the picture is taken and nothing is left running.
(
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep 240 &
    nap=$!
    wait "$nap"
    kill -TERM $$
) >/dev/null 2>&1 &
watchdog=$!

# --- The X server and the window manager ---------------------------------------------------

# Xvfb picks a free display itself and names it on the descriptor once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xdotool search --classname openbox >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --classname openbox >/dev/null 2>&1 || fail "openbox did not start"

# --- Windows and keys ----------------------------------------------------------------------

main=""  # the main window, once it is shown

visible_ids() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# The newest shown window whose title matches, other than the main window; none is no error.
other_window() { visible_ids "$1" | { grep -vx "${main:-none}" || true; } | tail -1; }

# Prints the window once it is shown, or nothing after the seconds.
find_window() {
    local title=$1 seconds=$2 id
    for _ in $(seq $((seconds * 10))); do
        id=$(other_window "$title")
        if [ -n "$id" ]; then echo "$id"; return; fi
        sleep 0.1
    done
}

wait_window() {
    local title=$1 seconds=${2:-20} id
    id=$(find_window "$title" "$seconds")
    [ -n "$id" ] || fail "no window \"$title\" within $seconds s"
    echo "$id"
}

wait_gone() {
    local id=$1 shown
    for _ in $(seq 200); do
        shown=$(visible_ids .)
        grep -qx "$id" <<<"$shown" || return 0
        sleep 0.1
    done
    fail "window $id ($(xdotool getwindowname "$id" 2>/dev/null)) still shown after 20 s"
}

# Makes the window the one the keys go to, and waits until it is.
activate() {
    local id=$1
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && return
        xdotool windowactivate "$id" 2>/dev/null || true
        sleep 0.1
    done
    fail "window $id ($(xdotool getwindowname "$id" 2>/dev/null)) does not take the keys"
}

# Waits for the window, gives it the keys and prints its id.
window() {
    local id
    id=$(wait_window "$@")
    activate "$id"
    echo "$id"
}

# Keys go out in order, and the program takes them in that order. A button is pressed with
# Space once it has the focus, never by its Alt letter when keys follow at once: Qt clicks a
# button so chosen a moment later, after keys already sent.
keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 15 -- "$1"; }

to_main() { activate "$main"; }

# The program's log tells when a command that shows no window of its own has ended.
log_count() { cat "$root"/LogFiles/*.log 2>/dev/null | grep -cF -- "$1" || true; }
wait_log() {
    local text=$1 before=$2
    for _ in $(seq 200); do
        [ "$(log_count "$text")" -gt "$before" ] && return
        sleep 0.1
    done
    fail "the log does not say \"$text\" within 20 s"
}

# --- The command line ----------------------------------------------------------------------

t() { TESSERA_PASSWORD=$password "$cli" --root "$root" --operator manager "$@"; }

# The command's output must hold a line matching the pattern.
expect() {
    local pattern=$1 out
    shift
    out=$(t "$@" 2>&1) || fail "tessera $*: $out"
    grep -Eq -- "$pattern" <<<"$out" || fail "tessera $*: no line matching '$pattern' in:
$out"
}

# --- The program ---------------------------------------------------------------------------

start_program() {
    "$gui" --root "$root" >>"$work/gui.log" 2>&1 &
    app=$!
}

wait_main() {
    local id
    for _ in $(seq 200); do
        id=$(visible_ids '^Corvane Tessera$' | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "no main window"
}

wait_exit() {
    for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "the program still runs 20 s after it was told to end"
    local status=0
    wait "$app" || status=$?
    app=""
    main=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# The main window shows a facility once it has read it ("UpdateFromDb" in the log).
after_open() {
    local before=$1
    wait_log UpdateFromDb "$before"
    [ -e "$root/$facility.mdb" ] || fail "the facility's working copy is missing"
    to_main
}

# Facility > Close Facility, without a backup: the command line may then read the facility.
close_facility() {
    to_main
    keys alt+f l
    local id
    id=$(window '^Backup Database$')
    keys alt+n
    wait_gone "$id"
    for _ in $(seq 100); do [ -e "$root/$facility.mdb" ] || break; sleep 0.1; done
    [ ! -e "$root/$facility.mdb" ] || fail "the working copy is still there after Close Facility"
}

# Ctrl+O and the facility chosen from the list (it has only one).
open_facility() {
    local before id
    before=$(log_count UpdateFromDb)
    to_main
    keys ctrl+o
    id=$(window '^Select Facility To Open$')
    keys Return
    wait_gone "$id"
    after_open "$before"
}

# ===========================================================================================

step "first start on an empty root"
start_program
id=$(window '^First Run$')
keys alt+y
wait_gone "$id"
id=$(window '^Corvane Tessera Login$')
keys Return  # the installed manager and password are filled in
id=$(window '^Change Password$')
typed "$password"
keys Tab
typed "$password"
keys Return
id=$(window '^Change Password Confirmation$')
keys Return
wait_gone "$id"
id=$(window '^Start Up Form$')
keys alt+c
wait_gone "$id"
main=$(wait_main)

step "F1 opens the guide, Ctrl+Q ends the program"
to_main
keys F1
for _ in $(seq 100); do grep -q 'guide/.*\.html' "$work/opened.txt" 2>/dev/null && break; sleep 0.1; done
grep -q 'guide/.*\.html' "$work/opened.txt" 2>/dev/null || fail "F1 opened no page of the guide"
keys ctrl+q
wait_exit
expect '^manager[[:space:]]+manager$' operator list
TESSERA_PASSWORD=583920 "$cli" --root "$root" --operator manager operator list >/dev/null 2>&1 &&
    fail "the installed password still signs in"

step "second start: sign in with the new password, create the facility"
start_program
id=$(window '^Corvane Tessera Login$')
typed manager
keys Return  # on to the password
typed "$password"
keys Return
wait_gone "$id"
main=$(wait_main)
to_main
before=$(log_count UpdateFromDb)
keys alt+f n
id=$(window '^Creating New Facility$')
typed "$facility"
keys Return
wait_gone "$id"
after_open "$before"
close_facility
expect "^1[[:space:]]+$facility$" facility list
open_facility

step "three people: a card, a PIN and an iButton"
keys ctrl+u
people=$(window '^People$')
# Last name, first name, and the credential type by its first letter in the list of types.
add_person() {
    activate "$people"
    keys ctrl+n
    window '^Personal Information$' >/dev/null
    typed "$1"
    keys Tab
    typed "$2"
    keys alt+d  # Add Credential saves the new person first
    window '^Select Credential Type$' >/dev/null
    typed "$3"
    keys Return
}
# OK on the personal information, which has the focus again.
save_person() {
    local person
    person=$(window '^Personal Information$')
    keys Return
    wait_gone "$person"
}
add_person Lindqvist Bjorn c
window '^Add Credential - Card$' >/dev/null
keys Tab Tab Tab  # past the value, the plus PIN and the function
typed 26          # the 26-bit format
keys Tab
typed 101
keys Tab
typed 23456
keys Tab space shift+Tab  # Convert HotStamp fills in the card data; back to the hot stamp
keys Return
save_person
add_person Okafor Adaeze p
window '^Add Credential - PIN$' >/dev/null
typed 482913
keys Return
save_person
add_person Moreau Celine i
window '^Add Credential - iButton$' >/dev/null
typed A200000001B81C02
keys Return
save_person
activate "$people"
keys Escape
wait_gone "$people"
close_facility
card=$(t card encode --format 26 --facility-code 101 --hot-stamp 23456)
expect "^[0-9]+[[:space:]]+Card[[:space:]]+Normal[[:space:]]+$card[[:space:]]+Lindqvist, Bjorn$" \
    credential list
expect '^[0-9]+[[:space:]]+PIN[[:space:]]+Normal[[:space:]]+482913[[:space:]]+Okafor, Adaeze$' \
    credential list
expect '^[0-9]+[[:space:]]+iButton[[:space:]]+Normal[[:space:]]+A200000001B81C02[[:space:]]+Moreau, Celine$' \
    credential list
[ "$(t person list --no-header | wc -l)" -eq 3 ] || fail "not three people: $(t person list)"
open_facility

step "two doors"
keys ctrl+d
doors=$(window '^Doors$')
keys alt+a
door=$(window '^New Door$')
typed 'Front Entrance'  # a QM/QR-2 lock, as the form starts
keys Return
wait_gone "$door"
activate "$doors"
keys alt+a
door=$(window '^New Door$')
typed 'Server Room'
keys alt+l
typed TR          # the TR-7000 lock type
keys alt+o Return
wait_gone "$door"
activate "$doors"
keys Escape
wait_gone "$doors"
close_facility
expect '^1[[:space:]]+Front Entrance[[:space:]]+QM/QR-2 Lock[[:space:]]+needs programming$' door list
expect '^2[[:space:]]+Server Room[[:space:]]+TR-7000[[:space:]]+needs programming$' door list
open_facility

step "a time zone typed as 07:00 to 19:00, Monday to Friday"
keys ctrl+l
almanac=$(window '^Almanac$')
# New, Save and Delete come just before the name: New takes the first free time zone.
keys alt+n shift+Tab shift+Tab shift+Tab space
keys alt+n ctrl+a
typed 'Day Shift'
keys alt+r ctrl+a
typed 07:00
keys alt+e ctrl+a
typed 19:00
keys Tab          # Sunday
for _ in 1 2 3 4 5; do keys Tab space; done
keys alt+n shift+Tab shift+Tab space  # Save
keys Escape
wait_gone "$almanac"
close_facility
expect '^2[[:space:]]+Day Shift[[:space:]]+07:00-19:00[[:space:]]+0111110$' timezone list
open_facility

step "access rights: everyone at both doors, the Server Room in the day shift only"
keys ctrl+r
rights=$(window '^Access Rights$')
# Every credential (Alt+E) and every door (Alt+O); Ctrl+Down makes the Server Room the door
# shown, and Ctrl+N adds.
keys alt+e ctrl+a alt+o ctrl+a ctrl+Down ctrl+n
# The three rights at the Server Room: time zone 2 ticked, then 1 unticked, row by row.
keys alt+r
keys Right Right Right space Left space
keys Down Right space Left space
keys Down Right space Left space
keys Escape
wait_gone "$rights"
close_facility
for who in 'Lindqvist, Bjorn' 'Okafor, Adaeze' 'Moreau, Celine'; do
    expect "^1[[:space:]]+Front Entrance[[:space:]]+[0-9]+[[:space:]]+$who[[:space:]]+24Hr X 7 Days \(Default\)$" \
        rights list --door 1
    expect "^2[[:space:]]+Server Room[[:space:]]+[0-9]+[[:space:]]+$who[[:space:]]+Day Shift$" \
        rights list --door 2
done
[ "$(t rights list --door 2 --no-header | wc -l)" -eq 3 ] || fail "$(t rights list --door 2)"
open_facility

step "the lock simulator chosen as the transfer tool"
keys alt+s p
settings=$(window '^Program Settings$')
keys ctrl+Tab     # the Programming tab
keys alt+r ctrl+a
typed "$sim"
keys Return
wait_gone "$settings"
expect "^TransferTool=$sim$" settings show

step "program files generated, and the tour with the lock simulator"
to_main
before=$(log_count 'ExportTouredDoorFiles Completed')
keys ctrl+g
generate=$(window '^Generate Program Files$')
keys alt+g
wait_log 'ExportTouredDoorFiles Completed' "$before"
# Tour with Ferry first names the export folder; until the run has ended the window takes no
# keys, so the key is sent again until the message comes.
for _ in 1 2 3 4 5 6; do
    activate "$generate"
    keys alt+t
    message=$(find_window '^Corvane Tessera$' 3)
    [ -n "$message" ] && break
done
[ -n "$message" ] || fail "Tour with Ferry showed no message"
activate "$message"
keys Return
wait_gone "$message"
for _ in $(seq 200); do
    [ "$(grep -c '^F001-G001-P000[12]=' "$root/Export/Ferry.log" 2>/dev/null)" = 2 ] && break
    sleep 0.1
done
[ "$(grep -c '^F001-G001-P000[12]=' "$root/Export/Ferry.log" 2>/dev/null)" = 2 ] ||
    fail "the tour did not program both doors: $(cat "$root/Export/Ferry.log" 2>&1)"
activate "$generate"
keys Escape
wait_gone "$generate"
close_facility
server_file=$(awk -F';' '$7 == "Server Room" { print $8 }' "$root/Export/Capindex.ndx")
[ -n "$server_file" ] || fail "Capindex.ndx names no Server Room: $(cat "$root/Export/Capindex.ndx")"
# Each of the three holds the Server Room in time zone 2 alone.
[ "$(grep -c ';0100000000000000;' "$root/Export/$server_file")" -eq 3 ] ||
    fail "the Server Room's program file: $(cat "$root/Export/$server_file")"
expect '^1[[:space:]]+Front Entrance[[:space:]]+QM/QR-2 Lock[[:space:]]+programmed$' door list
expect '^2[[:space:]]+Server Room[[:space:]]+TR-7000[[:space:]]+programmed$' door list
expect '^none$' door pending
open_facility

step "a report: Access by User"
# AutoUnlocks by Door, Access by User and Access by Door share the letter: the second is meant.
keys alt+r a a Return
for _ in $(seq 200); do grep -q 'Access%20by%20User.htm' "$work/opened.txt" && break; sleep 0.1; done
grep -q 'Access%20by%20User.htm' "$work/opened.txt" ||
    fail "the report was not opened: $(cat "$work/opened.txt")"
grep -q 'Server Room' "$root/Reports/Access by User.htm" || fail "the report lacks the doors"
close_facility
expect '/Reports/Access by User\.htm[[:space:]]+Access by User[[:space:]]+1$' report saved
open_facility

step "an import of a text file with a quoted field"
printf '%s\r\n' 'Last Name,First Name,Group,PIN' '"Smith, Jr.",John,Maintenance,735190' \
    'Nakamura,Yui,Maintenance,618204' >"$work/staff.txt"
# Facility Info shares the Import submenu's letter, but comes after it.
keys alt+f i u
import=$(window '^Text File Import$')
# Browse has no letter: it comes three back from the file field, where the window starts.
keys shift+Tab shift+Tab shift+Tab space
id=$(window '^Select File to Import$')
typed "$work/staff.txt"
keys Return
wait_gone "$id"
activate "$import"
# The column labels come fourteen back from Browse. Each label is picked by its place in the
# list of those left (First Name, Last Name, PIN, iButton, Card, Middle Initial, Group, ...)
# and moved to My Columns with Add, two on.
for _ in $(seq 14); do keys shift+Tab; done
for downs in 1 0 4 0; do  # Last Name, First Name, Group, PIN
    keys Home
    for _ in $(seq "$downs"); do keys Down; done
    keys Tab Tab space shift+Tab shift+Tab
done
for _ in $(seq 8); do keys Tab; done  # My Columns, Add, Remove, Up, Down, the layouts, ...
keys ctrl+a       # ... the delimiter, and the lines to skip
typed 1           # the heading line
keys Tab alt+i
id=$(window '^Imported Text File$')
keys Return
wait_gone "$id"
activate "$import"
keys Escape
wait_gone "$import"
close_facility
smith=$(t person list --no-header | awk -F'\t' '$2 == "Smith, Jr., John" { print $1 }')
[ -n "$smith" ] || fail "no Smith, Jr., John: $(t person list)"
expect '"Last name": "Smith, Jr\.", "First name": "John", "Group": "Maintenance"' \
    person show "$smith" --json
expect '^[0-9]+[[:space:]]+PIN[[:space:]]+Normal[[:space:]]+735190[[:space:]]+Smith, Jr\., John$' credential list
expect '^[0-9]+[[:space:]]+PIN[[:space:]]+Normal[[:space:]]+618204[[:space:]]+Nakamura, Yui$' credential list
[ "$(t person list --no-header | wc -l)" -eq 5 ] || fail "not five people: $(t person list)"
open_facility

step "Back Up Now"
before=$(log_count UpdateFromDb)
keys alt+f b
id=$(window '^Backup Database$')  # where the copy went
keys Return
wait_gone "$id"
after_open "$before"  # the facility is open again to go on working
[ -s "$root/$facility.lld" ] || fail "no backup copy $root/$facility.lld"

step "the facility closed and opened again, then the program ended"
close_facility
expect "^Backup Copy: $root/$facility\.lld$" facility info
expect '^Last Backup: [0-9]' facility info
open_facility
keys ctrl+q
id=$(window '^Backup Database$')
keys alt+n
wait_exit
expect '^Quantity of Users: 5$' facility info
expect '^Quantity of Doors: 2$' facility info
expect '^2[[:space:]]+Day Shift[[:space:]]+07:00-19:00[[:space:]]+0111110$' timezone list
expect '^none$' door pending

step "done"
passed=1
echo ok
