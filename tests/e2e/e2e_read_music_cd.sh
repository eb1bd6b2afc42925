#!/usr/bin/env bash
# Starts the real program under Xvfb with a CD image of ten audio tracks and
# a local CDDB server, opens Tools > Read Music CD, clicks Read and checks
# that the conversation ran to its end: the server saw the greeting, the
# query, the read and the quit, and the program put up no message box. The
# build cannot save projects yet, so the table's contents are checked by the
# window's own tests; here a screenshot of the filled table is kept
# (e2e_read_music_cd_read.png).
# Usage: e2e_read_music_cd.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"

# Ten audio tracks (lengths in frames) in a CUE sheet and a sparse BIN file
# one frame longer than the tracks, as a pressed disc's lead-out lies.
DISC="$E2E_TEMP/disc"
mkdir -p "$DISC"
printf 'FILE "disc.bin" BINARY\r\n' >"$DISC/disc.cue"
position=0
track=1
for frames in 14140 18010 15923 19500 17301 21011 16000 18777 20200 24050; do
  printf '  TRACK %02d AUDIO\r\n    INDEX 01 %02d:%02d:%02d\r\n' "$track" \
    $((position / 4500)) $(((position / 75) % 60)) $((position % 75)) >>"$DISC/disc.cue"
  position=$((position + frames))
  track=$((track + 1))
done
truncate -s $(((position + 1) * 2352)) "$DISC/disc.bin"

PORT_FILE="$E2E_TEMP/cddb.port"
RECEIVED="$E2E_TEMP/cddb.received"
python3 "$HERE/cddb_server.py" "$PORT_FILE" "$RECEIVED" &
E2E_PIDS+=("$!")
e2e_wait 10 test -s "$PORT_FILE" || e2e_fail "the CDDB test server did not start"
PORT=$(cat "$PORT_FILE")

mkdir -p "$XDG_CONFIG_HOME/Marrowby"
cat >"$XDG_CONFIG_HOME/Marrowby/Quellary.conf" <<CONF
[Properties]
CdDevice=$DISC/disc.cue
CddbHost=127.0.0.1
CddbPort=$PORT
CddbReplyTimeout=30
Edit1_Text=alice
CONF

e2e_copy_language_files
cd "$E2E_WORK"
e2e_start_program "$PROGRAM" "$OUTPUT/e2e_read_music_cd.log"
e2e_close_start_tip
sleep 0.5

# File > New Project > Music CD, the project a read is meant for.
e2e_click_in "$MAIN" 36 9
sleep 0.4
xdotool key --delay 150 Down Right Down Return
sleep 0.5

# Tools > Read Music CD: open the File menu, move right past Edit and Insert
# to Tools and walk down to the item.
reader_shown() { [ -n "$(e2e_window '^Read Music CD$')" ]; }
open_reader() {
  local downs=$1
  e2e_click_in "$MAIN" 36 9
  sleep 0.4
  xdotool key Right Right Right
  sleep 0.4
  [ "$downs" -gt 0 ] && xdotool key --repeat "$downs" --delay 100 Down
  xdotool key Return
  e2e_wait 3 reader_shown
}
# Read Disk comes first in Tools, Read Music CD second.
open_reader 1 || e2e_fail "the Read Music CD window did not appear"
READER=$(e2e_window '^Read Music CD$')
sleep 0.5
import -window root "$OUTPUT/e2e_read_music_cd_window.png" || true

# Read: focus the user-name box (top right of the window), then Tab past
# Help to Read and press it.
eval "$(xdotool getwindowgeometry --shell "$READER")"
xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + 15)) click 1
sleep 0.2
xdotool key Tab Tab space

conversation_ended() { grep -qx quit "$RECEIVED"; }
e2e_wait 30 conversation_ended || e2e_fail "the conversation did not reach quit: $(cat "$RECEIVED")"
sleep 1
import -window root "$OUTPUT/e2e_read_music_cd_read.png" || true

ADDRESS=$(head -n 1 "$RECEIVED" | sed -n 's/^cddb hello alice \([0-9.]*\) Quellary v0.8b$/\1/p')
[ -n "$ADDRESS" ] || e2e_fail "unexpected greeting: $(head -n 1 "$RECEIVED")"
EXPECTED="cddb hello alice $ADDRESS Quellary v0.8b
proto 6
cddb query 6f09a10a 10 0150 14290 32300 48223 67723 85024 106035 122035 140812 161012 2467
cddb read rock 6f09a10a
quit"
[ "$(cat "$RECEIVED")" = "$EXPECTED" ] || e2e_fail "the server received: $(cat "$RECEIVED")"

# No message box came up: the only windows named "Quellary" are the main one.
boxes=$(xdotool search --onlyvisible --name '^Quellary$' | grep -vx "$MAIN" | wc -l)
[ "$boxes" -eq 0 ] || e2e_fail "a message box came up during the read"

# Close hides the window; the user name is stored.
xdotool key Escape
window_gone() { ! reader_shown; }
e2e_wait 5 window_gone || e2e_fail "Close did not hide the window"
kill "$APP"
echo "PASS"
