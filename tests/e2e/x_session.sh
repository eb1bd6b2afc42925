# Helpers for the end-to-end tests: a private Xvfb display, bounded waits and
# clean-up. Source this file; it sets DISPLAY and installs an EXIT trap.

E2E_PIDS=()
E2E_TEMP=""

# Ends the script as failed, keeping a picture of the screen as it was in
# the output folder (e2e_fail_<script>.png) to show what went wrong.
e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${OUTPUT:-}" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$OUTPUT/e2e_fail_$(basename "$0" .sh).png" 2>/dev/null || true
  fi
  exit 1
}

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [ -n "$E2E_TEMP" ] && rm -rf "$E2E_TEMP"
}
trap e2e_cleanup EXIT

# Fresh settings, runtime and working folders in a temporary folder.
e2e_make_folders() {
  E2E_TEMP=$(mktemp -d)
  export XDG_CONFIG_HOME="$E2E_TEMP/config"
  export XDG_RUNTIME_DIR="$E2E_TEMP/runtime"
  # Recovery copies go to the data folder: never the user's own.
  export XDG_DATA_HOME="$E2E_TEMP/data"
  E2E_WORK="$E2E_TEMP/work"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$E2E_WORK"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts Xvfb on a display number it picks itself (so that parallel runs never
# share one) and waits until its socket exists and it answers. -noreset: by
# default the server resets itself when its last client leaves, so the first
# xdpyinfo leaving started a reset, and a program connecting in that moment
# found the display gone.
e2e_start_x() {
  local numberFile="$E2E_TEMP/display" number
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" \
    >"$E2E_TEMP/xvfb.log" 2>&1 &
  E2E_XVFB=$!
  E2E_PIDS+=("$E2E_XVFB")
  e2e_wait 10 test -s "$numberFile" || e2e_fail "Xvfb did not start: $(cat "$E2E_TEMP/xvfb.log")"
  number=$(head -n 1 "$numberFile")
  export DISPLAY=":$number"
  e2e_wait 10 test -S "/tmp/.X11-unix/X$number" || e2e_fail "no socket for the X display $DISPLAY"
  e2e_wait 10 xdpyinfo || e2e_fail "the X display $DISPLAY does not answer"
  kill -0 "$E2E_XVFB" 2>/dev/null || e2e_fail "Xvfb ended: $(cat "$E2E_TEMP/xvfb.log")"
}

# The start of every end-to-end script, right after sourcing this file:
#   e2e_begin "$@"
# The script runs again inside a private session bus (it carries the
# accessibility bus; no script sees another's or the user's). Sets PROGRAM
# (the program, first argument), OUTPUT (the output folder, second argument,
# made) and HERE (the script's folder); makes fresh folders and starts a
# private X display.
# The folders are made before the bus: the accessibility bus keeps its
# socket in the runtime folder (without one in a folder of the user's
# cache), and sessions side by side that shared it replaced each other's
# bus, so the program was missing from the bus the script read.
e2e_begin() {
  if [ -z "${E2E_SESSION_BUS:-}" ]; then
    e2e_make_folders
    E2E_SESSION_BUS=1 E2E_FOLDERS="$E2E_TEMP" exec dbus-run-session -- bash "$0" "$@"
  fi
  PROGRAM=$(realpath "$1")
  OUTPUT=$(realpath -m "$2")
  HERE=$(dirname "$(realpath "$0")")
  mkdir -p "$OUTPUT"
  E2E_TEMP=$E2E_FOLDERS
  E2E_WORK="$E2E_TEMP/work"
  e2e_start_x
}

# Runs the command every 0.2 s until it succeeds or the seconds run out.
e2e_wait() {
  local seconds=$1
  shift
  local tries=$((seconds * 5))
  while [ "$tries" -gt 0 ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
    tries=$((tries - 1))
  done
  return 1
}

# Prints the id of the first visible window whose name matches the pattern.
e2e_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Clicks at a point given relative to a window's top-left corner.
e2e_click_in() {
  local window=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + x)) $((Y + y)) click 1
}

# The language file and the language list, read from the folder the program
# starts in.
e2e_copy_language_files() {
  cp "$(dirname "${BASH_SOURCE[0]}")/../../lang/quellary.lng" \
     "$(dirname "${BASH_SOURCE[0]}")/../../lang/language.ini" "$E2E_WORK/"
}

# Starts the program in the current folder with its output in the log file
# and waits for its main window. Sets APP (the process) and MAIN (the main
# window's id); the clean-up ends the process.
e2e_start_program() {
  local program=$1 log=$2
  QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
  APP=$!
  E2E_PIDS+=("$APP")
  MAIN=$(e2e_wait_window 20 '^Quellary') || e2e_fail "the main window did not appear"
}

