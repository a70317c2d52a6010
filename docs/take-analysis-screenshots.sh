#!/usr/bin/env bash
# Takes the screenshots in docs/ of the analysis window's three pages for the worked example, on a
# virtual display with a window manager for the title bars:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-analysis-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The program runs with a
# registry file of its own in a temporary folder. (docs/take-screenshots.sh takes them too, among all
# the others.)
set -euo pipefail
cd "$(dirname "$0")/.."
source docs/screenshot-session.sh
start_window_manager
start_program
fill() {
  local first=1
  for value in "$@"; do
    if [ "$first" = 0 ]; then xdotool key Tab; fi
    first=0
    if [ -n "$value" ]; then xdotool type -- "$value"; fi
  done
}
press 90 138 # "Розрахувати "
xdotool key End shift+Home # Edit1 holds "0": the first value replaces it
# The worked example's stage along the first window's tab order from Edit1; Enter runs the check.
fill 40 60 20000 90 85 2 400 -30 20 15000 80 170 12 60
xdotool key Return
sleep 1
xdotool key Return # the core type dialog's "Ok": Ш-shaped
sleep 1
# a, b, y, h, (Допомога), Iz, kkd along the tab order from Edit1.
fill 3 6 1,5 4,5 "" 70 85
xdotool key Return
sleep 1
xdotool key Tab Tab space # from "Зберегти дані в файл" past Rk to "Аналіз…"
sleep 2
shoot analysis-load-line.png
xdotool key Right # the pages' tabs have the focus
sleep 1
shoot analysis-response.png
xdotool key Right
sleep 1
shoot analysis-winding.png
xdotool key Escape # closes the analysis window: nothing is saved
sleep 1
kill "$program"
sleep 1
kill "$wm"
