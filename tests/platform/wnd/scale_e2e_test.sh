#!/usr/bin/env bash
# On an X server of its own: the scale probe's window, and in a second run its dialog, at
# QT_SCALE_FACTOR 1, 2, 1.5 and 1.25. At a factor that rounds to 2 each shows exactly its
# one-to-one picture with every pixel doubled, and a click on the last screen pixel of a
# pixel's block arrives at that client pixel; at 1.25 it stays one to one. Needs xvfb, xwd
# (x11-apps), xdotool and imagemagick.
set -euo pipefail
probe=$1
source "$(dirname "$0")/../../support/x_desktop.sh"

start_xvfb 1280x1024x24
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY

announced() { window=$(awk -v kind="$1" '$1 == kind { print $2 }' "$out") && [[ -n $window ]]; }
# The probe's $1 ("window" or "dialog") at factor $2: its X window id in $window.
start_probe() {
    out=$work/out.$1.$2
    local mode=()
    [[ $1 == dialog ]] && mode=(dialog)
    QT_SCALE_FACTOR=$2 "$probe" "${mode[@]}" >"$out" 2>"$work/err" &
    pid=$!
    children+=("$pid")
    wait_for announced "$1" || fail "the probe's $1 at factor $2 did not paint: $(cat "$work/err")"
}
stop_probe() {
    kill -TERM "$pid"
    wait "$pid" || fail "the probe ended with status $? after SIGTERM"
}
# The window as PNG $1 once the screen shows what it painted (its first pixel black).
shows_picture() {
    xwd -silent -id "$window" -out "$work/shot.xwd" &&
        /usr/bin/convert "xwd:$work/shot.xwd" "$1" &&
        [[ $(/usr/bin/convert "$1" -format '%[pixel:p{0,0}]' info:) == *"0,0,0"* ]]
}
size() { /usr/bin/convert "$1" -format '%wx%h' info:; }
clicked() { grep -q "^$1-click $2 $3\$" "$out"; }

for kind in window dialog; do
    start_probe "$kind" 1
    wait_for shows_picture "$work/one.png" || fail "the $kind never showed its picture"
    stop_probe
    /usr/bin/convert "$work/one.png" -filter point -resize 200% "$work/doubled.png"
    IFS=x read -r width height <<<"$(size "$work/one.png")"
    for factor in 2 1.5 1.25; do
        start_probe "$kind" "$factor"
        wait_for shows_picture "$work/shot.png" || fail "the $kind at $factor never showed its picture"
        expected=$work/doubled.png scale=2
        [[ $factor == 1.25 ]] && expected=$work/one.png scale=1
        [[ $(size "$work/shot.png") == $(size "$expected") ]] ||
            fail "the $kind at $factor is $(size "$work/shot.png"), not $(size "$expected")"
        differing=$(/usr/bin/compare -metric AE "$expected" "$work/shot.png" null: 2>&1 || true)
        [[ $differing == 0 ]] || fail "the $kind at $factor: $differing pixels differ"
        for point in "0 0" "17 23" "$((width - 1)) $((height - 1))"; do
            read -r x y <<<"$point"
            xdotool mousemove --window "$window" $((x * scale + scale - 1)) \
                $((y * scale + scale - 1)) click 1
            wait_for clicked "$kind" "$x" "$y" ||
                fail "the $kind at $factor: a click on ($x, $y) arrived as $(grep click "$out" | tail -1)"
        done
        stop_probe
    done
done
echo "scale_e2e_test: a window and a dialog doubled exactly at 2 and 1.5, one to one at 1.25, clicks mapped back"
