#!/usr/bin/env bash
# Takes the screenshots in docs/ of the worked example's four windows, walking them from the hub
# with the keyboard as a user does, on a virtual display with a window manager for the title bars:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-example-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The example's report
# is not saved.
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
tabs() { for _ in $(seq "$1"); do xdotool key Tab; done; }
tabs 2 # from "Розрахувати " to "Приклад"
xdotool key Return
sleep 1
shoot example-stage-data.png
tabs 14 # from the first field past the twelve others and "About..." to "Далі>"
xdotool key Return
sleep 1
shoot example-transformer.png
tabs 1 # from "<Назад" to "Далі>"
xdotool key Return
sleep 1
shoot example-results.png
tabs 12 # from "Закрити" past the ten fields and "<Назад" to "Зберегти дані в файл"
xdotool key Return
sleep 1
shoot example-report.png
kill "$program" "$wm"
