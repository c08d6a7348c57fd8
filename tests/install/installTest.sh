#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that the desktop files
# are there and valid, and starts both programs from the prefix: the command
# line tool reads the installed demo project, the window (offscreen) finds its
# data folder under share/narrix and keeps running until stopped.
#   installTest.sh BUILD_DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

for f in bin/narrix bin/narrix-cli \
         share/applications/app.narrix.Narrix.desktop \
         share/metainfo/app.narrix.Narrix.metainfo.xml \
         share/mime/packages/app.narrix.Narrix.xml \
         share/icons/hicolor/16x16/apps/app.narrix.Narrix.png \
         share/icons/hicolor/256x256/apps/app.narrix.Narrix.png \
         share/narrix/icons/NumixTvr/index.theme \
         share/narrix/tavrin/psdIcons/narrix.png \
         "share/narrix/sample-projects/The Salt Archive.tvr"; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -s "$prefix/share/man/man1/narrix.1" ] || fail "no manual page of the window"
if command -v help2man >/dev/null; then
    page="$prefix/share/man/man1/narrix-cli.1"
    [ -s "$page" ] || fail "no manual page"
    # Each verb a term of its own (a line after .TP, its summary below),
    # each example a line of its own, the developer's verb left out.
    grep -A1 -x '.TP' "$page" | grep -qx 'frequency' || fail "the verb frequency is not a term of its own"
    grep -qx 'how often each word or phrase occurs' "$page" || fail "the summary of frequency runs into another"
    grep -qxF 'narrix-cli stats Novel.tvr \-\-json' "$page" || fail "the examples are not one a line"
    grep -q 'tokenizes' "$page" && fail "the developer's verb tokens is listed"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/app.narrix.Narrix.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/app.narrix.Narrix.metainfo.xml" \
        >"$prefix/appstream.log" 2>&1 || { cat "$prefix/appstream.log"; fail "metainfo"; }
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/share/mime/packages/app.narrix.Narrix.xml" || fail "file type"
fi

# A home of its own: the programs write their settings and data there.
export HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" XDG_DATA_HOME="$prefix/home/.local/share"
mkdir -p "$HOME"

"$prefix/bin/narrix-cli" --version >/dev/null || fail "narrix-cli --version"
# The window's --version and --help answer in a terminal without a display.
for option in --version -v --help -h; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/narrix" "$option" 2>&1)
    [ $? = 0 ] || fail "narrix $option did not exit 0: $answer"
    grep -q "narrix" <<<"$answer" || fail "narrix $option said nothing: $answer"
done
"$prefix/bin/narrix-cli" info "$prefix/share/narrix/sample-projects/The Salt Archive.tvr" \
    | grep -q "The Salt Archive" || fail "narrix-cli info on the installed demo project"

QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="narrix.ui.info=true" \
    timeout 5 "$prefix/bin/narrix" >"$prefix/gui.log" 2>&1
code=$?
[ "$code" = 124 ] || { cat "$prefix/gui.log"; fail "narrix ended by itself (exit $code)"; }
data=$(cd "$prefix/share/narrix" && pwd -P)
grep -qF "Data folder: $data" "$prefix/gui.log" || { cat "$prefix/gui.log"; fail "narrix did not find $data"; }

[ "$failures" = 0 ] && echo "installed and started from $prefix"
exit "$failures"
