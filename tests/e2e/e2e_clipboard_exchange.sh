#!/usr/bin/env bash
# Cells travel through the X clipboard in both directions: a block copied in
# another program (xclip, with LF line ends) is pasted into the table with
# Ctrl+V, and a block copied in the table with Ctrl+C reads back in xclip
# with TAB between cells and CR LF between rows. A block ending in a line
# end, pasted over filled rows, leaves the row below it as it was.
# Usage: e2e_clipboard_exchange.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
command -v xclip >/dev/null || e2e_fail "xclip is not installed"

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
e2e_click_first_cell
xdotool key ctrl+v
sleep 0.5

# Select the pasted block: from the first data cell to the one right of it
# and below (columns 150 pixels wide), then copy it.
e2e_click_first_cell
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

# Three filled rows, then a block that ends in a line end pasted over the
# first two: the line end starts no further row, so the third row keeps its
# texts, and so does the file saved afterwards.
e2e_click_first_cell
for row in a b c; do
  for column in 1 2 3 4 5; do
    xdotool type --delay 20 "$row$column"
    xdotool key Return
    sleep 0.1
  done
done
xdotool key Escape
sleep 0.3
printf 'x1\tx2\ny1\ty2\n' >"$E2E_TEMP/block.txt"
xclip -quiet -selection clipboard -i "$E2E_TEMP/block.txt" >/dev/null 2>&1 &
E2E_PIDS+=("$!")
sleep 0.5
e2e_click_first_cell
xdotool key ctrl+v
sleep 0.5

SAVED="$E2E_WORK/Pasted.qlx"
e2e_save_new_project_as "$SAVED"
cp "$SAVED" "$OUTPUT/e2e_clipboard_exchange.qlx"
cells() { grep -a "^[1-5],$1," "$SAVED" | tr -d '\r' | cut -d, -f3 | tr '\n' ' '; }
[ "$(cells 1)" = "x1 x2 a3 a4 a5 " ] || e2e_fail "row 1 after the paste: $(cells 1)"
[ "$(cells 2)" = "y1 y2 b3 b4 b5 " ] || e2e_fail "row 2 after the paste: $(cells 2)"
[ "$(cells 3)" = "c1 c2 c3 c4 c5 " ] || e2e_fail "the row below the paste changed: $(cells 3)"
echo "PASS"
