#!/usr/bin/env bash
# Shows the guidance windows of the real program under Xvfb, first in
# English, then in German, and keeps a screenshot of each in the output
# folder (guide_windows/) for a person to look at: Tip of the Day, every
# Wizard page with its input box, the Options tabs, the About box, the File
# menu and the main window with the custom project the Wizard made.
# Usage: e2e_guide_windows.sh <path-to-quellary> <output-folder>
set -uo pipefail

source "$(dirname "$(realpath "$0")")/x_session.sh"
e2e_begin "$@"
SHOTS="$OUTPUT/guide_windows"
mkdir -p "$SHOTS"
e2e_copy_language_files
cd "$E2E_WORK"
CONF="$XDG_CONFIG_HOME/Marrowby/Quellary.conf"

shot() { import -window "$1" "$SHOTS/$2.png" || e2e_fail "no screenshot $2"; }
# The screen around the main window, for menus, which are windows of their own.
shot_around_main() {
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))" \
    "$SHOTS/$1.png" || e2e_fail "no screenshot $1"
}
gone() { [ -z "$(e2e_window "$1")" ]; }

# Runs the program once in the current language. The names are the windows'
# captions in that language.
tour() {
  local lang=$1 tipName=$2 wizardName=$3 optionsName=$4 aboutName=$5 wizardAtStart=$6 helpX=$7
  e2e_start_program "$PROGRAM" "$OUTPUT/e2e_guide_windows_$lang.log"

  TIP=$(e2e_wait_window 10 "^$tipName\$") || e2e_fail "$lang: no $tipName at start-up"
  sleep 0.5
  shot "$TIP" "${lang}_tip_of_day"
  xdotool key Return
  e2e_wait 10 gone "^$tipName\$" || e2e_fail "$lang: Enter did not close the tip"

  if [ "$wizardAtStart" = no ]; then
    sleep 0.5
    e2e_click_in "$MAIN" 130 33 # the toolbar's Wizard button
  fi
  WIZARD=$(e2e_wait_window 10 "^$wizardName\$") || e2e_fail "$lang: no $wizardName"
  sleep 0.5
  shot "$WIZARD" "${lang}_wizard_1_welcome"
  e2e_click_in "$WIZARD" 370 209 # Next
  sleep 0.4
  shot "$WIZARD" "${lang}_wizard_2_type"
  e2e_click_in "$WIZARD" 270 62 # the type list: its last entry, Custom
  sleep 0.4
  xdotool key End Return
  sleep 0.3
  e2e_click_in "$WIZARD" 370 209
  sleep 0.4
  shot "$WIZARD" "${lang}_wizard_3_naming"
  e2e_click_in "$WIZARD" 370 209 # asks the six names one by one
  sleep 0.8
  shot_around_main "${lang}_wizard_4_column_name"
  xdotool type --delay 20 "Disc"
  xdotool key Return
  for _ in 2 3 4 5 6; do
    sleep 0.3
    xdotool key Return # keeps the proposed name
  done
  sleep 0.5
  shot "$WIZARD" "${lang}_wizard_5_finished"
  e2e_click_in "$WIZARD" 370 209
  e2e_wait 10 gone "^$wizardName\$" || e2e_fail "$lang: the Wizard did not close"
  sleep 0.5
  shot "$MAIN" "${lang}_main_window"

  e2e_click_in "$MAIN" 480 33 # Set Properties
  OPTIONS=$(e2e_wait_window 10 "^$optionsName\$") || e2e_fail "$lang: no $optionsName"
  sleep 0.5
  shot "$OPTIONS" "${lang}_options_1_program"
  e2e_click_in "$OPTIONS" 110 20
  sleep 0.4
  shot "$OPTIONS" "${lang}_options_2_printer"
  e2e_click_in "$OPTIONS" 178 20
  sleep 0.4
  shot "$OPTIONS" "${lang}_options_3_language"
  e2e_click_in "$OPTIONS" 380 281 # Cancel
  e2e_wait 10 gone "^$optionsName\$" || e2e_fail "$lang: Cancel did not close the Options"
  sleep 0.4

  e2e_open_menu 30 # the File menu
  sleep 0.3        # drawn
  shot_around_main "${lang}_file_menu"
  xdotool key Escape
  only_main() { [ "$(e2e_program_windows | wc -l)" -eq 1 ]; }
  e2e_wait 10 only_main || e2e_fail "$lang: Escape did not close the File menu"
  e2e_open_menu "$helpX" # the Help menu
  sleep 0.3
  shot_around_main "${lang}_help_menu"
  xdotool key Up Return # its last item, About
  ABOUT=$(e2e_wait_window 10 "^$aboutName\$") || e2e_fail "$lang: no $aboutName"
  sleep 0.5
  shot "$ABOUT" "${lang}_about"
  xdotool key Return
  e2e_wait 10 gone "^$aboutName\$" || e2e_fail "$lang: Enter did not close the About box"

  # File > Quit; the Wizard's project is saved as new, nothing is unsaved.
  e2e_wait 10 only_main || e2e_fail "$lang: a window is left over the main one"
  e2e_open_menu 30
  xdotool key Up Return
  program_ended() { ! kill -0 "$APP" 2>/dev/null; }
  e2e_wait 10 program_ended || e2e_fail "$lang: the program did not end after Quit"
  wait "$APP" 2>/dev/null
}

tour en "Tip of the Day" "Wizard" "Options" "About Quellary" no 205
grep -qx "Language=English" "$CONF" || e2e_fail "English was not stored"

# The next start in German, with the Wizard at start-up.
sed -i 's/^Language=.*/Language=Deutsch/; /^ShowWizard=/d' "$CONF"
sed -i 's/^\[Properties\]$/[Properties]\nShowWizard=yes/' "$CONF"
tour de "Tipp des Tages" "Assistent" "Optionen" "Über Quellary" yes 284
grep -qx "Language=Deutsch" "$CONF" || e2e_fail "German was not kept"
grep -qx "Label3_Caption=3" "$CONF" || e2e_fail "the tips did not rotate across runs"

count=$(find "$SHOTS" -name '*.png' | wc -l)
[ "$count" -eq 26 ] || e2e_fail "expected 26 screenshots, found $count"
echo "PASS: screenshots in $SHOTS"
