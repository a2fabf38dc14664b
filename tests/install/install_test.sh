#!/usr/bin/env bash
# Installs the build tree into a temporary DESTDIR under the prefix /usr, checks that every
# file the desktop needs is in its standard place and passes its validator, and that no
# installed text names the source or the build tree.
set -euo pipefail
build=$1 source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
fail() { echo "install_test: $*" >&2; exit 1; }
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

if grep -rlI -e "$source" -e "$build" "$root" | grep -q .; then
    fail "installed files name the source or build tree: $(grep -rlI -e "$source" -e "$build" "$root")"
fi
echo "install_test: $(find "$root" -type f | wc -l) files installed and valid"
