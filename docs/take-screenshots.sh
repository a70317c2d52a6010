#!/usr/bin/env bash
# Takes the screenshots in docs/ of the help hub, the first window and the guidance windows, on a
# virtual display with a window manager for the title bars:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The program runs with a
# registry file of its own in a temporary folder (no handbook), so the hub offers "Як під'єднати довідник".
# docs/core-shapes.png (TForm3) is opened from the transformer window's "Допомога" and is not taken here
# while that window is being built; it was grabbed from the window itself (QWidget::grab, no title bar).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VALVORIX_BUILD:-$PWD/build}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export VALVORIX_REGISTRY="$scratch/registry.reg"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build_dir/app/valvorix" &
program=$!
sleep 5 # the splash window closes after three seconds
shoot() { import -window "$(xdotool getactivewindow)" -frame "docs/$1"; }
# A click at a point of the active window's client area.
press() { xdotool mousemove --window "$(xdotool getactivewindow)" "$1" "$2" click 1; sleep 1; }
shoot hub.png

press 60 56 # "Теорія"
shoot theory-page1.png
press 70 418 # "Потрібна вища якість?" over the first page's lower left
shoot ultralinear.png
xdotool key Return # its "Закрити"
sleep 1
for page in 2 3 4 5 6; do
  press $((33 + 62 * (page - 1))) 26 # the page's tab
  shoot "theory-page$page.png"
done
press 427 19 # "Закрити"

press 100 182 # "Зауваження"
shoot remarks.png
xdotool key Return # "Закрити" has the focus
sleep 1

press 100 326 # "Як під'єднати довідник"
shoot handbook-help.png
press 373 164 # "Close"

press 100 230 # "Схема як приклад"
shoot example-schematic.png
press 489 20 # "Close"

press 90 138 # "Розрахувати "
shoot first-window.png
xdotool key ctrl+a type 40 # Pout 40 with the tube fields left at 0: the tube is too weak
for _ in $(seq 14); do xdotool key Tab; done # from Edit1 along the tab order to "Далі>"
xdotool key Return
sleep 1
shoot first-window-verdict.png
press 54 383 # "About..."
shoot about.png
xdotool key Return # "Ok"
sleep 1
kill "$program" "$wm"
