# Shared by the game's end-to-end scripts: the desktop of tests/support (a work directory
# removed at exit, X servers of their own, waiting with a bound instead of sleeping) and the
# game started with a fresh home.

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_desktop.sh"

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

# Fails unless orba-sim ($ORBA_SIM) takes every line of the recording $1.
replays_cleanly() {
    local refused
    refused=$("$ORBA_SIM" <"$1" 2>&1 >/dev/null) && [[ -z $refused ]] ||
        fail "orba-sim refused the recording $1: $refused"
}
