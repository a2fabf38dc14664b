#!/usr/bin/env bash
# Installs the build tree into a temporary DESTDIR under the prefix /usr, checks that every
# file the desktop needs is in its standard place and passes its validator, that no installed
# text names the source or the build tree, and runs both installed commands on an X server of
# their own until the window shows, with the window class the menu entry names, and the clock
# runs. Then installs for one user under a home's ~/.local, whose menu entry must name the
# program by its absolute path, and removes that install with the uninstall target. Needs xvfb, xdotool
# and xprop besides the validators.
set -euo pipefail
build=$1 source=$2
source "$(dirname "$0")/lib.sh"
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
# A PNG's width and height from its header, as "W H".
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

desktop=$share/applications/org.vellora.Vellora.desktop
metainfo=$share/metainfo/org.vellora.Vellora.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry"
[[ -f $metainfo ]] || fail "no AppStream file"
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/vellora.png
    [[ -f $icon ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$icon") == "$size $size" ]] || fail "$icon is $(png_size "$icon"), not $size x $size"
done

scalable=$share/icons/hicolor/scalable/apps/vellora.svg
[[ -f $scalable ]] && grep -q '<svg ' "$scalable" || fail "no scalable icon"
desktop-file-validate "$desktop"
appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null ||
    appstreamcli validate --pedantic --no-net "$metainfo"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "the desktop entry has no Chinese name"
grep -q '^Categories=Game;LogicGame;$' "$desktop" || fail "the desktop entry's categories"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
grep -qx ' *<lang>zh_CN</lang>' "$metainfo" || fail "the AppStream file names no interface language"
grep -q "interface is in Simplified Chinese" "$metainfo" ||
    fail "the AppStream file's English description does not say the interface is Chinese"
grep -qx 'Exec=/usr/games/vellora' "$desktop" || fail "the desktop entry's Exec: $(grep Exec "$desktop")"
grep -qx 'TryExec=/usr/games/vellora' "$desktop" || fail "the desktop entry has no TryExec"
grep -qx 'StartupNotify=true' "$desktop" || fail "the desktop entry has no StartupNotify"
window_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $window_class ]] || fail "the desktop entry has no StartupWMClass"

for command in MyOrba vellora; do
    [[ -x $root/usr/games/$command ]] || fail "$command is not installed in /usr/games"
done
if grep -rlI -e "$source" -e "$build" "$root" | grep -q .; then
    fail "installed files name the source or build tree: $(grep -rlI -e "$source" -e "$build" "$root")"
fi
start_xvfb 1280x1024x24
game_window() { DISPLAY=$display xdotool search --name '^Vellora$' 2>/dev/null | head -1 | grep .; }
for command in MyOrba vellora; do
    program=$root/usr/games/$command
    DISPLAY=$display QT_QPA_PLATFORM=xcb start_game --record "$work/$command.txt"
    timeout=60 wait_for game_window >/dev/null ||
        fail "the installed $command showed no window: $(cat "$game_err")"
    class=$(DISPLAY=$display xprop -id "$(game_window)" WM_CLASS)
    [[ $class == "WM_CLASS(STRING) = \"$window_class\", \"$window_class\"" ]] ||
        fail "$command's window is not of the entry's class $window_class: $class"
    timeout=60 wait_for ticks_at_least "$work/$command.txt" 10 ||
        fail "the installed $command's clock does not run"
    stop_game
    replays_cleanly "$work/$command.txt"
done
installed=$(find "$root" -type f | wc -l)

# One user's install: its menu entry names the program where it is, since ~/.local/games is
# on nobody's PATH, the command is in ~/.local/bin, which is, and so man finds the manual page;
# the uninstall target removes every file it made and the folders it made, but no other.
# A home with a space in its path has the program quoted in Exec, as the entry's rules ask.
local_prefix="$work/a player/.local"
mkdir -p "$local_prefix/bin" "$local_prefix/share/applications"
touch "$local_prefix/share/applications/other.desktop"
before=$(cd "$work/a player" && find . | sort)
cmake --install "$build" --prefix "$local_prefix" >/dev/null
[[ $(readlink -f "$local_prefix/bin/vellora") == "$(readlink -f "$local_prefix/games/MyOrba")" ]] ||
    fail "the user's ~/.local/bin/vellora is not the game: $(ls -l "$local_prefix/bin")"
user_path="$local_prefix/bin:/usr/local/bin:/usr/bin:/bin"
[[ $(PATH=$user_path command -v vellora) == "$local_prefix/bin/vellora" ]] ||
    fail "vellora is not on the user's PATH"
[[ $(env -u MANPATH HOME="$work/a player" PATH="$user_path" man -w vellora) == \
    "$local_prefix/share/man/man6/vellora.6.gz" ]] || fail "man does not find the user's vellora.6"
local_desktop=$local_prefix/share/applications/org.vellora.Vellora.desktop
desktop-file-validate "$local_desktop"
grep -qxF "Exec=\"$local_prefix/games/vellora\"" "$local_desktop" ||
    fail "the user's entry's Exec: $(grep "^Exec=" "$local_desktop")"
grep -qxF "TryExec=$local_prefix/games/vellora" "$local_desktop" ||
    fail "the user's entry's TryExec: $(grep "^TryExec=" "$local_desktop")"
[[ -x $local_prefix/games/vellora ]] || fail "the user's install has no vellora"
cmake --build "$build" --target uninstall >/dev/null
after=$(cd "$work/a player" && find . | sort)
[[ $after == "$before" ]] || fail "the uninstall target leaves: $(comm -13 <(echo "$before") <(echo "$after"))"
echo "install_test: $installed files installed and valid; both installed commands run; a user's install and its removal"
