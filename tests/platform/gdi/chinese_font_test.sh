#!/usr/bin/env bash
# The start-up check for Chinese fonts, over fontconfig set-ups of its own: fonts without
# Chinese glyphs give the one line naming the packages; the machine's own fonts (which the
# test packages give Chinese glyphs) give none.
set -u
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
line="font_probe: no installed font has Chinese glyphs, so the captions show as boxes; install fonts-wqy-zenhei, xfonts-wqy or fonts-arphic-uming"

# Writes a fontconfig file that finds only the fonts under the directories given.
config() {
    local file=$work/$1.conf
    shift
    {
        echo "<?xml version=\"1.0\"?><fontconfig><cachedir>$work/cache</cachedir>"
        for directory in "$@"; do echo "<dir>$directory</dir>"; done
        echo "</fontconfig>"
    } >"$file"
    echo "$file"
}

ok=1
# Runs the probe with the fontconfig file given and compares its own lines on stderr.
check() {
    local label=$1 file=$2 expected=$3 said
    said=$(FONTCONFIG_FILE=$file "$probe" 2>&1 >/dev/null | grep '^font_probe:')
    if [[ $said != "$expected" ]]; then
        echo "$label: said '$said', expected '$expected'"
        ok=0
    fi
}

check "no fonts at all" "$(config none)" "$line"
if [[ -d /usr/share/fonts/truetype/dejavu ]]; then
    check "Latin fonts only" "$(config latin /usr/share/fonts/truetype/dejavu)" "$line"
fi
if ! fc-list :lang=zh-cn family | grep -q .; then
    echo "skipped: this machine has no font with Chinese glyphs (install fonts-wqy-zenhei)"
    exit 77
fi
check "the machine's fonts" "${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}" ""
((ok))
