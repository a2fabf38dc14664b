#!/usr/bin/env bash
# The game's desktop cost side by side with three references, in one interleaved run: the bare
# Qt 6 Widgets program of bench/bare_widget.cpp (the least a Qt program costs), the floor of
# bench/caption_widget.cpp (the same plus the game's line of Chinese captions in its Song face:
# the least a Qt program that shows Chinese text costs) and KShisen (a desktop game of the same
# genre, installed from Debian when it is missing). The game and the floor also run at scale 2
# (QT_SCALE_FACTOR=2 on a screen twice as wide and high). Each round starts every program once,
# in a rotating order, each on its own Xvfb inside its own D-Bus session and in a fresh home,
# and measures:
#   - exec to the first painted frame on the screen;
#   - resident memory and its proportional share (PSS) once the untouched interval is over;
#   - processor use and wake-ups while it runs untouched (the game's clock running), from
#     SETTLE seconds after the start for IDLE seconds: processor time from /proc/PID/stat,
#     wake-ups as the main thread's context switches from /proc/PID/status (all threads' too);
#   - processor use under 20 mouse moves a second over the board for MOVES seconds (at scale 1).
# Prints each figure's median with its spread (lowest to highest) and the game's ratio to each
# reference. Not part of the tests: it takes minutes and its figures depend on the machine.
# Usage: bench/desktop_figures.sh [BUILD_DIR]   (default build/release, which must hold
# bin/MyOrba, bin/bare_widget, bin/caption_widget and bin/first_frame: cmake --preset release
# -DBUILD_TESTING=ON && cmake --build --preset release). ROUNDS (default 5; fewer is a quick
# look, and the output says so), SETTLE (30), IDLE (30) and MOVES (30) change the run;
# NO_KSHISEN=1 leaves KShisen out. DISPLAY_NUMBER=N runs every X server as display :N (one at a
# time) instead of letting each pick a free number, to keep out of the way of other X servers.
# Extra environment for the game goes in
# GAME_ENV (say GAME_ENV=QT_XCB_NO_MITSHM=1). BEFORE=OTHER_BUILD_DIR adds the game of another
# build (bin/MyOrba there, say of the commit before a change) to the same rounds, at both
# scales, as a column of its own and the game's ratio to it. Needs xvfb, xdotool and dbus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
settle=${SETTLE:-30}
idle=${IDLE:-30}
moves=${MOVES:-30}

# User and system time of a process in clock ticks.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# Voluntary and involuntary context switches of the main thread, and of all threads.
switches() {
    awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"
}
all_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

# xdotool commands for `count` moves 50 ms apart, back and forth over the game's first board
# row (the window sits at (122, 81) of a 1024 × 768 screen).
mouse_moves() {
    local k x
    for ((k = 0; k < $1; ++k)); do
        x=$((122 + 66 + 42 * (k % 16)))
        printf 'mousemove %d 187 sleep 0.05 ' "$x"
    done
}

# The processor share under the mouse moves, or "-" when the program runs scaled (the moves'
# coordinates are the unscaled screen's).
moves_ticks() {
    if [[ -n "${QT_SCALE_FACTOR:-}" ]]; then
        echo -
        return
    fi
    xdotool $(mouse_moves $((moves * 20))) >/dev/null
    cpu_ticks "$1"
}

