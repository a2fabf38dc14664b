#!/usr/bin/env bash
# On an X server of its own: the scale probe at QT_SCALE_FACTOR 1, 2, 1.25 and 1.5. At a
# factor that rounds to 2 its window shows exactly the one-to-one picture with every pixel
# doubled, and a click at doubled coordinates arrives at the client point it was aimed at;
# below 1.5 it stays one to one. Needs xvfb, xwd (x11-apps), xdotool and imagemagick.
set -euo pipefail
probe=$1
work=$(mktemp -d)
server=0
cleanup() {
    [[ $server == 0 ]] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "scale_e2e_test: $*" >&2; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.err" & echo "pid $!")
read -r _ server <&3
read -r -t 30 display <&3 || fail "Xvfb did not start"
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY

# Runs the probe at factor $1 until it has painted; its window id in $window, pid in $pid.
start_probe() {
    QT_SCALE_FACTOR=$1 "$probe" >"$work/out.$1" 2>"$work/err.$1" &
    pid=$!
    for _ in $(seq 300); do
        window=$(awk '/^window/ { print $2 }' "$work/out.$1")
        [[ -n $window ]] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/err.$1" >&2
    fail "the probe at factor $1 did not paint"
}

# A PNG of the probe's window once the screen shows what it painted (its first pixel black).
capture() {
    for _ in $(seq 100); do
        xwd -silent -id "$window" -out "$work/shot.xwd"
        /usr/bin/convert "xwd:$work/shot.xwd" "$2"
        [[ $(/usr/bin/convert "$2" -format '%[pixel:p{0,0}]' info:) == *"0,0,0"* ]] && return 0
        sleep 0.1
    done
    fail "the window at factor $1 never showed its picture"
}

stop_probe() {
    kill -TERM "$pid"
    wait "$pid" || fail "the probe at factor $1 ended with status $?"
}

size() { /usr/bin/convert "$1" -format '%wx%h' info:; }

start_probe 1
capture 1 "$work/one.png"
stop_probe 1
[[ $(size "$work/one.png") == 80x60 ]] || fail "one to one the window is $(size "$work/one.png")"
/usr/bin/convert "$work/one.png" -filter point -resize 200% "$work/doubled.png"

for factor in 2 1.5 1.25; do
    start_probe "$factor"
    capture "$factor" "$work/shot.png"
    expected=$work/doubled.png
    scale=2
    [[ $factor == 1.25 ]] && { expected=$work/one.png; scale=1; }
    [[ $(size "$work/shot.png") == $(size "$expected") ]] ||
        fail "at factor $factor the window is $(size "$work/shot.png"), not $(size "$expected")"
    differing=$(/usr/bin/compare -metric AE "$expected" "$work/shot.png" null: 2>&1 || true)
    [[ $differing == 0 ]] || fail "at factor $factor $differing pixels differ from the expected picture"
    for point in "0 0" "17 23" "79 59"; do
        read -r x y <<<"$point"
        xdotool mousemove --window "$window" $((x * scale + scale - 1)) $((y * scale + scale - 1)) click 1
        for _ in $(seq 100); do
            grep -q "^click $x $y\$" "$work/out.$factor" && break
            sleep 0.1
        done
        grep -q "^click $x $y\$" "$work/out.$factor" ||
            fail "at factor $factor a click aimed at ($x, $y) arrived as: $(grep click "$work/out.$factor" | tail -1)"
    done
    stop_probe "$factor"
done
echo "scale_e2e_test: doubled exactly at 2 and 1.5, one to one at 1.25, clicks mapped back"
