# The shell end-to-end tests' own desktop, as x_desktop.h is the Qt tests': a work directory
# removed at exit, children ended at exit, X servers on displays they pick, and waiting with a
# bound instead of sleeping. Sourced by the scripts; needs xvfb.

work=$(mktemp -d)
children=()
cleanup() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }

# Runs "$@" every tenth of a second until it succeeds, for at most $timeout seconds (30).
wait_for() {
    local tries=$((${timeout:-30} * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb with a screen of $1 on a display it picks; the display (":N") in $display.
start_xvfb() {
    local fifo=$work/xvfb.$RANDOM
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" 2>"$work/xvfb.err" &
    children+=($!)
    local number
    read -r -t 30 number <"$fifo" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
    display=:$number
}
