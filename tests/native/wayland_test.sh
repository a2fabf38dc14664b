#!/usr/bin/env bash
# Under a headless Weston of its own: the game starts on Qt's Wayland platform, asked for by
# QT_QPA_PLATFORM and, in a Wayland session without an X server, by itself; its clock runs for
# a few seconds (its recording fills with clock ticks), and SIGTERM ends it with status 0; when
# the compositor dies under it, it ends with status 1 and one line.
# Needs weston and qt6-wayland.
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

weston --backend=headless-backend.so --socket=vellora-test --idle-time=0 \
    --log="$work/weston.log" >/dev/null 2>&1 &
weston=$!
children+=("$weston")
wait_for test -S "$XDG_RUNTIME_DIR/vellora-test" || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=vellora-test

# Plays for a few seconds of its clock on Wayland, then ends it.
play_on_wayland() {
    local recording=$work/$1.txt
    start_game --record "$recording"
    timeout=60 wait_for ticks_at_least "$recording" 30 ||
        fail "$1: the clock did not run: $(cat "$game_err")"
    grep -q libqwayland "/proc/$game/maps" ||
        fail "$1: the game does not run on Qt's Wayland platform"
    stop_game
    replays_cleanly "$recording"
}

QT_QPA_PLATFORM=wayland play_on_wayland asked
play_on_wayland session

# The compositor dies under the running game: it ends with status 1 and one line.
recording=$work/lost.txt
start_game --record "$recording"
timeout=60 wait_for ticks_at_least "$recording" 5 || fail "lost: the clock did not run: $(cat "$game_err")"
said_before=$(wc -l <"$game_err")
kill -KILL "$weston"
wait "$weston" 2>/dev/null || true
status=0
wait "$game" || status=$?
((status == 1)) || fail "the game ended with status $status when the compositor died: $(cat "$game_err")"
# Qt may warn on its own lines as the connection goes; the game's line comes once, last.
said=$(tail -n +$((said_before + 1)) "$game_err")
[[ $(tail -n 1 <<<"$said") == "MyOrba: lost the display: "* && $(grep -c '^MyOrba:' <<<"$said") == 1 ]] ||
    fail "the game did not say in one line that the display went away: $said"
replays_cleanly "$recording"
echo "wayland_test: the game ran on Wayland, asked for and by itself, ended on SIGTERM, and in one line when the compositor died"
