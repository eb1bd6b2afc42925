#!/usr/bin/env bash
# A kill during Ctrl+S never costs the catalogue: the real program opens a
# 200,000-row project, a cell changes, Ctrl+S starts the save and the program
# is killed (SIGKILL) at a random moment of it. Twenty times over, the file
# on disk must be the complete old project or the complete new one, and
# nothing may be left beside it but the backup of the file replaced, which
# is whole as well.
# Usage: e2e_kill_during_save.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_copy_language_files

ROUNDS=${E2E_KILL_ROUNDS:-20}
FOLDER="$E2E_WORK/catalogues"
PROJECT="$FOLDER/catalogue.qlx"
OLD="$E2E_TEMP/old.qlx"
NEW="$E2E_TEMP/new.qlx"
mkdir -p "$FOLDER"

# 200,000 rows of a file catalogue, 13 MB.
e2e_write_big_catalogue "$OLD"

# Starts the program on a fresh copy of the old project, opens it through
# Ctrl+O, changes the first cell and presses Ctrl+S.
open_change_and_save() {
  rm -f "$PROJECT~"
  cp "$OLD" "$PROJECT"
  cd "$E2E_WORK"
  e2e_start_program "$PROGRAM" "$OUTPUT/e2e_kill_during_save.log"
  e2e_close_start_tip
  e2e_click_in "$MAIN" 400 300
  sleep 0.3
  xdotool key ctrl+o
  open_dialog() { xdotool search --onlyvisible --name . | grep -vx "$MAIN" | head -n 1; }
  has_open_dialog() { [ -n "$(open_dialog)" ]; }
  e2e_wait 10 has_open_dialog || e2e_fail "no Open dialog after Ctrl+O"
  e2e_answer_file_dialog "$(open_dialog)" "$PROJECT"
  e2e_wait_window 30 '^Quellary - \[catalogue\]' >/dev/null || e2e_fail "the project did not open"
  sleep 0.5
  e2e_change_first_cell "changed"
  touch "$E2E_TEMP/marker"
  sleep 0.05
  xdotool key ctrl+s
}

# One save that runs to its end gives the new project's bytes.
open_change_and_save
saved() { [ "$PROJECT" -nt "$E2E_TEMP/marker" ]; }
e2e_wait 30 saved || e2e_fail "Ctrl+S wrote nothing"
sleep 1
kill "$APP"
wait "$APP" 2>/dev/null
cp "$PROJECT" "$NEW"
cmp -s "$OLD" "$NEW" && e2e_fail "the saved project equals the old one: the change is missing"

# A whole project: its dimension line, as many lines as the old one, and the
# old one's last line.
complete() {
  [ "$(head -n 1 "$1")" = $'4,200001\r' ] &&
    [ "$(wc -l <"$1")" = "$(wc -l <"$OLD")" ] &&
    [ "$(tail -n 1 "$1")" = "$(tail -n 1 "$OLD")" ]
}

old=0
new=0
other=0
for round in $(seq 1 "$ROUNDS"); do
  open_change_and_save
  # The save of 13 MB takes a few hundred milliseconds here: kill somewhere
  # from before it starts to after it ends.
  sleep "0.$(printf '%03d' $((RANDOM % 700)))"
  kill -KILL "$APP"
  wait "$APP" 2>/dev/null
  if cmp -s "$PROJECT" "$OLD"; then
    old=$((old + 1))
  elif cmp -s "$PROJECT" "$NEW"; then
    new=$((new + 1))
  elif complete "$PROJECT"; then
    # Saved whole, but the typed change had not reached the cell yet.
    other=$((other + 1))
  else
    cp "$PROJECT" "$OUTPUT/e2e_kill_during_save.damaged.qlx"
    e2e_fail "round $round: the file is neither the old nor the new project ($(stat -c %s "$PROJECT") bytes)"
  fi
  left=$(ls -A "$FOLDER" | tr '\n' ' ')
  case "$left" in
  "catalogue.qlx " ) ;;
  "catalogue.qlx catalogue.qlx~ " )
    cmp -s "$PROJECT~" "$OLD" || e2e_fail "round $round: the backup is not the old project" ;;
  *) e2e_fail "round $round: left beside the project: $left" ;;
  esac
done

echo "PASS: $ROUNDS kills, $old left the old project, $new the new one, $other a whole one without the change"
