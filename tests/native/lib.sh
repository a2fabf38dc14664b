# Shared by the game's end-to-end scripts: a work directory removed at exit, X servers of
# their own, the game started with a fresh home, and waiting with a bound instead of sleeping.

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

# Starts the game ("$@" its arguments) with a home of its own; its pid in $game.
start_game() {
    local home
    home=$(mktemp -d "$work/home.XXXX")
    HOME=$home XDG_CONFIG_HOME=$home/.config "$program" "$@" >"$home.out" 2>"$home.err" &
    game=$!
    children+=("$game")
    game_err=$home.err
}

# Ends the game with SIGTERM and checks that it exits with status 0.
stop_game() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    ((status == 0)) || fail "the game ended with status $status after SIGTERM: $(cat "$game_err")"
}

# True once the recording $1 holds at least $2 lines "tick".
ticks_at_least() {
    local count
    count=$(grep -c '^tick$' "$1" 2>/dev/null) || count=${count:-0}
    ((count >= $2))
}
