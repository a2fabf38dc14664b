#!/usr/bin/env bash
# The game on a sway desktop with waybar as its bar and tray, natively on Wayland or through
# Xwayland (MODE native or xwayland), driven with real input: the pointer through a virtual
# pointer of the compositor's own protocol, the keys through wtype's virtual keyboard. What the
# desktop shows is read from sway's tree (which window is on top and has the keys, and where),
# the game's clock from its recording. The cases, one table for both modes:
#   - a click without a motion before it presses a button;
#   - About, the leaderboard and the time-out box each open over the game, stay above it and
#     keep the keys when the player clicks the game;
#   - the name box takes a typed name with Enter;
#   - the boss key leaves the game paused, with the tray and without it.
# sway refuses root and picks its Xwayland display from :0 up, so the desktop runs as nobody in
# a mount, network and process namespace of its own with a private /tmp. Needs root, sway,
# waybar, wtype, xwayland and the virtual pointer built beside this script.
# Usage: sway_e2e_test.sh PROGRAM VIRTUAL_POINTER MODE
set -euo pipefail
program=$1
pointer_program=$2
mode=$3

((EUID == 0)) || { echo "sway_e2e_test: needs root for its namespaces; skipped"; exit 77; }
if [[ -z ${VELLORA_SWAY_NAMESPACE:-} ]]; then
    export VELLORA_SWAY_NAMESPACE=1
    exec unshare --mount --net --pid --fork --kill-child --mount-proc "$0" "$@"
fi
# The private /tmp hides whatever lay in the real one, the tree and the build among them when
# they are there: what the test reads of them is held open across the mount.
here=$(dirname "$0")
exec {support_in}<"$here/../support/x_desktop.sh" {views_in}<"$here/sway_views.py" \
    {program_in}<"$program" {pointer_in}<"$pointer_program"
mount -t tmpfs -o mode=1777 tmpfs /tmp
mkdir -m 1777 /tmp/.X11-unix
# The work directory lies in the private /tmp, where the desktop's user reaches it.
export TMPDIR=/tmp
source "/dev/fd/$support_in"
cd "$work"
views=$work/sway_views.py
cp "/dev/fd/$views_in" "$views"

# For what a step must bring, on a loaded machine.
kWait=30
# How long a fault that shows at once (a clock that keeps running) is given to show.
kQuiet=2
readonly screen_w=1024 screen_h=768 main_w=774 main_h=544
# Client points of the main window: the top bar's buttons and a ball beside any dialog.
readonly about_button="730 20" rank_button="655 20" beside_dialogs="745 330"

player=nobody
chown "$player:" "$work"
cp "/dev/fd/$program_in" "$work/MyOrba"
cp "/dev/fd/$pointer_in" "$work/virtual-pointer"
chmod 755 "$work/MyOrba" "$work/virtual-pointer"
exec {support_in}<&- {views_in}<&- {program_in}<&- {pointer_in}<&-
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/.config/waybar"
chown -R "$player:" "$XDG_RUNTIME_DIR" "$HOME"

# Runs "$@" as the player, with the desktop's environment once it is up; in place of the shell
# that calls it (for a child whose pid must be the program's own).
as_player_in_place() {
    exec setpriv --reuid="$(id -u "$player")" --regid="$(id -g "$player")" --clear-groups \
        env ${session_env:-} "$@"
}
as_player() { (as_player_in_place "$@"); }

start_sway() {
    echo '{"layer":"top","modules-right":["tray"]}' >"$HOME/.config/waybar/config"
    cat >"$work/bar.sh" <<EOF
#!/bin/sh
echo \$\$ >$work/bar.pid
exec waybar "\$@"
EOF
    chmod 755 "$work/bar.sh"
    cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution ${screen_w}x${screen_h}
bar {
    swaybar_command $work/bar.sh
}
exec env >$work/session.env
EOF
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        as_player_in_place dbus-run-session -- sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    children+=($!)
    timeout=$kWait wait_for test -s "$work/session.env" || fail "sway did not start: $(tail -5 "$work/sway.log")"
    session_env=$(grep -E '^(WAYLAND_DISPLAY|DISPLAY|SWAYSOCK|DBUS_SESSION_BUS_ADDRESS)=' "$work/session.env" |
        tr '\n' ' ')
    session_env+=" XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR HOME=$HOME"
    timeout=$kWait wait_for test -s "$work/bar.pid" || fail "waybar did not start"
    # One pointer device for the whole run, as a player's mouse is.
    mkfifo "$work/pointer.in"
    chmod 666 "$work/pointer.in"
    as_player_in_place "$work/virtual-pointer" "$screen_w" "$screen_h" <"$work/pointer.in" >"$work/pointer.out" &
    children+=($!)
    exec 7>"$work/pointer.in"
}

# Sends one step of the virtual pointer ("at X Y", "by DX DY", "click") and waits until the
# compositor took it.
pointer_steps=0
pointer() {
    echo "$*" >&7
    pointer_steps=$((pointer_steps + 1))
    timeout=$kWait wait_for pointer_took || fail "the virtual pointer did not take '$*': $(cat "$work/pointer.out")"
}
pointer_took() { (($(grep -c '^ok$' "$work/pointer.out") >= pointer_steps)); }

keys() { as_player wtype -s 200 "$@" -s 200; }

# Starts the game afresh (its pid in $game, its recording in $recording), on Wayland or
# through Xwayland, and waits for its main window.
start_game() {
    local home
    home=$(mktemp -d "$work/game.XXXX")
    chown "$player:" "$home"
    recording=$home/recording.txt
    local platform=wayland
    [[ $mode == xwayland ]] && platform=xcb
    as_player_in_place HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=$platform \
        "$work/MyOrba" --record "$recording" >"$home/out" 2>"$home/err" &
    game=$!
    children+=("$game")
    game_home=$home
    timeout=$kWait wait_for main_window || fail "$mode: the game's window did not come: $(cat "$home/err")"
}

