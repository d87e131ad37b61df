#!/usr/bin/env bash
# The package installs with apt and its installed tessera builds the demo facility in a
# temporary root; the package is removed again afterwards. Runs as root only, and leaves alone
# a machine that has the package installed already. Usage: installed_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
if dpkg-query -W -f='${Status}' corvane-tessera 2>/dev/null | grep -q "install ok installed"; then
    echo "corvane-tessera is installed on this machine already; the installed test is left out"
    exit 0
fi
work=$(mktemp -d)
export DEBIAN_FRONTEND=noninteractive
trap 'apt-get remove -y -q corvane-tessera >/dev/null; rm -rf "$work"' EXIT
apt-get install -y -q "$deb" >"$work/apt.out" 2>&1 || { cat "$work/apt.out" >&2; exit 1; }
[ "$(command -v tessera)" = /usr/bin/tessera ] || { echo "FAIL: tessera is not on the path" >&2; exit 1; }
cd "$work"
tessera --root "$work/root" demo </dev/null >"$work/demo.out" 2>&1 ||
    { echo "FAIL: the installed demo: $(cat "$work/demo.out")" >&2; exit 1; }
[ -f "$work/root/Facilities/Davi Darada.lld" ] || { echo "FAIL: no demo facility" >&2; exit 1; }
# The desktop program's libraries and Qt plugins come with the package's dependencies.
QT_QPA_PLATFORM=offscreen tessera-gui --version >"$work/gui.out" 2>&1 ||
    { echo "FAIL: the installed tessera-gui: $(cat "$work/gui.out")" >&2; exit 1; }
echo "installed package test passed"