# Waits for a window whose name matches the pattern and prints its id.
e2e_wait_window() {
  local seconds=$1 pattern=$2
  local shown_check
  shown_check() { [ -n "$(e2e_window "$pattern")" ]; }
  e2e_wait "$seconds" shown_check || return 1
  e2e_window "$pattern"
}

# A first start shows Tip of the Day over the main window; Enter on its check
# box closes it. Tests that are not about the tip close it this way.
e2e_close_start_tip() {
  local tip
  tip=$(e2e_wait_window 10 '^Tip of the Day$') || e2e_fail "no Tip of the Day at start-up"
  e2e_wait_focus "$tip" || e2e_fail "Tip of the Day never took the focus"
  xdotool key Return
  tip_closed() { [ -z "$(e2e_window '^Tip of the Day$')" ]; }
  e2e_wait 10 tip_closed || e2e_fail "Enter did not close Tip of the Day"
}

# Clicks the first data cell of the table (below the name row, right of the
# numbering column) in the main window.
e2e_click_first_cell() {
  e2e_click_in "$MAIN" 90 88
  e2e_wait_focus "$MAIN" || e2e_fail "the main window never took the focus"
  sleep 0.3
}

# The program's windows that show, menus that are open included (a menu
# is a window of its own while open).
e2e_program_windows() {
  xdotool search --onlyvisible --class quellary 2>/dev/null
}

# Opens the menu of the main window's menu bar at x pixels from the window's
# left edge and waits until it shows: keys sent before then reach the window
# instead of the menu.
e2e_open_menu() {
  local x=$1 before
  before=$(e2e_program_windows | wc -l)
  e2e_click_in "$MAIN" "$x" 9
  menu_shown() { [ "$(e2e_program_windows | wc -l)" -gt "$before" ]; }
  e2e_wait 10 menu_shown || e2e_fail "the menu at $x did not open"
}

# Types the text into the first data cell and leaves the editor: an
# unsaved change.
e2e_change_first_cell() {
  e2e_click_first_cell
  xdotool type --delay 20 "$1"
  xdotool key Return Escape
  sleep 0.3
}

# Waits until the window has the keyboard focus: a window just shown takes
# keys only once it does, and keys sent before are lost.
e2e_wait_focus() {
  local window=$1
  has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
  e2e_wait 10 has_focus
}

# Types a file name into the file dialog window once it has the focus (the
# dialog opens with the focus in its name box), presses Enter and waits
# until the dialog has closed.
e2e_answer_file_dialog() {
  local window=$1 file=$2
  e2e_wait_focus "$window" || e2e_fail "the file dialog never took the focus"
  xdotool type --delay 10 "$file"
  xdotool key Return
  dialog_closed() { ! xdotool getwindowname "$window" >/dev/null 2>&1 ||
    [ -z "$(xdotool search --onlyvisible --name . | grep -x "$window")" ]; }
  e2e_wait 10 dialog_closed || e2e_fail "the file dialog did not take $file"
}

# Ctrl+S on a project without a file: the Save dialog opens with the focus
# in its name box; types the full name and waits until the file is written.
e2e_save_new_project_as() {
  local file=$1 dialog
  xdotool key ctrl+s
  dialog=$(e2e_wait_window 10 '^Save As$') || e2e_fail "no Save dialog after Ctrl+S"
  e2e_answer_file_dialog "$dialog" "$file"
  e2e_wait 10 test -s "$file" || e2e_fail "Ctrl+S wrote no $file"
}

# Reads the program's windows through the accessibility bus, as a screen
# reader does (accessible_tree.py), with the system's Python, which has the
# D-Bus module the package installs. Needs the script's private session bus.
e2e_tree() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py" "$@"
}

# Switches accessibility on for the program started next.
e2e_enable_accessibility() {
  e2e_tree enable || e2e_fail "no accessibility bus"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Writes a project file of 200,000 rows of a file catalogue (13 MB), for the
# tests that interrupt a long write.
e2e_write_big_catalogue() {
  awk 'BEGIN {
    ORS = "\r\n"
    print "4,200001"
    print "cw 0,50"
    for (c = 1; c < 4; c++) print "cw " c ",120"
    print "1,0,Title"; print "2,0,File"; print "3,0,Path"
    for (r = 1; r <= 200000; r++) {
      print "0," r "," r
      print "1," r ",Disc " r " of the collection"
      print "2," r ",file_" r ".txt"
      print "3," r ",/media/cdrom/folder " r "/sub/file_" r ".txt"
    }
  }' >"$1"
}
