#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack, shows its contents and fields,
# checks its dependencies, lets apt resolve it without changing the machine, and installs and
# removes it in a throwaway root with its own dpkg database, never on the machine itself.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "cpack made no package"

echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends == *"fonts-wqy-zenhei | xfonts-wqy | fonts-arphic-uming"* ]] ||
    fail "Depends lacks the font packages: $depends"
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] ||
    fail "Depends lacks the libraries dpkg-shlibdeps finds: $depends"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/MyOrba ./usr/share/applications/org.vellora.Vellora.desktop \
    ./usr/share/metainfo/org.vellora.Vellora.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/vellora.png; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
# The audio output, which the program loads at its first sound, beside its own libraries.
grep -q "/vellora/orba_audio_sink.so\$" <<<"$contents" || fail "the package lacks the audio module"
[[ $depends == *libqt6multimedia6* ]] || fail "Depends lacks the audio module's libraries: $depends"

apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot resolve the package"; }
grep -q '^Inst vellora ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install it"; }

# A root with an empty dpkg database: the dependencies are not there, so only they are forced.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
((EUID == 0)) || as_root=(fakeroot)
dpkg_root() { "${as_root[@]}" dpkg --root="$root" --force-depends --force-script-chrootless "$@"; }
dpkg_root --install "$deb" >/dev/null
[[ -x $root/usr/bin/MyOrba ]] || fail "the game is not installed in the throwaway root"
dpkg_root --status vellora | grep -q '^Status: install ok installed' || fail "dpkg does not list it"
dpkg_root --remove vellora >/dev/null
left=$(find "$root" -path "$root/var" -prune -o -type f -print)
[[ -z $left ]] || fail "removal left files: $left"
echo "package_test: built, resolved, installed and removed cleanly"
