#!/usr/bin/env bash
# Starts the built game five times under Xvfb, each time in a fresh home with a D-Bus session,
# and prints a table of medians over the starts:
#   - exec to the first painted frame on the screen (target at most 150 ms);
#   - resident memory after 60 s (at most 45 MB);
#   - processor use while the clock runs untouched, from 30 s to 60 s (at most 0.2 % of a core);
#   - processor use under 20 mouse moves a second over the board for 30 s (at most 0.25 %).
# Usage: bench/desktop_figures.sh [BUILD_DIR]   (default build/release, which must hold
# bin/MyOrba and bin/first_frame: cmake --preset release && cmake --build --preset release).
# RUNS=N changes the number of starts. Needs xvfb, xdotool and dbus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# One start, inside its own D-Bus session: prints "first_ms rss_kb idle_pct mouse_pct".
measure_one() {
    local game=$1 probe=$2 home
    home=$(mktemp -d)
    trap 'rm -rf "$home"' RETURN
    # The window sits at (122, 81) of a 1024 × 768 screen; its client pixel (20, 300) is
    # background, white once the first frame is painted.
    local first pid
    read -r first pid < <(HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home \
        "$probe" 142 381 ffffff "$game")
    local start=$SECONDS
    sleep_until() { while ((SECONDS - start < $1)); do sleep 0.2; done; }
    sleep_until 30
    local cpu30 cpu60 cpu90 t60 t90 rss
    cpu30=$(cpu_ticks "$pid")
    sleep_until 60
    cpu60=$(cpu_ticks "$pid")
    t60=$(date +%s.%N)
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    xdotool $(mouse_moves 600) >/dev/null
    cpu90=$(cpu_ticks "$pid")
    t90=$(date +%s.%N)
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    local hz
    hz=$(getconf CLK_TCK)
    awk -v f="$first" -v r="$rss" -v a="$cpu30" -v b="$cpu60" -v c="$cpu90" -v s="$t60" \
        -v e="$t90" -v hz="$hz" \
        'BEGIN { printf "%s %d %.3f %.3f\n", f, r, (b - a) / hz / 30 * 100, (c - b) / hz / (e - s) * 100 }'
}

# User and system time of a process in clock ticks.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# xdotool commands for `count` moves 50 ms apart, back and forth over the first board row.
mouse_moves() {
    local k x
    for ((k = 0; k < $1; ++k)); do
        x=$((122 + 66 + 42 * (k % 16)))
        printf 'mousemove %d 187 sleep 0.05 ' "$x"
    done
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if [[ "${1:-}" == --one ]]; then
    measure_one "$2" "$3"
    exit 0
fi

build=$(cd "${1:-$root/build/release}" && pwd)
game=$build/bin/MyOrba
probe=$build/bin/first_frame
runs=${RUNS:-5}
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "desktop_figures: $tool is missing" >&2; exit 1; }
done
[[ -x "$game" && -x "$probe" ]] || { echo "desktop_figures: build $game and $probe first" >&2; exit 1; }

exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -u "$display_fd" _ xvfb_pid
read -r -u "$display_fd" display_number
trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
export DISPLAY=:$display_number

results=()
for ((run = 1; run <= runs; ++run)); do
    # The session bus complains that it may not raise its file limit; that is harmless.
    line=$(dbus-run-session -- "$0" --one "$game" "$probe" 2>/dev/null)
    echo "start $run: $line" >&2
    results+=("$line")
done

column_median() { printf '%s\n' "${results[@]}" | awk -v c="$1" '{ print $c }' | median; }
printf '| Figure (median of %d starts, %d cores) | Target | Measured |\n' "$runs" "$(nproc)"
printf '|---|---|---|\n'
printf '| exec to the first painted frame | ≤ 150 ms | %s ms |\n' "$(column_median 1)"
printf '| resident memory after 60 s | ≤ 45 MB | %.1f MB |\n' "$(column_median 2 | awk '{ print $1 / 1024 }')"
printf '| processor, clock running untouched for 30 s | ≤ 0.2 %% | %s %% |\n' "$(column_median 3)"
printf '| processor, 20 mouse moves a second for 30 s | ≤ 0.25 %% | %s %% |\n' "$(column_median 4)"
