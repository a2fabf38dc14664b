#!/usr/bin/env bash
# The game's command line, without a display: help and version exit 0, anything unknown
# prints the usage line and exits 2, a recording that cannot be written is said in one line.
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
for arguments in "--bogus" "-x" "extra" "--record" "--record="; do
    # shellcheck disable=SC2086
    run 2 $arguments
    [[ -z $out && $(wc -l <<<"$err") == 2 && $(tail -1 <<<"$err") == "$usage" ]] ||
        fail "'$arguments' printed: $out / $err"
done
# Past the command line the game looks for a display, so it stops there with status 1.
run 1 --record "$work/no such directory/game.txt"
[[ $(head -1 <<<"$err") == "MyOrba: cannot record into '$work/no such directory/game.txt': No such file or directory; playing without a recording" ]] ||
    fail "an unwritable recording said: $err"
run 1 --record="$work/game.txt"
[[ -f $work/game.txt ]] || fail "--record=FILE did not open the file"
echo "command_line_test: help, version, usage and recordings as expected"
