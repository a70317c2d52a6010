#!/usr/bin/env bash
# Takes the screenshots in docs/ of the help hub, the first window, the core type dialog, the
# transformer window and the results window, on a virtual display with a window manager for the
# title bars:  xvfb-run -a -s "-screen 0 1024x768x24" docs/take-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VALVORIX_BUILD:-$PWD/build}"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
LANG=uk_UA.UTF-8 "$build_dir/app/valvorix" &
program=$!
sleep 5 # the splash window closes after three seconds
shoot() { import -window "$(xdotool getactivewindow)" -frame "docs/$1"; }
# Types the values into the fields along the tab order (Tab selects a field's text, so typing replaces it).
fill() {
  local first=1
  for value in "$@"; do
    if [ "$first" = 0 ]; then xdotool key Tab; fi
    first=0
    if [ -n "$value" ]; then xdotool type -- "$value"; fi
  done
}
shoot hub.png
xdotool key Return # "Розрахувати " has the focus
sleep 1
shoot first-window.png
xdotool key End shift+Home type 40 # Pout 40 with the tube fields left at 0: the tube is too weak
for _ in $(seq 14); do xdotool key Tab; done # from Edit1 along the tab order to "Далі>"
xdotool key Return
sleep 1
shoot first-window-verdict.png
# The worked example: from "Далі>" along the tab order to Edit1, then Pout, Fнижн, Fверх, Rн,
# kkd, m, Ea, Uc1, Pa max, Ri, Ua min, Ia max, Ia min, Ia norm; Enter runs the check.
for _ in $(seq 4); do xdotool key Tab; done
fill 40 60 20000 90 85 2 400 -30 20 15000 80 170 12 60
xdotool key Return
sleep 1
shoot core-type-dialog.png
xdotool key Return # "Ok" has the focus
sleep 1
# a, b, y, h, (Допомога), Iz, kkd along the tab order from Edit1.
fill 3 6 1,5 4,5 "" 70 85
sleep 0.5
shoot transformer-window.png
xdotool key Return
sleep 1
shoot results-window.png
kill "$program" "$wm"
