#!/usr/bin/env bash
# Cells travel through the X clipboard in both directions: a block copied in
# another program (xclip, with LF line ends) is pasted into the table with
# Ctrl+V, and a block copied in the table with Ctrl+C reads back in xclip
# with TAB between cells and CR LF between rows.
# Usage: e2e_clipboard_exchange.sh <path-to-quellary> <output-folder>
set -uo pipefail

PROGRAM=$(realpath "$1")
OUTPUT=$2
mkdir -p "$OUTPUT"
source "$(dirname "$0")/x_session.sh"
command -v xclip >/dev/null || e2e_fail "xclip is not installed"

e2e_make_folders
e2e_start_x

e2e_copy_language_files
cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_clipboard_exchange.log"
e2e_close_start_tip
sleep 0.5

# The other program copies two rows of two cells.
# xclip serves the selection in the foreground (-quiet), so its id is known.
printf 'p1\tp2\nq1\tq2' >"$E2E_TEMP/copied.txt"
xclip -quiet -selection clipboard -i "$E2E_TEMP/copied.txt" >/dev/null 2>&1 &
E2E_PIDS+=("$!")
sleep 0.5 # the clipboard check enables Paste

# The first data cell (see e2e_type_and_quit.sh for the offsets), then paste.
e2e_click_in "$MAIN" 90 88
sleep 0.3
xdotool key ctrl+v
sleep 0.5

# Select the pasted block: from the first data cell to the one right of it
# and below (columns 150 pixels wide), then copy it.
e2e_click_in "$MAIN" 90 88
sleep 0.3
for key in shift+Right shift+Down; do
  xdotool key --clearmodifiers "$key"
  sleep 0.3
done
xdotool key ctrl+c
sleep 0.5
import -window root "$OUTPUT/e2e_clipboard_exchange.png" || true

copied() { [ "$(xclip -selection clipboard -o | od -An -c | tr -s ' ')" = "$1" ]; }
expected=" p 1 \t p 2 \r \n q 1 \t q 2"
e2e_wait 5 copied "$expected" || {
  xclip -selection clipboard -o | od -c >&2
  e2e_fail "the table's copy did not read back in xclip as the pasted block"
}
echo "PASS"
