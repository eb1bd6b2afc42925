#!/usr/bin/env bash
# Starts the real program under Xvfb and presses F1 in the main window: the
# help viewer opens on the help's contents page, which is read through the
# accessibility bus as a screen reader reads it. Its screenshot is kept.
# Usage: e2e_help.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_copy_language_files
e2e_enable_accessibility

cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_help.log"
e2e_close_start_tip
sleep 0.5

# F1 with the main window active is Help > Help Topics.
e2e_click_first_cell
xdotool key Escape F1
VIEWER=$(e2e_wait_window 10 '^Quellary Help$') || e2e_fail "F1 opened no help viewer"
sleep 0.5
import -window root "$OUTPUT/e2e_help_contents.png" || e2e_fail "no screenshot"

shows_contents() {
  local page
  page=$(e2e_tree texts) || return 1
  grep -qF "Getting started" <<<"$page" && grep -qF "Read Music CD" <<<"$page"
}
e2e_wait 10 shows_contents || {
  e2e_tree dump >"$OUTPUT/e2e_help_controls.txt"
  e2e_fail "the help viewer does not show the contents page"
}
e2e_tree centre "push button" "Keyword Index" >/dev/null ||
  e2e_fail "the viewer has no Keyword Index button"
echo "help viewer $VIEWER shows the contents"