stop_game() {
    kill -TERM "$game"
    wait "$game" || true
}

# The game's windows, bottom to top: "FOCUSED X Y W H" each.
game_views() { as_player swaymsg -t get_tree | python3 "$views" "$game"; }

# The main window's content on the screen into $main_x $main_y; false while it is not shown.
main_window() {
    local line
    line=$(game_views | awk -v w=$main_w -v h=$main_h '$4 == w && $5 == h' | head -1)
    [[ -n $line ]] || return 1
    read -r _ main_x main_y _ _ <<<"$line"
}

# True while a window of the game other than the main one is shown; its line in $dialog.
dialog_shown() {
    dialog=$(game_views | awk -v w=$main_w -v h=$main_h '!($4 == w && $5 == h)' | tail -1)
    [[ -n $dialog ]]
}
dialog_gone() { ! dialog_shown; }

# True while the dialog is the topmost window of the game and has the keys.
dialog_in_front() {
    local top
    top=$(game_views | tail -1)
    dialog_shown && [[ $top == "$dialog" && $top == 1* ]]
}

# The dialog lies over the main window. sway places a new floating window in the middle of
# the output, whatever its parent, and offers no way to ask for a place over the parent; the
# game opens in the middle too, so that is over it.
dialog_over_game() {
    local x y w h
    read -r _ x y w h <<<"$dialog"
    ((x >= main_x && y >= main_y && x + w <= main_x + main_w && y + h <= main_y + main_h))
}

# Moves the pointer onto the client point "X Y" of the main window with a motion over it first.
point_at() {
    local x y
    read -r x y <<<"$1"
    pointer at $((main_x + x - 3)) $((main_y + y))
    pointer by 3 0
}

ticks() { grep -c '^tick$' "$recording" 2>/dev/null || true; }
clock_runs() { local before; before=$(ticks); sleep 0.3; (($(ticks) > before)); }
clock_stands() {
    local before
    before=$(ticks)
    sleep "$kQuiet"
    (($(ticks) == before))
}

# A dialog, opened by `open`, lies over the game and in front; a click on the game leaves
# it in front, and `key` (which closes it) reaches it.
check_dialog() {
    local what=$1 open=$2 key=$3
    $open
    timeout=$kWait wait_for dialog_shown || fail "$mode: $what did not open"
    timeout=$kWait wait_for dialog_in_front || fail "$mode: $what did not open in front: $(game_views)"
    dialog_over_game || fail "$mode: $what is not over the game: $dialog, game at $main_x $main_y"
    point_at "$beside_dialogs"
    pointer click
    timeout=$kWait wait_for dialog_in_front || fail "$mode: a click on the game left $what behind it: $(game_views)"
    local place=${dialog#* }
    keys -k "$key"
    timeout=$kWait wait_for window_gone "$place" || fail "$mode: $key did not reach $what"
}

# True once no window of the game sits at the place "X Y W H".
window_gone() { ! game_views | grep -q " $1\$"; }

open_about() { point_at "$about_button" && pointer click; }
open_leaderboard() { point_at "$rank_button" && pointer click; }
# Each hint costs the clock 400 of its 10000 units; hints run it out.
run_the_clock_out() {
    local presses=0
    while ! dialog_shown && ((presses++ < 15)); do keys -k t -s 150 -k t -s 150 -k t -s 150 -k t; done
}

start_sway
start_game

# A click without a motion before it: the pointer jumps from the desktop onto About, then
# presses. Xwayland under sway drops such a press before any X client sees it (xev loses it
# as the game does), so through Xwayland the pointer moves a pixel on the button first.
pointer at 5 $((screen_h - 5))
IFS=' ' read -r bx by <<<"$about_button"
pointer at $((main_x + bx)) $((main_y + by))
[[ $mode == xwayland ]] && pointer by 1 0
pointer click
timeout=$kWait wait_for dialog_shown || fail "$mode: a click on About without a motion before it did nothing"
keys -k Escape
timeout=$kWait wait_for dialog_gone || fail "$mode: Escape did not close About"

check_dialog "About" open_about Escape
check_dialog "the leaderboard" open_leaderboard Escape
check_dialog "the time-out box" run_the_clock_out Return

# Enter on the time-out box opened the name box, which takes a typed name with Enter.
timeout=$kWait wait_for dialog_in_front || fail "$mode: the name box did not open in front"
keys -M ctrl a -m ctrl
keys "Ann Wu"
keys -k Return
timeout=$kWait wait_for dialog_gone || fail "$mode: Enter left the name box open"
timeout=$kWait wait_for grep -rqs "Ann Wu" "$game_home/.config" ||
    fail "$mode: the name box did not keep the typed name"
stop_game

# The boss key leaves the game paused, with the tray (the game hides into it) and without.
for tray in with without; do
    if [[ $tray == without ]]; then
        kill "$(cat "$work/bar.pid")"
    fi
    start_game
    timeout=$kWait wait_for clock_runs || fail "$mode: the clock does not run"
    keys -k space
    clock_stands || fail "$mode, $tray a tray: the clock runs on after the boss key"
    stop_game
done

echo "sway_e2e_test ($mode): a click without a motion pressed a button; About, the leaderboard" \
    "and the time-out box opened over the game, stayed in front and kept the keys; the name box took" \
    "a name; the boss key paused the game with and without the tray"
