#!/usr/bin/env bash
# Unsaved changes survive the end of the program: the real program opens a
# catalogue from the command line and a cell changes; then
#  1. SIGTERM (a logout): the program ends at once, the catalogue on disk is
#     untouched, and the next start offers the recovery copy; Recover gives
#     the changed table as the unsaved state of the catalogue, and Ctrl+S
#     writes it into the catalogue itself, leaving no copy behind;
#  2. kill -9 while editing, after the copy had time to be kept: the same;
#  3. kill -9 of the program and of the copy's writer at random moments of
#     writing the copy of a 200,000-row catalogue: every copy left is whole.
# Usage: e2e_recovery.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
e2e_copy_language_files

# No tip at start-up, and a copy at most one second behind.
mkdir -p "$XDG_CONFIG_HOME/Marrowby"
cat >"$XDG_CONFIG_HOME/Marrowby/Quellary.conf" <<CONF
[Properties]
CheckBox2_Checked=False
RecoveryCopySeconds=1
CONF

RECOVERY="$XDG_DATA_HOME/Marrowby/Quellary/recovery"
PROJECT="$E2E_WORK/catalogue.qlx"
ORIGINAL="$E2E_TEMP/original.qlx"
printf '3,4\r\ncw 0,40\r\ncw 1,150\r\ncw 2,150\r\n1,0,Title\r\n2,0,Place\r\n0,1,1\r\n1,1,Disc one\r\n0,2,2\r\n1,2,Disc two\r\n0,3,3\r\n' >"$ORIGINAL"
cd "$E2E_WORK"

program_ended() { ! kill -0 "$APP" 2>/dev/null; }

# Starts the program without a project, waits for the recovery question,
# answers Recover (its default) and saves with Ctrl+S; the catalogue must
# then hold the text typed before the end.
recover_and_save() {
  local typed=$1
  e2e_start_program "$PROGRAM" "$OUTPUT/e2e_recovery.log"
  question() { e2e_window '^Quellary$'; }
  e2e_wait 15 question || e2e_fail "no recovery question at the next start"
  import -window root "$OUTPUT/e2e_recovery_question.png" || true
  QUESTION=$(question)
  eval "$(xdotool getwindowgeometry --shell "$QUESTION")"
  xdotool mousemove $((X + 5)) $((Y + 5)) click 1
  xdotool key Return
  MAIN=$(e2e_wait_window 15 '^Quellary - \[catalogue\*\]') ||
    e2e_fail "Recover did not give back the catalogue"
  cmp -s "$PROJECT" "$ORIGINAL" || e2e_fail "the recovery wrote into the catalogue itself"
  e2e_click_in "$MAIN" 400 300
  sleep 0.3
  touch "$E2E_TEMP/marker"
  sleep 0.1
  xdotool key ctrl+s
  saved() { [ "$PROJECT" -nt "$E2E_TEMP/marker" ]; }
  e2e_wait 10 saved || e2e_fail "Ctrl+S after Recover wrote nothing"
  grep -q "^1,1,$typed"$'\r'"\$" "$PROJECT" || e2e_fail "the saved catalogue lacks \"$typed\""
  no_copy() { [ -z "$(ls "$RECOVERY"/*.qlx 2>/dev/null)" ]; }
  e2e_wait 5 no_copy || e2e_fail "a recovery copy stayed after the save"
  kill "$APP"
  wait "$APP" 2>/dev/null
}

# Starts the program on a fresh copy of the original catalogue.
open_original_catalogue() {
  cp "$ORIGINAL" "$PROJECT"
  QT_QPA_PLATFORM=xcb "$PROGRAM" "$PROJECT" >>"$OUTPUT/e2e_recovery.log" 2>&1 &
  APP=$!
  E2E_PIDS+=("$APP")
  MAIN=$(e2e_wait_window 20 '^Quellary - \[catalogue\]') || e2e_fail "the catalogue did not open"
  sleep 0.5
}

# 1. SIGTERM with unsaved changes.
open_original_catalogue
e2e_change_first_cell "terminated"
kill -TERM "$APP"
e2e_wait 10 program_ended || e2e_fail "SIGTERM did not end the program"
cmp -s "$PROJECT" "$ORIGINAL" || e2e_fail "SIGTERM wrote into the catalogue"
grep -q "^1,1,terminated" "$RECOVERY"/*.qlx || e2e_fail "no recovery copy with the change after SIGTERM"
recover_and_save "terminated"
echo "SIGTERM: recovered"

# 2. kill -9 while editing, with the copy kept.
open_original_catalogue
e2e_change_first_cell "killed"
copied() { grep -q "^1,1,killed" "$RECOVERY"/*.qlx; }
e2e_wait 10 copied || e2e_fail "no recovery copy while editing"
kill -KILL "$APP"
wait "$APP" 2>/dev/null
recover_and_save "killed"
echo "kill -9 while editing: recovered"

# 3. kill -9 while the copy of a big catalogue is written.
BIG="$E2E_WORK/big.qlx"
e2e_write_big_catalogue "$BIG"
LAST_LINE=$(tail -n 1 "$BIG")
LINES=$(wc -l <"$BIG")
whole() {
  [ "$(head -n 1 "$1")" = $'4,200001\r' ] && [ "$(wc -l <"$1")" = "$LINES" ] &&
    [ "$(tail -n 1 "$1")" = "$LAST_LINE" ]
}
ROUNDS=${E2E_KILL_ROUNDS:-6}
copies=0
for round in $(seq 1 "$ROUNDS"); do
  QT_QPA_PLATFORM=xcb "$PROGRAM" "$BIG" >>"$OUTPUT/e2e_recovery.log" 2>&1 &
  APP=$!
  E2E_PIDS+=("$APP")
  MAIN=$(e2e_wait_window 30 '^Quellary - \[big\]') || e2e_fail "round $round: big.qlx did not open"
  e2e_change_first_cell "round $round"
  sleep "1.$(printf '%03d' $((RANDOM % 999)))"
  writers=$(pgrep -P "$APP" || true)
  kill -KILL "$APP" $writers 2>/dev/null
  wait "$APP" 2>/dev/null
  for copy in "$RECOVERY"/*.qlx; do
    [ -e "$copy" ] || continue
    whole "$copy" || { cp "$copy" "$OUTPUT/e2e_recovery.damaged.qlx"; e2e_fail "round $round: a recovery copy is not whole"; }
    copies=$((copies + 1))
  done
  # The next round starts without a recovery question.
  rm -f "$RECOVERY"/*
done
echo "PASS: recovered after SIGTERM and kill -9; $ROUNDS kills while writing left $copies copies, all whole"