# One start of one program, inside its own D-Bus session; prints
# "first_ms rss_kb pss_kb idle_pct wakeups_per_s all_wakeups_per_s moves_pct" (moves_pct "-"
# when scaled).
measure_one() {
    local probe=$1
    shift
    local home
    home=$(mktemp -d)
    trap 'rm -rf "$home"' RETURN
    local first pid
    read -r first pid < <(HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
        XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home "$probe" "$@")
    [[ "$first" != - ]] || { kill "$pid"; echo "desktop_figures: no frame from $*" >&2; return 1; }
    local start=$SECONDS
    sleep_until() { while ((SECONDS - start < $1)); do sleep 0.2; done; }
    sleep_until "$settle"
    local c0 s0 a0 t0 c1 s1 a1 t1 c2 t2 rss pss
    c0=$(cpu_ticks "$pid") s0=$(switches "$pid") a0=$(all_switches "$pid") t0=$(date +%s.%N)
    sleep_until $((settle + idle))
    c1=$(cpu_ticks "$pid") s1=$(switches "$pid") a1=$(all_switches "$pid") t1=$(date +%s.%N)
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    c2=$(moves_ticks "$pid") t2=$(date +%s.%N)
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    awk -v f="$first" -v r="$rss" -v p="$pss" -v c0="$c0" -v c1="$c1" -v c2="$c2" \
        -v s0="$s0" -v s1="$s1" -v a0="$a0" -v a1="$a1" -v t0="$t0" -v t1="$t1" -v t2="$t2" \
        -v hz="$(getconf CLK_TCK)" 'BEGIN {
            printf "%s %d %d %.3f %.2f %.2f ", f, r, p, (c1 - c0) / hz / (t1 - t0) * 100,
                (s1 - s0) / (t1 - t0), (a1 - a0) / (t1 - t0)
            if (c2 == "-") print "-"; else printf "%.3f\n", (c2 - c1) / hz / (t2 - t1) * 100 }'
}

if [[ "${1:-}" == --one ]]; then
    shift
    measure_one "$@"
    exit 0
fi

build=$(cd "${1:-$root/build/release}" && pwd)
game=$build/bin/MyOrba
bare=$build/bin/bare_widget
floor=$build/bin/caption_widget
probe=$build/bin/first_frame
rounds=${ROUNDS:-5}
((rounds >= 1)) || { echo "desktop_figures: at least 1 round" >&2; exit 1; }
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "desktop_figures: $tool is missing" >&2; exit 1; }
done
before=""
[[ -z "${BEFORE:-}" ]] || before=$(cd "$BEFORE" && pwd)/bin/MyOrba
for program in "$game" "$bare" "$floor" "$probe" ${before:+"$before"}; do
    [[ -x "$program" ]] || { echo "desktop_figures: build $program first" >&2; exit 1; }
done
# A program's name, with "@2" when it runs at scale 2.
programs=(game bare floor game@2 floor@2)
[[ -z "$before" ]] || programs+=(before before@2)
if [[ -z "${NO_KSHISEN:-}" ]]; then
    if [[ ! -x /usr/games/kshisen ]]; then
        echo "desktop_figures: installing kshisen from Debian" >&2
        apt-get install -y kshisen >/dev/null
    fi
    programs+=(kshisen)
fi

# The command line of the probe for each program: where to watch, for what, and what to run.
# The Qt programs paint the watched pixel white (at scale 2 the same logical pixel, twice as far
# from the corner); KShisen's window sits at the screen's corner and paints over the black root.
# The references start without a wrapper, and so does the game unless it is given an
# environment: env's own exec would count as the game's start-up.
probe_args() {
    local scale=$2
    local white="$((142 * scale)) $((381 * scale)) ffffff"
    case $1 in
    game) echo "$white ${GAME_ENV:+/usr/bin/env $GAME_ENV} $game" ;;
    before) echo "$white ${GAME_ENV:+/usr/bin/env $GAME_ENV} $before" ;;
    bare) echo "$white $bare" ;;
    floor) echo "$white $floor" ;;
    kshisen) echo "300 300 !000000 /usr/games/kshisen" ;;
    esac
}

# One start on a fresh X server; prints the figures of measure_one.
run_on_own_server() {
    local name=${1%@*} scale=1 display_fd xvfb_pid display_number line
    [[ "$1" != *@* ]] || scale=${1#*@}
    exec {display_fd}< <(Xvfb ${DISPLAY_NUMBER:+":$DISPLAY_NUMBER"} -displayfd 1 \
        -screen 0 "$((1024 * scale))x$((768 * scale))x24" -br -nolisten tcp 2>/dev/null &
        echo "pid $!")
    read -r -u "$display_fd" _ xvfb_pid
    read -r -u "$display_fd" display_number || {
        exec {display_fd}<&-
        echo "desktop_figures: no X server${DISPLAY_NUMBER:+ on :$DISPLAY_NUMBER}" >&2
        return
    }
    # The session bus complains that it may not raise its file limit; that is harmless.
    local scaling=(-u QT_SCALE_FACTOR)
    ((scale == 1)) || scaling=("QT_SCALE_FACTOR=$scale")
    line=$(DISPLAY=:$display_number env "${scaling[@]}" dbus-run-session -- \
        "$0" --one "$probe" $(probe_args "$name" "$scale") 2>/dev/null) || line=""
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
    exec {display_fd}<&-
    echo "$line"
}

declare -A results
started_load=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 0; round < rounds; ++round)); do
    count=${#programs[@]}
    for ((k = 0; k < count; ++k)); do
        program=${programs[$(((k + round) % count))]}
        line=$(run_on_own_server "$program")
        echo "round $((round + 1)) $program: ${line:-failed}" >&2
        [[ -n "$line" ]] && results[$program]+="$line"$'\n'
    done
done

# The median and the spread of column `c` of a program's lines, scaled by `scale`.
stats() {
    printf '%s' "${results[$1]:-}" | awk -v c="$2" -v s="$3" 'NF && $c != "-" { print $c / s }' |
        sort -g | awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "- - -"; exit }
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            print m, v[1], v[NR] }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'
}

