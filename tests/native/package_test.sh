#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack, shows its contents and fields,
# checks its dependencies, holds it to lintian (any error or warning not excused in
# lintian-overrides fails), validates its menu entry, AppStream file and manual pages, lets apt
# resolve it without changing the machine, and installs, runs and removes it in a throwaway
# root with its own dpkg database, never on the machine itself.
set -euo pipefail
build=$1
here=$(dirname "$0")
source "$here/lib.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "cpack made no package"

echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

version=$(dpkg-deb --field "$deb" Version)
depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends == *"fonts-wqy-zenhei | fonts-arphic-uming"* ]] ||
    fail "Depends lacks the font packages: $depends"
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] ||
    fail "Depends lacks the libraries dpkg-shlibdeps finds: $depends"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/games/MyOrba "./usr/games/vellora -> MyOrba" \
    ./usr/share/applications/org.vellora.Vellora.desktop \
    ./usr/share/metainfo/org.vellora.Vellora.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/vellora.png ./usr/share/doc/vellora/copyright \
    ./usr/share/doc/vellora/changelog.gz ./usr/share/man/man6/vellora.6.gz \
    "./usr/share/man/man6/MyOrba.6.gz -> vellora.6.gz"; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
# The commands are in /usr/games, on every user's PATH, and nowhere else.
! grep -q " ./usr/bin/" <<<"$contents" || fail "the package has commands in /usr/bin"
# The audio output, which the program loads at its first sound, beside its own libraries.
grep -q "/vellora/modules/orba_audio_sink.so\$" <<<"$contents" || fail "the package lacks the audio module"
[[ $depends == *libqt6multimedia6* ]] || fail "Depends lacks the audio module's libraries: $depends"

# Lintian's errors and warnings, less those lintian-overrides excuses ("tag [context]  # why").
echo "== lintian"
lintian --fail-on none --display-info "$deb" >"$work/lintian.raw" 2>&1 ||
    { cat "$work/lintian.raw"; fail "lintian could not check the package"; }
grep -v '^running with root privileges' "$work/lintian.raw" >"$work/lintian.log" || true
cat "$work/lintian.log"
excused=$(sed -e 's/[[:space:]]*#.*//' -e '/^$/d' "$here/lintian-overrides")
unexcused=$(grep -E '^[EW]: ' "$work/lintian.log" | sed 's/^[EW]: [^:]*: //' |
    grep -vxF -f <(printf '%s\n' "$excused") || true)
[[ -z $unexcused ]] || fail "lintian found what lintian-overrides does not excuse: $unexcused"

# The files as installed, each checked by its own validator.
files=$work/files
dpkg-deb --extract "$deb" "$files"
for binary in usr/games/MyOrba usr/lib/vellora/modules/orba_audio_sink.so; do
    ! readelf --section-headers --wide "$files/$binary" | grep -q ' \.comment ' ||
        fail "$binary keeps its .comment section"
done
desktop-file-validate "$files/usr/share/applications/org.vellora.Vellora.desktop" ||
    fail "the desktop entry is not valid"
appstreamcli validate --pedantic --no-net "$files/usr/share/metainfo/org.vellora.Vellora.metainfo.xml" ||
    fail "the AppStream file is not valid"
for page in vellora MyOrba; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$files/usr/share/man/man6/$page.6.gz" \
        >"$work/$page.txt" 2>"$work/man.err"
    [[ ! -s $work/man.err ]] || fail "man warns about $page.6: $(cat "$work/man.err")"
    for section in NAME SYNOPSIS DESCRIPTION "HOW TO PLAY" KEYS OPTIONS FILES ENVIRONMENT; do
        grep -q "^$section\$" "$work/$page.txt" || fail "the manual page $page.6 has no $section"
    done
done
[[ $(zcat "$files/usr/share/doc/vellora/changelog.gz" | head -1) == "vellora ($version) "* ]] ||
    fail "the changelog's newest entry is not version $version"

apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot resolve the package"; }
grep -q '^Inst vellora ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install it"; }

# A root with an empty dpkg database: the dependencies are not there, so only they are forced.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
((EUID == 0)) || as_root=(fakeroot)
# dpkg wants ldconfig and start-stop-daemon on its PATH, and a user's PATH has no sbin.
dpkg_root() {
    PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin \
        "${as_root[@]}" dpkg --root="$root" --force-depends --force-script-chrootless "$@"
}
dpkg_root --install "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg cannot install it"; }
[[ -x $root/usr/games/vellora ]] || fail "the game is not installed in the throwaway root"
dpkg_root --status vellora | grep -q '^Status: install ok installed' || fail "dpkg does not list it"

# The installed command plays: its clock runs on Qt's offscreen platform.
program=$root/usr/games/vellora
QT_QPA_PLATFORM=offscreen start_game --record "$work/game.txt"
wait_for ticks_at_least "$work/game.txt" 3 || fail "the installed vellora does not play: $(cat "$game_err")"
stop_game
replays_cleanly "$work/game.txt"

dpkg_root --remove vellora >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg cannot remove it"; }
left=$(find "$root" -path "$root/var" -prune -o \( -type f -o -type l \) -print)
[[ -z $left ]] || fail "removal left files: $left"
echo "package_test: built, clean under lintian, valid, resolved, installed, played and removed"
