#!/usr/bin/env bash
# Starts the real program under Xvfb, types a row, saves it with Ctrl+S
# (typing the name into the Save dialog), changes a cell, reopens the saved
# project through File > Recent Files answering Yes to its question, saves
# again and checks that both saves wrote the same, expected bytes.
# Usage: e2e_save_and_reopen.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"

e2e_copy_language_files
cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_save_and_reopen.log"
e2e_close_start_tip
sleep 0.5

# The first data cell, as in e2e_type_and_quit.sh.
e2e_click_first_cell
for text in "CD 01" "setup.exe" "1024" "/install" "Installer"; do
  xdotool type --delay 20 "$text"
  xdotool key Return
  sleep 0.2
done
xdotool key Escape
sleep 0.3

# Ctrl+S on a project without a file opens the Save dialog, whose name box
# has the focus: type the full name.
SAVED="$E2E_WORK/Typed Catalogue.qlx"
e2e_save_new_project_as "$SAVED"
cp "$SAVED" "$OUTPUT/e2e_save_and_reopen.first.qlx"

# The saved bytes: the dimension line, one width line per column, then the
# non-empty cells row by row, every line ending in CR LF.
EXPECTED_CELLS=$'1,0,CD\r\n2,0,File Name\r\n3,0,File Size\r\n4,0,File Path\r\n5,0,Description\r\n0,1,1\r\n1,1,CD 01\r\n2,1,setup.exe\r\n3,1,1024\r\n4,1,/install\r\n5,1,Installer\r\n0,2,2\r\n'
[ "$(head -n 1 "$SAVED")" = $'6,3\r' ] || e2e_fail "dimension line is $(head -n 1 "$SAVED" | od -c)"
WIDTHS=$(sed -n 2,7p "$SAVED")
for c in 0 1 2 3 4 5; do
  grep -q "^cw $c,[0-9]*"$'\r'"\$" <<<"$WIDTHS" || e2e_fail "no width line for column $c"
done
[ "$(tail -n +8 "$SAVED")" = "${EXPECTED_CELLS%$'\n'}" ] \
  || e2e_fail "saved cells differ: $(tail -n +8 "$SAVED" | od -c | head -20)"
[ "$(tail -c 2 "$SAVED" | od -An -c | tr -d ' ')" = '\r\n' ] || e2e_fail "last line lacks CR LF"

# Change the first cell, so that the reopen has something to throw away.
e2e_change_first_cell "changed"

# File > Recent Files > its first entry: open the File menu, go up past Quit
# to Recent Files, into its submenu, and choose the entry.
e2e_open_menu 36
OPEN_WINDOWS=$(e2e_program_windows | wc -l)
xdotool key Up Up Right
submenu_shown() { [ "$(e2e_program_windows | wc -l)" -gt "$OPEN_WINDOWS" ]; }
e2e_wait 10 submenu_shown || e2e_fail "Recent Files did not open"
import -window root "$OUTPUT/e2e_recent_menu.png" || true
xdotool key Return

question_window() { e2e_window '^Open Project$'; }
e2e_wait 10 question_window || e2e_fail "no unsaved-changes question before the reopen"
QUESTION=$(question_window)
eval "$(xdotool getwindowgeometry --shell "$QUESTION")"
xdotool mousemove $((X + 5)) $((Y + 5)) click 1
xdotool key y
sleep 0.5
import -window root "$OUTPUT/e2e_reopened.png" || true

# Saving the reopened project writes the same bytes: the change is gone.
# A click on the empty part of the document gives the main window the keys.
e2e_click_in "$MAIN" 400 300
sleep 0.3
touch "$E2E_WORK/marker"
sleep 0.1
xdotool key ctrl+s
saved_again() { [ "$SAVED" -nt "$E2E_WORK/marker" ]; }
e2e_wait 10 saved_again || e2e_fail "Ctrl+S after the reopen wrote nothing"
sleep 0.3
cmp -s "$SAVED" "$OUTPUT/e2e_save_and_reopen.first.qlx" \
  || e2e_fail "the reopened project saved differently: $(diff <(od -c "$SAVED") <(od -c "$OUTPUT/e2e_save_and_reopen.first.qlx") | head)"

kill "$APP" 2>/dev/null
echo "PASS"