difference() {
    awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%+" substr(f, 2), a - b }'
}

# One figure's row at one scale (`at` is "" or "@2"): the game, the other build's game when
# there is one, the references, the game's ratios to each of them and its distance from the
# floor.
row() {
    local name=$1 column=$2 scale=$3 format=$4 at=${5:-} g o k b f
    read -r g gl gh < <(stats "game$at" "$column" "$scale")
    read -r o ol oh < <(stats "before$at" "$column" "$scale")
    read -r k kl kh < <(stats "kshisen$at" "$column" "$scale")
    read -r b bl bh < <(stats "bare$at" "$column" "$scale")
    read -r f fl fh < <(stats "floor$at" "$column" "$scale")
    cell() { [[ $1 == - ]] && echo - || printf "$format ($format–$format)" "$1" "$2" "$3"; }
    local cells=("$name" "$(cell "$g" "$gl" "$gh")")
    [[ -z "$before" ]] || cells+=("$(cell "$o" "$ol" "$oh")")
    cells+=("$(cell "$k" "$kl" "$kh")" "$(cell "$b" "$bl" "$bh")" "$(cell "$f" "$fl" "$fh")")
    [[ -z "$before" ]] || cells+=("$(ratio "$g" "$o")")
    cells+=("$(ratio "$g" "$k")" "$(ratio "$g" "$b")" "$(ratio "$g" "$f")"
        "$(difference "$g" "$f" "$format")")
    printf '| %s ' "${cells[@]}"
    printf '|\n'
}

printf '\nMedian (lowest–highest) of %d rounds; %d cores, load average %s at the start and %s at the end; untouched from %d s for %d s, then %d s of moves.\n' \
    "$rounds" "$(nproc)" "$started_load" "$(cut -d' ' -f1-3 /proc/loadavg)" "$settle" "$idle" \
    "$moves"
((rounds >= 5)) || printf 'A quick look: %d rounds are fewer than the five a figure needs.\n' "$rounds"
printf '\n| figure | Vellora |%s KShisen | bare Qt 6 widget | Chinese-text floor |%s ÷ KShisen | ÷ bare | ÷ floor | − floor |\n' \
    "${before:+ Vellora before |}" "${before:+ ÷ before |}"
printf '|---|---|%s---|---|---|%s---|---|---|---|\n' "${before:+---|}" "${before:+---|}"
row 'exec → first painted frame (ms)' 1 1 '%.1f'
row 'resident memory (MB)' 2 1024 '%.1f'
row 'PSS (MB)' 3 1024 '%.1f'
row 'processor, untouched (%)' 4 1 '%.3f'
row 'wake-ups a second, untouched (main thread)' 5 1 '%.1f'
row 'wake-ups a second, untouched (all threads)' 6 1 '%.1f'
row 'processor, 20 mouse moves a second (%)' 7 1 '%.3f'
row 'scale 2: exec → first painted frame (ms)' 1 1 '%.1f' @2
row 'scale 2: resident memory (MB)' 2 1024 '%.1f' @2
row 'scale 2: PSS (MB)' 3 1024 '%.1f' @2
row 'scale 2: processor, untouched (%)' 4 1 '%.3f' @2
row 'scale 2: wake-ups a second, untouched (main thread)' 5 1 '%.1f' @2
