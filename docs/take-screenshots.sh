#!/usr/bin/env bash
# Takes the screenshots in docs/ of the help hub and the first window, on a virtual display with
# a window manager for the title bars:  xvfb-run -a -s "-screen 0 1024x768x24" docs/take-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VALVORIX_BUILD:-$PWD/build}"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build_dir/app/valvorix" &
program=$!
sleep 5 # the splash window closes after three seconds
shoot() { import -window "$(xdotool getactivewindow)" -frame "docs/$1"; }
shoot hub.png
xdotool key Return # "Розрахувати " has the focus
sleep 1
shoot first-window.png
xdotool key ctrl+a type 40 # Pout 40 with the tube fields left at 0: the tube is too weak
for _ in $(seq 14); do xdotool key Tab; done # from Edit1 along the tab order to "Далі>"
xdotool key Return
sleep 1
shoot first-window-verdict.png
kill "$program" "$wm"
