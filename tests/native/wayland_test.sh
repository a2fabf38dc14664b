#!/usr/bin/env bash
# Under a headless Weston of its own: the game starts on Qt's Wayland platform, asked for by
# QT_QPA_PLATFORM and, in a Wayland session without an X server, by itself; its clock runs for
# a few seconds (its recording fills with clock ticks), and SIGTERM ends it with status 0, each of
# many times, without touching memory its end has freed (one run under valgrind); when the
# compositor dies under it, it ends with status 1 and one line.
# Needs weston, qt6-wayland and valgrind.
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

# SIGTERM, again and again: every end is a clean one with status 0. Qt 6.4's own teardown of its
# Wayland connection reads freed memory, which aborted one end in a few; valgrind sees each such
# read, so one run under it shows what the count alone only now and then would.
for run in {1..8}; do
    recording=$work/term.$run.txt
    start_game --record "$recording"
    timeout=60 wait_for ticks_at_least "$recording" 3 || fail "run $run: the clock did not run: $(cat "$game_err")"
    stop_game
done
program_alone=$program
program=$work/under-valgrind
printf '#!/bin/sh\nexec valgrind --log-file=%s "%s" "$@"\n' "$work/valgrind.log" "$program_alone" >"$program"
chmod +x "$program"
start_game --record "$work/valgrind.txt"
timeout=180 wait_for ticks_at_least "$work/valgrind.txt" 3 || fail "under valgrind: the clock did not run: $(cat "$game_err")"
stop_game
program=$program_alone
grep -q 'ERROR SUMMARY' "$work/valgrind.log" || fail "valgrind did not watch the game: $(cat "$work/valgrind.log")"
! grep -q "free'd" "$work/valgrind.log" ||
    fail "the game's end read memory that had been freed: $(grep -B3 -A14 'Invalid' "$work/valgrind.log")"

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
echo "wayland_test: the game ran on Wayland, asked for and by itself, ended cleanly on SIGTERM ten times and once under valgrind, and in one line when the compositor died"
