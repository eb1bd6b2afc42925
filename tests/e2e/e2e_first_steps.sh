#!/usr/bin/env bash
# A new user's first steps under Xvfb: opens a picture that only carries the
# project extension through Ctrl+O, reads the error message through the
# accessibility bus, closes it with Return and checks that the picture is
# untouched and the window does not name it. Then types into a cell, chooses
# File > Quit and presses Return at the quit question: Return answers No, so
# the program keeps running.
# Usage: e2e_first_steps.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_copy_language_files

PICTURE="$E2E_WORK/picture.qlx"
convert -size 40x40 xc:red "$E2E_WORK/pic.png" || e2e_fail "ImageMagick made no picture"
mv "$E2E_WORK/pic.png" "$PICTURE"
cp "$PICTURE" "$E2E_TEMP/picture.original"

e2e_enable_accessibility

cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_first_steps.log"
e2e_close_start_tip
sleep 0.5

# Any visible window but the main window.
other_window() { xdotool search --onlyvisible --name "${1:-.}" | grep -vx "$MAIN" | head -n 1; }
other_shown() { [ -n "$(other_window "${1:-.}")" ]; }
other_gone() { [ -z "$(other_window "${1:-.}")" ]; }

# Ctrl+O: the Open dialog's name box has the focus; the full path and Return.
e2e_click_in "$MAIN" 400 300
sleep 0.3
xdotool key ctrl+o
e2e_wait 10 other_shown || e2e_fail "no Open dialog after Ctrl+O"
e2e_answer_file_dialog "$(other_window)" "$PICTURE"

# The message box, captioned "Quellary", and its text as the bus reads it.
message_shown() { other_shown '^Quellary$'; }
e2e_wait 10 message_shown || e2e_fail "no message after opening the picture"
sleep 0.5
import -window root "$OUTPUT/e2e_first_steps_message.png" || true
# The bus can be slow to list a new window under load: ask again until it does.
message_says() {
  e2e_tree dump >"$OUTPUT/e2e_first_steps_message.txt" \
    && grep -qF "This file is not a Quellary project" "$OUTPUT/e2e_first_steps_message.txt"
}
e2e_wait 15 message_says \
  || e2e_fail "the message does not say the file is not a project: $(cat "$OUTPUT/e2e_first_steps_message.txt")"
xdotool key Return
message_gone() { other_gone '^Quellary$'; }
e2e_wait 10 message_gone || e2e_fail "Return did not close the message"

cmp -s "$PICTURE" "$E2E_TEMP/picture.original" || e2e_fail "opening changed the picture"
TITLE=$(xdotool getwindowname "$MAIN")
[[ "$TITLE" != *picture.qlx* ]] || e2e_fail "the main window names the picture: $TITLE"

# An unsaved change: type into the first data cell.
e2e_change_first_cell "changed"

# File > Quit, then Return at the question: No is its default.
e2e_open_menu 36
xdotool key Up Return
question_shown() { other_shown '^Quellary$'; }
e2e_wait 10 question_shown || e2e_fail "no quit question with unsaved changes"
sleep 0.3
xdotool key Return
question_gone() { other_gone '^Quellary$'; }
e2e_wait 10 question_gone || e2e_fail "Return did not close the quit question"
sleep 1
kill -0 "$APP" 2>/dev/null || e2e_fail "Return at the quit question ended the program"
import -window root "$OUTPUT/e2e_first_steps_after_quit.png" || true

kill "$APP" 2>/dev/null
echo "PASS"
