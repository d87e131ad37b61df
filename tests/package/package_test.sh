#!/usr/bin/env bash
# The Debian package works on its own: unpacked into a temporary folder, its programs need no
# library path and no source tree; tessera reports the package's version, installs a root and
# builds the demo facility in it with the unpacked simulator; the desktop entry and AppStream
# data validate; every program has its manual page; the user guide is shipped whole; tessera's
# bash completion is installed.
# Usage: package_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/unpacked"
usr=$work/unpacked/usr
bin=$usr/bin
programs=(tessera tessera-gui tessera-monitor tessera-sim)
for program in "${programs[@]}"; do
    [ -x "$bin/$program" ] || fail "$program is not in /usr/bin"
    ! ldd "$bin/$program" | grep -q "not found" || fail "$program misses a library: $(ldd "$bin/$program")"
    zcat "$usr/share/man/man1/$program.1.gz" | grep -q "^\.TH \"\?${program^^}" ||
        fail "$program has no manual page"
done
grep -qx "complete -F _tessera tessera" "$usr/share/bash-completion/completions/tessera" ||
    fail "no bash completion for tessera"
for shipped in Language/Tesmsg.en Readers/Default.hwg; do
    [ -s "$usr/share/corvane-tessera/$shipped" ] || fail "$shipped is not shipped"
done

version=$(dpkg-deb -f "$deb" Version)
[ "$("$bin/tessera" --version)" = "Corvane Tessera $version" ] || fail "tessera --version"
[ "$(QT_QPA_PLATFORM=offscreen "$bin/tessera-gui" --version 2>/dev/null)" = "Corvane Tessera $version" ] ||
    fail "tessera-gui --version"
for program in tessera-monitor tessera-sim; do
    "$bin/$program" --help | grep -q "^usage: $program" || fail "$program --help"
done
# The guide is shipped and found beside the unpacked programs, its links and pictures whole.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/tessera" help import)" = "$usr/share/corvane-tessera/guide/import.html" ] ||
    fail "tessera help does not find the shipped guide"
python3 "$here/../guide/guide_test.py" "$usr/share/corvane-tessera/guide" "$bin/tessera" ||
    fail "the shipped guide has broken links or pictures"

# From an empty folder, so nothing can come from the current directory.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
root=$work/root
"$bin/tessera" --root "$root" install >"$work/install.out" || fail "install: $(cat "$work/install.out")"
for file in Tesdat.ini MastFac.mdf system.mdw; do
    [ -f "$root/$file" ] || fail "install left no $file"
done
# The start-up window's demo facility comes with the package.
cmp -s "$root/Davi Darada.lld" "$usr/share/corvane-tessera/Davi Darada.lld" ||
    fail "install did not lay down the shipped demo facility"
"$bin/tessera" --root "$root" demo </dev/null >"$work/demo.out" 2>&1 || fail "demo: $(cat "$work/demo.out")"
[ -f "$root/Facilities/Davi Darada.lld" ] || fail "the demo facility was not stored"
tr -d '\r' <"$root/Tesdat.ini" | grep -qx "TransferTool=$bin/tessera-sim" || fail "the demo did not use the unpacked simulator"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the programs wrote into the current folder"

desktop-file-validate "$usr/share/applications/com.corvane.Tessera.desktop"
grep -qx "Exec=tessera-gui" "$usr/share/applications/com.corvane.Tessera.desktop"
[ -s "$usr/share/icons/hicolor/scalable/apps/com.corvane.Tessera.svg" ] || fail "no icon"
appstreamcli validate --no-net "$usr/share/metainfo/com.corvane.Tessera.metainfo.xml"
echo "package test passed"
