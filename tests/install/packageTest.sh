#!/usr/bin/env bash
# Builds the Debian package of a build folder into a temporary folder and
# checks what it holds and what it depends on.
#   packageTest.sh BUILD_DIR
set -uo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed: skipped"; exit 0; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; exit 1; }

dpkg-deb -c "$deb" >"$out/contents"
for f in ./usr/bin/narrix ./usr/bin/narrix-cli \
         ./usr/share/applications/app.narrix.Narrix.desktop \
         ./usr/share/mime/packages/app.narrix.Narrix.xml \
         ./usr/share/metainfo/app.narrix.Narrix.metainfo.xml \
         ./usr/share/icons/hicolor/128x128/apps/app.narrix.Narrix.png \
         ./usr/share/narrix/icons/NumixTvr/index.theme \
         ./usr/share/man/man1/narrix.1; do
    grep -qF " $f" "$out/contents" || fail "the package lacks $f"
done
if command -v help2man >/dev/null; then
    grep -q "/usr/share/man/man1/narrix-cli.1" "$out/contents" || fail "the package lacks the manual page"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt5widgets5 libqt5svg5 libxml2 libzip; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib ($depends)"
done
grep -q pandoc <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend pandoc"

[ "$failures" = 0 ] && echo "$(basename "$deb"): $(wc -l <"$out/contents") entries; Depends: $depends"
exit "$failures"
