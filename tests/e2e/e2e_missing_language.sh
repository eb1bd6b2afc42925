#!/usr/bin/env bash
# A stored interface language the language file has no section for, or no
# language file at all: the program says so once and shows its English
# texts, never a blank interface. Read through the accessibility bus under
# Xvfb: the message, then the menu bar's "File", "Edit", "Insert", "Tools",
# "Help".
# Usage: e2e_missing_language.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_enable_accessibility
CONF="$XDG_CONFIG_HOME/Marrowby/Quellary.conf"
mkdir -p "$(dirname "$CONF")"

# Starts the program with the stored language and checks the message and
# the English menu bar. With "nofile" the data folder holds no language file.
check_language() {
  local language=$1 files=$2 name=$3
  printf '[Properties]\nLanguage=%s\n' "$language" >"$CONF"
  rm -f "$E2E_WORK/quellary.lng"
  [ "$files" = withfile ] && e2e_copy_language_files
  cd "$E2E_WORK"
  QUELLARY_DATA_DIR="$E2E_WORK" QT_QPA_PLATFORM=xcb "$PROGRAM" >"$OUTPUT/e2e_missing_language_$name.log" 2>&1 &
  APP=$!
  E2E_PIDS+=("$APP")
  local dump="$OUTPUT/e2e_missing_language_${name}_message.txt"
  told() { e2e_tree dump >"$dump" && grep -qF "The language file has no section for $language; English texts are used." "$dump"; }
  e2e_wait 20 told || e2e_fail "$name: no message about the missing language: $(cat "$dump")"
  xdotool key Return
  MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "$name: the main window did not appear"
  e2e_close_start_tip
  local tree="$OUTPUT/e2e_missing_language_${name}_menus.txt"
  menus() { e2e_tree dump >"$tree" && grep -q 'File' "$tree"; }
  e2e_wait 20 menus || e2e_fail "$name: no File menu: $(cat "$tree")"
  import -window root "$OUTPUT/e2e_missing_language_$name.png" || true
  for menu in File Edit Insert Tools Help; do
    grep -qE "menu( item)?[[:space:]]+$menu\$" "$tree" || e2e_fail "$name: no \"$menu\" menu in: $(cat "$tree")"
  done
  kill "$APP"
  wait "$APP" 2>/dev/null
}

check_language Klingon withfile klingon
check_language Deutsch nofile deutsch_without_file
echo "PASS"
