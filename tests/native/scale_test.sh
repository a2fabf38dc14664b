#!/usr/bin/env bash
# The game on two X servers of its own, one at QT_SCALE_FACTOR 1 and one at 2, both dealt in
# the same second: a click on the last screen pixel of the block that shows client pixel
# (86, 129) selects ball 0 at factor 2 as the click on (86, 129) does at factor 1, and then
# the window at factor 2 is exactly the one at factor 1 with every pixel doubled (the time
# bar, which the clock moves on its own, aside). Needs xvfb, xdotool, x11-apps, imagemagick.
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

start_xvfb 1280x1024x24
one=$display
start_xvfb 2048x1536x24
two=$display

# Starts the game at factor $2 on display $1, recording into $work/$2.txt; its pid in $3.
start_at() {
    rm -f "$work/$2.txt"
    DISPLAY=$1 QT_SCALE_FACTOR=$2 start_game --record "$work/$2.txt"
    printf -v "$3" %s "$game"
    timeout=60 wait_for grep -qs '^level 1$' "$work/$2.txt" || fail "the game at factor $2 did not start"
}
first_second() { grep -m1 '^time ' "$1"; }
window_on() { DISPLAY=$1 xdotool search --name '^Vellora$' | head -1; }

# Both games must deal the same board: start them again until they did it in one second.
for attempt in 1 2 3 4 5; do
    start_at "$one" 1 game_one
    start_at "$two" 2 game_two
    [[ $(first_second "$work/1.txt") == $(first_second "$work/2.txt") ]] && break
    game=$game_one stop_game
    game=$game_two stop_game
    ((attempt < 5)) || fail "the two games never started in the same second"
done
timeout=60 wait_for test -n "$(window_on "$one")" || fail "no window at factor 1"
timeout=60 wait_for test -n "$(window_on "$two")" || fail "no window at factor 2"
window_one=$(window_on "$one") window_two=$(window_on "$two")

DISPLAY=$one xdotool mousemove --window "$window_one" 86 129 click 1
DISPLAY=$two xdotool mousemove --window "$window_two" 173 259 click 1
for factor in 1 2; do
    wait_for grep -qs '^click 0$' "$work/$factor.txt" ||
        fail "at factor $factor the click did not select ball 0: $(grep '^click' "$work/$factor.txt")"
done

# Captures the window $2 on display $1 as PNG $3 with the time bar's rectangle, scaled by $4,
# painted over.
capture() {
    DISPLAY=$1 xwd -silent -id "$2" -out "$work/shot.xwd"
    /usr/bin/convert "xwd:$work/shot.xwd" -fill black \
        -draw "rectangle $((207 * $4)),$((44 * $4)) $((569 * $4 - 1)),$((55 * $4 - 1))" "$3"
}
same_pictures() {
    capture "$one" "$window_one" "$work/one.png" 1
    capture "$two" "$window_two" "$work/two.png" 2
    /usr/bin/convert "$work/one.png" -filter point -resize 200% "$work/doubled.png"
    [[ $(/usr/bin/compare -metric AE "$work/doubled.png" "$work/two.png" null: 2>&1) == 0 ]]
}
size() { /usr/bin/convert "$1" -format '%wx%h' info:; }
timeout=20 wait_for same_pictures ||
    fail "at factor 2 the window ($(size "$work/two.png")) is not the one at 1 doubled ($(size "$work/doubled.png"))"
[[ $(size "$work/one.png") == 774x544 ]] || fail "at factor 1 the client is $(size "$work/one.png")"
game=$game_one stop_game
game=$game_two stop_game
replays_cleanly "$work/1.txt"
replays_cleanly "$work/2.txt"
echo "scale_test: at factor 2 the window is the one at 1 doubled and a click selects the same ball"
