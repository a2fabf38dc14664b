#!/usr/bin/env bash
# Installs the build tree into a temporary DESTDIR under the prefix /usr, checks that every
# file the desktop needs is in its standard place and passes its validator, that no installed
# text names the source or the build tree, and runs the installed game on an X server of its
# own until its window shows and its clock runs. Needs xvfb and xdotool besides the validators.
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
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/vellora.png
    [[ -f $icon ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$icon") == "$size $size" ]] || fail "$icon is $(png_size "$icon"), not $size x $size"
done

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "the desktop entry has no Chinese name"
grep -q '^Categories=Game;LogicGame;$' "$desktop" || fail "the desktop entry's categories"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"

[[ -x $root/usr/bin/MyOrba ]] || fail "the game is not installed"
if grep -rlI -e "$source" -e "$build" "$root" | grep -q .; then
    fail "installed files name the source or build tree: $(grep -rlI -e "$source" -e "$build" "$root")"
fi
start_xvfb 1280x1024x24
program=$root/usr/bin/MyOrba
DISPLAY=$display QT_QPA_PLATFORM=xcb start_game --record "$work/game.txt"
timeout=60 wait_for env DISPLAY="$display" xdotool search --name '^Vellora$' >/dev/null ||
    fail "the installed game showed no window: $(cat "$game_err")"
timeout=60 wait_for ticks_at_least "$work/game.txt" 10 || fail "the installed game's clock does not run"
stop_game
echo "install_test: $(find "$root" -type f | wc -l) files installed and valid; the installed game runs"
