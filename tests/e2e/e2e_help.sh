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

# Help asked from Options, which stays on top of the main window: the viewer
# comes to the front above Options, as a window a screen reader announces
# with its title, and on the screen. Without a window manager the X server
# stacks the windows as they were raised; xwininfo lists them top first.
xdotool windowraise "$MAIN" # the viewer may lie over the toolbar
sleep 0.3
e2e_click_in "$MAIN" 480 33 # Set Properties
OPTIONS=$(e2e_wait_window 10 '^Options$') || e2e_fail "Set Properties opened no Options"
sleep 0.5
stacked() { xwininfo -root -children | awk '/^ +0x/ {print $1}' | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1; }
# The viewer's window is made anew when it is to stay on top: look it up each time.
viewer_above_options() {
  VIEWER=$(e2e_window '^Quellary Help$')
  [ -n "$VIEWER" ] && [ "$(stacked "$VIEWER")" -lt "$(stacked "$OPTIONS")" ]
}
viewer_above_options && e2e_fail "Options did not open over the help viewer"
xdotool windowfocus --sync "$OPTIONS" key F1
e2e_wait 10 viewer_above_options || {
  xwininfo -root -children >"$OUTPUT/e2e_help_stacking.txt"
  e2e_fail "F1 in Options left the help viewer beneath it"
}
sleep 0.3
import -window root "$OUTPUT/e2e_help_over_options.png" || e2e_fail "no screenshot"
announced() { e2e_tree dump | grep -P '^frame\tQuellary Help$' >/dev/null; }
e2e_wait 10 announced || {
  e2e_tree dump >"$OUTPUT/e2e_help_controls.txt"
  e2e_fail "the help viewer is not announced as a window"
}
eval "$(xdotool getwindowgeometry --shell "$VIEWER")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
  e2e_fail "the help viewer runs off the screen: $X,$Y ${WIDTH}x$HEIGHT"
echo "help from Options comes up above it, on the screen, as a window"
