#!/usr/bin/env bash
# Takes the screenshots in docs/ of the curves window "Характеристики лампи" (its pages) for EL34
# chosen in the handbook, and of its page "Власна лампа" with the digitised 6П3С sheet
# (tests/calc/data/6P3S_kutilovo.csv) imported and fitted, on a virtual display with a window manager for the title bars:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-tube-curves-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The program runs with a
# registry file of its own in a temporary folder, where the built handbook is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source docs/screenshot-session.sh
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
VALVORIX_BUILD="$build_dir" handbook/install-handbook "$scratch/handbook" >/dev/null
start_window_manager
start_program
press 90 138                      # "Розрахувати "
xdotool key End shift+Home        # Edit1 holds "0": the value replaces it
xdotool type 40
press 283 383                     # "Довідник": the picker
xdotool type el34                 # its search; Enter takes the first row, EL34 at 375 V
xdotool key Return
sleep 1
press 174 279                     # "Характеристики лампи…"
sleep 2
shoot tube-curves.png
press 280 66                      # the page "Потужність і спотворення"
sleep 1
shoot tube-curves-power.png
press 434 66                      # the page "Власна лампа"
press 111 556                     # "Імпорт CSV…": the file dialog, its name field has the cursor
xdotool type "$PWD/tests/calc/data/6P3S_kutilovo.csv"
xdotool key Return
sleep 1
xdotool key alt+Cyrillic_pe       # Alt+П: "Підібрати"
sleep 1
shoot tube-curves-own.png
xdotool key Escape                # closes the window: nothing is taken
sleep 1
kill "$program"
sleep 1
kill "$wm"
