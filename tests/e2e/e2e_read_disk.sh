#!/usr/bin/env bash
# Starts the real program under Xvfb in a small folder tree, opens Read Disk
# from the toolbar, ticks "Subfolders", presses Read and checks the rows that
# arrive in the table (names, paths and sizes) and the final status. The program cannot save yet, so
# the table and the status bar are read through the accessibility bus, as a
# screen reader reads them; the clicks are real pointer clicks at the places
# the bus reports.
# Usage: e2e_read_disk.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"

# The tree: the program starts in it, so the dialog's folder list is there.
TREE="$E2E_WORK/tree"
mkdir -p "$TREE/sub"
touch "$TREE/b.doc"
printf 'hello' >"$TREE/a.txt"
head -c 2500 /dev/zero >"$TREE/sub/c.txt"
# The language list and file are read from the folder the program starts in.
cp "$HERE/../../lang/quellary.lng" "$HERE/../../lang/language.ini" "$TREE/"

e2e_enable_accessibility

cd "$TREE"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_read_disk.log"
e2e_close_start_tip
e2e_wait 20 e2e_tree centre "push button" "Read Disk" ||
  e2e_fail "the program's controls are not on the accessibility bus"
sleep 0.5

# Clicks the centre of the showing control with this role and name.
click_control() {
  local place
  place=$(e2e_tree centre "$1" "$2") || e2e_fail "no $1 \"$2\" on the screen"
  # shellcheck disable=SC2086
  xdotool mousemove $place click 1
  sleep 0.3
}

click_control "push button" "Read Disk"
dialog_shown() { [ -n "$(e2e_window '^Read Disk$')" ]; }
e2e_wait 10 dialog_shown || e2e_fail "the Read Disk dialog did not appear"
sleep 0.5
# The main window takes no input while the dialog is up.
e2e_tree enabled "push button" "Read Disk" && e2e_fail "the main window is still enabled"
click_control "check box" "Subfolders"
click_control "push button" "Read"

finished() {
  local controls
  controls=$(e2e_tree dump) && grep -qxF $'label\tFinished reading: 6 files.' <<<"$controls"
}
e2e_wait 20 finished || {
  e2e_tree dump >"$OUTPUT/e2e_read_disk_controls.txt"
  e2e_fail "no \"Finished reading: 6 files.\" in the status bar"
}
import -window root "$OUTPUT/e2e_read_disk.png" || true
click_control "push button" "Close"
dialog_gone() { [ -z "$(e2e_window '^Read Disk$')" ]; }
e2e_wait 10 dialog_gone || e2e_fail "Close did not hide the dialog"
e2e_tree enabled "push button" "Read Disk" || e2e_fail "Close left the main window disabled"

# The table as "row<TAB>column<TAB>text" lines.
CELLS="$OUTPUT/e2e_read_disk_cells.txt"
e2e_tree cells >"$CELLS" || e2e_fail "the table cannot be read"
cell() { awk -F'\t' -v r="$1" -v c="$2" '$1 == r && $2 == c { print $3 }' "$CELLS"; }
row_of() { awk -F'\t' -v t="$1" '$2 == 2 && $3 == t { print $1 }' "$CELLS"; }

# Data rows hold the five entries of the tree's folder in the order
# the file system lists them, then "c.txt" of the sub-folder: name in column
# 2, full path in column 4, the row's number in column 0.
for name in a.txt b.doc sub quellary.lng language.ini; do
  row=$(row_of "$name")
  [ -n "$row" ] || e2e_fail "no row for $name"
  [ "$(cell "$row" 4)" = "$TREE/$name" ] || e2e_fail "$name: path \"$(cell "$row" 4)\""
  [ "$row" -lt "$(row_of c.txt)" ] || e2e_fail "$name comes after the sub-folder's entry"
done
LAST=$(row_of c.txt)
[ -n "$LAST" ] || e2e_fail "no row for c.txt"
[ "$(cell "$LAST" 4)" = "$TREE/sub/c.txt" ] || e2e_fail "c.txt: path \"$(cell "$LAST" 4)\""
# The first entry lands below the new project's empty row, and one empty row
# ends the run.
FIRST=$((LAST - 5))
[ "$FIRST" -eq 2 ] || e2e_fail "the first entry is in row $FIRST"
[ -z "$(cell $((FIRST - 1)) 2)" ] || e2e_fail "the new project's empty row was written"
TRAILING=$((LAST + 1))
[ -n "$(cell "$TRAILING" 0)" ] || e2e_fail "no trailing row"
for column in 1 2 3 4 5; do
  [ -z "$(cell "$TRAILING" "$column")" ] || e2e_fail "the trailing row is not empty"
done
[ -z "$(cell $((TRAILING + 1)) 0)" ] || e2e_fail "rows beyond the trailing row"
# The Software CD project's "File Size" column gets each file's size, the
# way a file manager shows it; the folder gets none.
[ "$(cell "$(row_of a.txt)" 3)" = "5 B" ] || e2e_fail "a.txt: size \"$(cell "$(row_of a.txt)" 3)\""
[ "$(cell "$(row_of b.doc)" 3)" = "0 B" ] || e2e_fail "b.doc: size \"$(cell "$(row_of b.doc)" 3)\""
[ "$(cell "$LAST" 3)" = "2.5 kB" ] || e2e_fail "c.txt: size \"$(cell "$LAST" 3)\""
[ -z "$(cell "$(row_of sub)" 3)" ] || e2e_fail "the folder has a size"
# Column 0 numbers every data row.
for row in $(seq 1 "$TRAILING"); do
  [ "$(cell "$row" 0)" = "$row" ] || e2e_fail "row $row is numbered \"$(cell "$row" 0)\""
done
echo "PASS"
