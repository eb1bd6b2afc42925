#!/usr/bin/env bash
# "quellary FILE.qlx", as a file manager starts it on a double-click: under
# Xvfb the program starts with that project open (its cells read through the
# accessibility bus, its name in the title). Then a start with a file that is
# gone: the usual "File <name> not found." and the new project stays.
# Usage: e2e_open_from_command_line.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_enable_accessibility

# A project of three columns and two data rows, named by a path relative to
# the folder the program starts in.
mkdir -p "$E2E_WORK/shelves"
printf '%s\r\n' "3,3" "cw 0,40" "cw 1,120" "cw 2,120" \
  "1,0,Artist" "2,0,Album" \
  "0,1,1" "1,1,Nina Simone" "2,1,Pastel Blues" \
  "0,2,2" "1,2,Miles Davis" "2,2,Kind of Blue" >"$E2E_WORK/shelves/Jazz Shelf.qlx"

cd "$E2E_WORK"
QT_QPA_PLATFORM=xcb "$PROGRAM" "shelves/Jazz Shelf.qlx" >"$OUTPUT/e2e_open_from_command_line.log" 2>&1 &
APP=$!
E2E_PIDS+=("$APP")
MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "the main window did not appear"
e2e_close_start_tip

CELLS="$OUTPUT/e2e_open_from_command_line_cells.txt"
opened() { e2e_tree cells >"$CELLS" && grep -qxF $'2\t2\tKind of Blue' "$CELLS"; }
e2e_wait 20 opened || e2e_fail "the project's cells are not shown: $(cat "$CELLS")"
import -window root "$OUTPUT/e2e_open_from_command_line.png" || true
for line in $'1\t0\t1' $'1\t1\tNina Simone' $'1\t2\tPastel Blues' $'2\t0\t2' $'2\t1\tMiles Davis'; do
  grep -qxF "$line" "$CELLS" || e2e_fail "no cell line \"$line\" in: $(cat "$CELLS")"
done
[ "$(grep -c . "$CELLS")" -eq 6 ] || e2e_fail "more than the project's cells: $(cat "$CELLS")"
TITLE=$(xdotool getwindowname "$MAIN")
[[ "$TITLE" == *"Jazz Shelf"* ]] || e2e_fail "the title does not name the project: $TITLE"
kill "$APP"
wait "$APP" 2>/dev/null

# A file that is gone: the general error report, then the new project.
GONE="$E2E_WORK/shelves/Gone.qlx"
QT_QPA_PLATFORM=xcb "$PROGRAM" "$GONE" >>"$OUTPUT/e2e_open_from_command_line.log" 2>&1 &
APP=$!
E2E_PIDS+=("$APP")
MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "the main window did not appear again"
e2e_close_start_tip
message_shown() { xdotool search --onlyvisible --name '^Quellary$' | grep -vqx "$MAIN"; }
e2e_wait 10 message_shown || e2e_fail "no message for the missing file"
sleep 0.5
e2e_tree dump >"$OUTPUT/e2e_open_from_command_line_message.txt"
grep -qF "File $GONE not found." "$OUTPUT/e2e_open_from_command_line_message.txt" \
  || e2e_fail "the message is not \"File $GONE not found.\": $(cat "$OUTPUT/e2e_open_from_command_line_message.txt")"
xdotool key Return
message_gone() { ! message_shown; }
e2e_wait 10 message_gone || e2e_fail "Return did not close the message"
e2e_tree cells >"$CELLS" || e2e_fail "the table cannot be read"
# The new Software CD project: one empty data row of five columns.
[ "$(grep -c . "$CELLS")" -eq 6 ] && grep -qxF $'1\t0\t1' "$CELLS" \
  && ! grep -qP '^1\t[1-5]\t.' "$CELLS" || e2e_fail "not the new project: $(cat "$CELLS")"
TITLE=$(xdotool getwindowname "$MAIN")
[[ "$TITLE" != *Gone* ]] || e2e_fail "the title names the missing file: $TITLE"
echo "PASS"
