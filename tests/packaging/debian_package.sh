#!/usr/bin/env bash
# Makes the Debian package with "cpack -G DEB" from the build folder and
# checks its control data (name, version, the libraries found by
# dpkg-shlibdeps, the run-time Qt plug-ins) and its contents: the program,
# the launcher, the icons, the MIME type, the metainfo and the language files.
# Usage: debian_package.sh <build-folder> <output-folder>
set -uo pipefail

BUILD=$(realpath "$1")
OUTPUT=$2
mkdir -p "$OUTPUT"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
PACKAGES=$(mktemp -d)
trap 'rm -rf "$PACKAGES"' EXIT

cd "$BUILD"
cpack -G DEB -B "$PACKAGES" >"$OUTPUT/cpack.log" 2>&1 || fail "cpack failed: $(tail -20 "$OUTPUT/cpack.log")"
DEB=$(ls "$PACKAGES"/quellary_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "no quellary_*.deb in $(ls "$PACKAGES")"
dpkg-deb --info "$DEB" >"$OUTPUT/info.txt" || fail "dpkg-deb cannot read the package"
dpkg-deb --contents "$DEB" >"$OUTPUT/contents.txt" || fail "dpkg-deb cannot list the package"

field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(field Package)" = quellary ] || fail "package name $(field Package)"
[ "$(field Version)" = 1.0.1.97 ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
DEPENDS=$(field Depends)
for library in libqt6widgets6 libqt6network6 libqt6core6 libcdio libgsf-1 libc6 \
  qt6-qpa-plugins libqt6svg6; do
  grep -q "\b$library" <<<"$DEPENDS" || fail "Depends lacks $library: $DEPENDS"
done

# The names alone, in a file: "awk | grep -q" under pipefail fails whenever
# grep stops reading before awk has written everything (SIGPIPE).
awk '{ print $NF }' "$OUTPUT/contents.txt" >"$OUTPUT/names.txt"
for file in ./usr/bin/quellary ./usr/share/applications/org.marrowby.Quellary.desktop \
  ./usr/share/metainfo/org.marrowby.Quellary.metainfo.xml ./usr/share/mime/packages/quellary.xml \
  ./usr/share/icons/hicolor/scalable/apps/quellary.svg \
  ./usr/share/icons/hicolor/48x48/apps/quellary.png \
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-quellary-project.svg \
  ./usr/share/quellary/quellary.lng ./usr/share/quellary/language.ini; do
  grep -qxF "$file" "$OUTPUT/names.txt" || fail "the package lacks $file"
done
grep -E '^-rwxr-xr-x .* \./usr/bin/quellary$' "$OUTPUT/contents.txt" >/dev/null \
  || fail "the program is not executable in the package"
echo "PASS"
