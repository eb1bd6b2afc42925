#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR, prefix /usr), checks
# the installed files and validates the launcher and the metainfo; then starts
# the installed program under Xvfb from a folder that holds no data files:
# no error box, and German works once it is the chosen language.
# Usage: install_and_start.sh <build-folder> <output-folder>
set -uo pipefail

# A private session bus carries the accessibility bus.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

BUILD=$(realpath "$1")
OUTPUT=$2
mkdir -p "$OUTPUT"
HERE=$(dirname "$(realpath "$0")")
source "$HERE/../e2e/x_session.sh"
# The installed program searches its own folders, as it does for a user.
unset QUELLARY_DATA_DIR

e2e_make_folders
ROOT="$E2E_TEMP/root"
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >"$OUTPUT/install.log" 2>&1 \
  || e2e_fail "cmake --install failed: $(tail -5 "$OUTPUT/install.log")"
USR="$ROOT/usr"
HICOLOR="$USR/share/icons/hicolor"

for file in bin/quellary share/quellary/quellary.lng share/quellary/language.ini \
  share/applications/org.marrowby.Quellary.desktop \
  share/metainfo/org.marrowby.Quellary.metainfo.xml share/mime/packages/quellary.xml \
  share/icons/hicolor/scalable/apps/quellary.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-quellary-project.svg; do
  [ -s "$USR/$file" ] || e2e_fail "not installed: $file"
done
[ -x "$USR/bin/quellary" ] || e2e_fail "the installed program cannot be run"
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/quellary mimetypes/application-x-quellary-project; do
    png="$HICOLOR/${size}x${size}/$icon.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] \
      || e2e_fail "no ${size}x${size} PNG icon $icon"
  done
done
if [ -d "$HERE/../../help" ]; then
  [ -n "$(ls -A "$USR/share/quellary/help" 2>/dev/null)" ] || e2e_fail "the help is not installed"
fi

# The launcher opens project files; the MIME type maps *.qlx to it.
DESKTOP="$USR/share/applications/org.marrowby.Quellary.desktop"
desktop-file-validate "$DESKTOP" || e2e_fail "desktop-file-validate found errors"
grep -qx 'Exec=quellary %f' "$DESKTOP" || e2e_fail "the launcher does not pass the file"
grep -q '^MimeType=.*application/x-quellary-project;' "$DESKTOP" || e2e_fail "no MIME type in the launcher"
METAINFO="$USR/share/metainfo/org.marrowby.Quellary.metainfo.xml"
appstreamcli validate --pedantic --no-net "$METAINFO" >"$OUTPUT/appstream.log" 2>&1 \
  || e2e_fail "appstreamcli: $(cat "$OUTPUT/appstream.log")"
# The one note allowed is the upper-case letter of the ID, which the
# launcher, the MIME type and users' settings share.
NOTES=$(grep -E '^[EWIP]: ' "$OUTPUT/appstream.log" | grep -v ' cid-contains-uppercase-letter ')
[ -z "$NOTES" ] || e2e_fail "appstreamcli --pedantic: $NOTES"
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
grep -q "<release version=\"$VERSION\"" "$METAINFO" || e2e_fail "no release $VERSION in the metainfo"
for format in CSV .xlsx; do
  grep -qF "$format" "$METAINFO" || e2e_fail "the metainfo does not mention $format"
done
update-mime-database "$USR/share/mime" || e2e_fail "update-mime-database rejected the MIME type"
grep -qF 'application/x-quellary-project:*.qlx' "$USR/share/mime/globs2" \
  || e2e_fail "*.qlx is not application/x-quellary-project"
grep -qF 'application/x-quellary-project:application-x-quellary-project' "$USR/share/mime/icons" \
  || e2e_fail "the MIME type has no icon"

# Started from a folder without data files, as a desktop launcher does.
e2e_start_x
e2e_enable_accessibility
HOME_FOLDER="$E2E_TEMP/home"
mkdir -p "$HOME_FOLDER"
cd "$HOME_FOLDER"
e2e_start_program "$USR/bin/quellary" "$OUTPUT/install_and_start.log"
e2e_close_start_tip
e2e_wait 20 e2e_tree centre "push button" "Read Disk" \
  || e2e_fail "the program's controls are not on the accessibility bus"
sleep 1
e2e_tree dump >"$OUTPUT/install_and_start_english.txt"
import -window root "$OUTPUT/install_and_start_english.png" || true
! grep -q "Cannot open file" "$OUTPUT/install_and_start_english.txt" \
  || e2e_fail "an error box at start: $(grep "Cannot open" "$OUTPUT/install_and_start_english.txt")"
[ -z "$(xdotool search --onlyvisible --name '^Quellary$' | grep -vx "$MAIN")" ] \
  || e2e_fail "a message box at start"
kill "$APP"
wait "$APP" 2>/dev/null

# German chosen (as the Options dialog stores it), without the tip.
mkdir -p "$XDG_CONFIG_HOME/Marrowby"
printf '[Properties]\nLanguage=Deutsch\nCheckBox2_Checked=False\n' >"$XDG_CONFIG_HOME/Marrowby/Quellary.conf"
e2e_start_program "$USR/bin/quellary" "$OUTPUT/install_and_start.log"
german() { e2e_tree dump >"$OUTPUT/install_and_start_german.txt" && grep -qxP 'menu( item)?\tDatei' "$OUTPUT/install_and_start_german.txt"; }
e2e_wait 45 german || e2e_fail "no German menu: $(head -20 "$OUTPUT/install_and_start_german.txt")"
import -window root "$OUTPUT/install_and_start_german.png" || true
! grep -q "Cannot open file" "$OUTPUT/install_and_start_german.txt" || e2e_fail "an error box in German"
[ -z "$(xdotool search --onlyvisible --name '^Quellary$' | grep -vx "$MAIN")" ] \
  || e2e_fail "a message box at the German start"
echo "PASS"
