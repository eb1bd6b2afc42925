#!/usr/bin/env bash
# Undo under Xvfb: a project opened from the command line, a cell typed over,
# the rows sorted with the toolbar's Sort Ascending, then Ctrl+Z twice: the
# table reads as it was opened (through the accessibility bus), and Ctrl+Y
# brings the typing back.
# Usage: e2e_undo.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_enable_accessibility

printf '%s\r\n' "3,4" "cw 0,40" "cw 1,120" "cw 2,120" \
  "1,0,Artist" "2,0,Album" \
  "0,1,1" "1,1,Nina Simone" "2,1,Pastel Blues" \
  "0,2,2" "1,2,Miles Davis" "2,2,Kind of Blue" \
  "0,3,3" "1,3,John Coltrane" "2,3,Blue Train" >"$E2E_WORK/shelf.qlx"

cd "$E2E_WORK"
QT_QPA_PLATFORM=xcb "$PROGRAM" shelf.qlx >"$OUTPUT/e2e_undo.log" 2>&1 &
APP=$!
E2E_PIDS+=("$APP")
MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "the main window did not appear"
e2e_close_start_tip

CELLS="$OUTPUT/e2e_undo_cells.txt"
cells_read() { e2e_tree cells >"$CELLS"; }
has_cell() { cells_read && grep -qxF "$1" "$CELLS"; }
e2e_wait 20 has_cell $'3\t1\tJohn Coltrane' || e2e_fail "the project is not shown: $(cat "$CELLS")"
ORIGINAL="$OUTPUT/e2e_undo_original.txt"
cp "$CELLS" "$ORIGINAL"

# Type over the first artist, then sort by that column.
e2e_change_first_cell "Zappa"
e2e_wait 10 has_cell $'1\t1\tZappa' || e2e_fail "typing did not reach the cell: $(cat "$CELLS")"
e2e_wait 10 e2e_tree centre "push button" "Sort Ascending" || e2e_fail "no Sort Ascending button"
SORT=$(e2e_tree centre "push button" "Sort Ascending")
read -r SX SY <<<"$SORT"
xdotool mousemove "$SX" "$SY" click 1
e2e_wait 10 has_cell $'3\t1\tZappa' || e2e_fail "the sort did not run: $(cat "$CELLS")"
import -window root "$OUTPUT/e2e_undo_sorted.png" || true

# Ctrl+Z twice: the sort, then the typing.
xdotool key ctrl+z
e2e_wait 10 has_cell $'1\t1\tZappa' || e2e_fail "Ctrl+Z did not undo the sort: $(cat "$CELLS")"
xdotool key ctrl+z
same_as_opened() { cells_read && cmp -s "$CELLS" "$ORIGINAL"; }
e2e_wait 10 same_as_opened ||
  e2e_fail "after two Ctrl+Z the table differs: $(diff "$ORIGINAL" "$CELLS")"
import -window root "$OUTPUT/e2e_undo.png" || true

# Ctrl+Y does the typing again.
xdotool key ctrl+y
e2e_wait 10 has_cell $'1\t1\tZappa' || e2e_fail "Ctrl+Y did not redo the typing: $(cat "$CELLS")"

kill "$APP"
wait "$APP" 2>/dev/null
echo "PASS"
