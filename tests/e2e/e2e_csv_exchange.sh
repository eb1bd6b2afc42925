#!/usr/bin/env bash
# CSV out and back in, as a user does it under Xvfb: a project opened from
# the command line, File > Export Project To > CSV File (the file that Python's
# csv module reads holds the names and cells, no numbering column), then a
# new project and File > Import Project From > CSV File: the table shows the
# same cells again.
# Usage: e2e_csv_exchange.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_enable_accessibility

printf '%s\r\n' "3,3" "cw 0,40" "cw 1,120" "cw 2,160" \
  "1,0,Artist" "2,0,Album" \
  "0,1,1" "1,1,Björk" "2,1,Post, \"remastered\"" \
  "0,2,2" "1,2,Miles Davis" "2,2,Kind of Blue; mono" >"$E2E_WORK/shelf.qlx"
CSV="$E2E_WORK/shelf.csv"

cd "$E2E_WORK"
QT_QPA_PLATFORM=xcb "$PROGRAM" shelf.qlx >"$OUTPUT/e2e_csv_exchange.log" 2>&1 &
APP=$!
E2E_PIDS+=("$APP")
MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "the main window did not appear"
e2e_close_start_tip
CELLS="$OUTPUT/e2e_csv_exchange_cells.txt"
shows_shelf() { e2e_tree cells >"$CELLS" && grep -qxF $'2\t2\tKind of Blue; mono' "$CELLS"; }
e2e_wait 20 shows_shelf || e2e_fail "the project's cells are not shown: $(cat "$CELLS")"
cp "$CELLS" "$OUTPUT/e2e_csv_exchange_opened.txt"

# Clicks a menu entry found by name on the accessibility bus (the menu bar
# lists its menus as menu items, a menu lists its submenus as menus). A menu
# that is opening is placed after it is listed: the click waits until the
# entry has been in the same place for two reads in a row.
entry_centre() { e2e_tree centre "menu item" "$1" || e2e_tree centre menu "$1"; }
ENTRY_AT=""
entry_settled() {
  local now
  now=$(entry_centre "$1") || return 1
  [ "$now" = "$ENTRY_AT" ] && return 0
  ENTRY_AT=$now
  return 1
}
click_entry() {
  ENTRY_AT=""
  e2e_wait 10 entry_settled "$1" || e2e_fail "no menu entry \"$1\": $(e2e_tree dump | head -40)"
  xdotool mousemove $ENTRY_AT click 1
}
# A file dialog: a window other than the main one and the program's own
# message boxes (captioned "Quellary").
file_dialog() {
  local window
  for window in $(xdotool search --onlyvisible --name . | grep -vx "$MAIN"); do
    [ "$(xdotool getwindowname "$window")" != Quellary ] && echo "$window" && return 0
  done
  return 1
}
# File > SUBMENU > CSV File; each click waits for the entry the one before
# opened.
run_csv_command() {
  click_entry File
  click_entry "$1"
  click_entry "CSV File"
}

run_csv_command "Export Project To"
e2e_wait 10 file_dialog || e2e_fail "no file dialog for the export"
e2e_answer_file_dialog "$(file_dialog)" "$CSV"
e2e_wait 10 test -s "$CSV" || e2e_fail "the export wrote no $CSV"
/usr/bin/python3 - "$CSV" <<'PY' || e2e_fail "Python's csv module reads other texts: $(cat "$CSV")"
import csv, sys
# A byte-order mark first, so that spreadsheets take the file as UTF-8.
with open(sys.argv[1], "rb") as f:
    if not f.read(3) == b"\xef\xbb\xbf":
        sys.exit(1)
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
expected = [["Artist", "Album"], ["Björk", 'Post, "remastered"'], ["Miles Davis", "Kind of Blue; mono"]]
sys.exit(0 if rows == expected else 1)
PY

# Back in: the import replaces the table with the file's cells.
e2e_change_first_cell "changed"
run_csv_command "Import Project From"
# The table was changed: "Project unsaved, are you sure?" comes first.
question() { xdotool search --onlyvisible --name '^Quellary$' | grep -vx "$MAIN" | head -n 1; }
has_question() { [ -n "$(question)" ]; }
e2e_wait 10 has_question || e2e_fail "no unsaved-changes question before the import"
e2e_wait_focus "$(question)" || e2e_fail "the question never took the focus"
xdotool key y # go on without saving
e2e_wait 10 file_dialog || e2e_fail "no file dialog for the import"
e2e_answer_file_dialog "$(file_dialog)" "$CSV"
imported() { e2e_tree cells >"$CELLS" && grep -qxF $'1\t1\tBjörk' "$CELLS"; }
e2e_wait 20 imported || e2e_fail "the imported cells are not shown: $(cat "$CELLS")"
import -window root "$OUTPUT/e2e_csv_exchange.png" || true
diff "$OUTPUT/e2e_csv_exchange_opened.txt" "$CELLS" >&2 \
  || e2e_fail "the imported table differs from the exported one"
echo "PASS"
