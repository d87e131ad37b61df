# Sourced by the command-line test scripts after setting $tessera.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs tessera on the test's root, never waiting for input.
t() { "$tessera" --root "$root" "$@" </dev/null; }

# A fresh root, removed when the script ends.
new_root() {
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
}

# A fresh root with an installation, the manager's own password and the facility $1.
new_site() {
    new_root
    export TESSERA_OPERATOR=manager
    t install >/dev/null
    TESSERA_PASSWORD=583920 TESSERA_NEW_PASSWORD=Site2026 t operator password 2>/dev/null
    export TESSERA_PASSWORD=Site2026
    t facility create "$1" >/dev/null
}

# The command must be refused with the message on stderr.
refused() {
    local message=$1
    shift
    if t "$@" >"$root/out" 2>"$root/err"; then fail "accepted: $*"; fi
    grep -qF -- "$message" "$root/err" || fail "message for $*: $(cat "$root/err")"
}
