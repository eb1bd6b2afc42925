#!/usr/bin/env bash
# Starts the real program under Xvfb, types a row into the table, presses
# Enter at the last cell so that a new row appears, saves with Ctrl+S and
# checks the typed row in the saved file, changes a cell, quits through
# File > Quit answering Yes, and checks the settings the program wrote.
# Usage: e2e_type_and_quit.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_copy_language_files

cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_type_and_quit.log"
e2e_close_start_tip
sleep 0.5

# The first data cell: the numbering column is 40 pixels wide, and the first
# data row lies below the menu bar, the toolbar and the header row.
e2e_click_first_cell
# Enter in the editor moves to the next column; at the last column of the
# last row it appends a new row and opens the editor there.
for text in "CD 01" "setup.exe" "1024" "/install" "Installer"; do
  xdotool type --delay 20 "$text"
  xdotool key Return
  sleep 0.2
done
xdotool key Escape
sleep 0.5
import -window root "$OUTPUT/e2e_type_and_quit.png" || e2e_fail "no screenshot"

# Ctrl+S asks for a name (the project has none yet): type it into the Save
# dialog's name box, which has the focus.
SAVED="$E2E_WORK/typed.qlx"
e2e_save_new_project_as "$SAVED"
cp "$SAVED" "$OUTPUT/e2e_type_and_quit.qlx"
# The typed row's cells, numbered row 1, and the appended row 2.
for line in "0,1,1" "1,1,CD 01" "2,1,setup.exe" "3,1,1024" "4,1,/install" "5,1,Installer" \
            "0,2,2"; do
  grep -qxF "$line"$'\r' "$SAVED" || e2e_fail "saved file lacks the line $line"
done
[ "$(head -n 1 "$SAVED")" = $'6,3\r' ] || e2e_fail "saved file is not 6 columns by 3 rows"

# One more change, so that quitting has unsaved changes to ask about.
e2e_change_first_cell "changed"

# File > Quit: open the File menu (right of the document window's menu icon),
# go up to its last item and choose it.
e2e_open_menu 36
import -window root "$OUTPUT/e2e_file_menu.png" || true
xdotool key Up Return

# The typing left unsaved changes, so the program asks before quitting.
question_window() { xdotool search --onlyvisible --name '^Quellary$' | grep -vx "$MAIN" | head -n 1; }
question_shown() { [ -n "$(question_window)" ]; }
e2e_wait 10 question_shown || e2e_fail "no quit question"
QUESTION=$(question_window)
eval "$(xdotool getwindowgeometry --shell "$QUESTION")"
xdotool mousemove $((X + 5)) $((Y + 5)) click 1
xdotool key y

program_ended() { ! kill -0 "$APP" 2>/dev/null; }
e2e_wait 10 program_ended || e2e_fail "the program did not end after Quit"
wait "$APP" 2>/dev/null
STATUS=$?
[ "$STATUS" -eq 0 ] || e2e_fail "the program ended with status $STATUS"

CONF="$XDG_CONFIG_HOME/Marrowby/Quellary.conf"
[ -f "$CONF" ] || e2e_fail "no settings file $CONF"
cp "$CONF" "$OUTPUT/e2e_type_and_quit.conf"
for value in "StringGrid1_FontName=Arial" "CheckBox2_Checked=True" "Language=English" \
             "ShowCmd=1"; do
  grep -qx "$value" "$CONF" || e2e_fail "settings file lacks $value"
done
# Nobody chose whether the Wizard opens at start-up: nothing is stored.
! grep -q "^ShowWizard=" "$CONF" || e2e_fail "ShowWizard was stored without a choice"
echo "PASS"
