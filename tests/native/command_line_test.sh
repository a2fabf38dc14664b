#!/usr/bin/env bash
# The game's command line, without a display: help and version exit 0, anything unknown
# prints the usage line and exits 2, Qt's own options go to Qt, a recording that cannot be
# written (or is no regular file) is said in one line.
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
usage="usage: MyOrba [--record FILE] [--help] [--version]"

# Runs the game with the arguments given after the expected status; output in $out, $err.
run() {
    local expected=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err" ||
        status=$?
    out=$(cat "$work/out") err=$(cat "$work/err")
    ((status == expected)) || fail "'$*' ended with $status, not $expected: $err"
}

run 0 --help
[[ $(head -1 <<<"$out") == "$usage" && $out == *"--record FILE"* && -z $err ]] ||
    fail "--help printed: $out"
run 0 --version
[[ $out == "MyOrba (Vellora) 1.0.0" && -z $err ]] || fail "--version printed: $out"
for arguments in "--bogus" "-x" "extra" "--record" "--record=" "-session" "--display" "-style" \
    "-session=1" "-stylefusion" "-platform=offscreen" "-reverse --bogus"; do
    # shellcheck disable=SC2086
    run 2 $arguments
    [[ -z $out && $(wc -l <<<"$err") == 2 && $(tail -1 <<<"$err") == "$usage" ]] ||
        fail "'$arguments' printed: $out / $err"
done
# Past the command line the game looks for a display, so it stops there with status 1.
no_display="MyOrba: no display: DISPLAY is not set"
for arguments in "-session 1234_5678" "--session 1234" "-style fusion" "-style=fusion" "-reverse" \
    "-name vellora" "-platformtheme gtk3" "--record $work/game.txt -session 12 -reverse"; do
    # shellcheck disable=SC2086
    run 1 $arguments
    [[ -z $out && $err == "$no_display" ]] || fail "'$arguments' printed: $out / $err"
done
# The display and the platform on the command line are the ones the game looks for.
run 1 -display :4242
[[ $err == "MyOrba: no display: cannot connect to the X server on DISPLAY=:4242" ]] ||
    fail "-display :4242 printed: $err"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen \
    --record "$work/offscreen.txt" >"$work/out" 2>"$work/err" &
game=$!
children+=("$game")
game_err=$work/err
wait_for ticks_at_least "$work/offscreen.txt" 3 || fail "-platform offscreen did not play: $(cat "$work/err")"
stop_game
replays_cleanly "$work/offscreen.txt"
run 1 --record "$work/no such directory/game.txt"
[[ $(head -1 <<<"$err") == "MyOrba: cannot record into '$work/no such directory/game.txt': No such file or directory; playing without a recording" ]] ||
    fail "an unwritable recording said: $err"
# A FIFO without a reader is refused at once rather than waited on, and every line starts with
# the name the game was started under.
mkfifo "$work/fifo"
ln -s "$program" "$work/vellora"
game_program=$program program=$work/vellora
run 1 --record "$work/fifo"
program=$game_program
[[ $err == "vellora: cannot record into '$work/fifo': Is a FIFO, not a regular file; playing without a recording"$'\n'"vellora: no display: DISPLAY is not set" ]] ||
    fail "a FIFO as the recording said: $err"
run 1 --record="$work/game.txt"
[[ -f $work/game.txt ]] || fail "--record=FILE did not open the file"
echo "command_line_test: help, version, usage and recordings as expected"
