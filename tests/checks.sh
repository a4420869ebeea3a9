# Sourced by the shell tests: named checks that count what passes and fails,
# so one failed check does not hide the ones after it.
passes=0
failures=0
check() { # description, then a command that must succeed
    local what=$1; shift
    if "$@"; then echo "PASS: $what"; passes=$((passes + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
equals() { [ "$1" = "$2" ] || { echo "   got '$1', want '$2'"; return 1; }; }
