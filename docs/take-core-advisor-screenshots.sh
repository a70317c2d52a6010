#!/usr/bin/env bash
# Takes the screenshots in docs/ of the core advisor: the worked example's stage on the first window,
# "Підібрати осердя…" on the transformer window, the list of fitting cores, the builder's own cores and
# the transformer window with the chosen core, on a virtual display with a window manager for the
# title bars:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-core-advisor-screenshots.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The program runs with a
# registry file and a data folder of its own in a temporary folder, the latter with a few own cores.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VALVORIX_BUILD:-$PWD/build}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export VALVORIX_REGISTRY="$scratch/registry.reg"
export XDG_DATA_HOME="$scratch/data"
mkdir -p "$XDG_DATA_HOME/valvorix"
cat >"$XDG_DATA_HOME/valvorix/my-cores.csv" <<'CSV'
designation,kind,a_cm,b_cm,y_cm,h_cm,steel,mass_g,note
ТС-180 з телевізора,Ш,3.2,6.4,1.6,4.8,hot-rolled,1900,з радіоли
ОСМ-0.25,Ш,3.2,5,1.6,4.8,grain-oriented,2000,з ринку
ПЛ 25×50,Г/П,2.5,5,2.5,6.5,cold-rolled-no,,стрічкове
CSV
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
LANG=uk_UA.UTF-8 "$build_dir/app/valvorix" &
program=$!
sleep 5 # the splash window closes after three seconds
shoot() { import -window "$(xdotool getactivewindow)" -frame "docs/$1"; }
press() { xdotool mousemove --window "$(xdotool getactivewindow)" "$1" "$2" click 1; sleep 1; }
fill() {
  local first=1
  for value in "$@"; do
    if [ "$first" = 0 ]; then xdotool key Tab; fi
    first=0
    if [ -n "$value" ]; then xdotool type -- "$value"; fi
  done
}
press 90 138 # "Розрахувати "
# The worked example's stage along the first window's tab order from Edit1; Enter runs the check.
fill 40 60 20000 90 85 2 400 -30 20 15000 80 170 12 60
xdotool key Return
sleep 1
xdotool key Return # the core type dialog's "Ok": Ш-shaped
sleep 1
# Iz along the tab order from Edit1 (a, b, y, h, Допомога, Iz), then on past kkd to the advisor's button.
for _ in $(seq 5); do xdotool key Tab; done
xdotool type 70
xdotool key Tab Tab
sleep 0.5
shoot transformer-window-advisor.png
xdotool key space # "Підібрати осердя…"
sleep 2
shoot core-advisor.png
xdotool key ctrl+Tab # "Мої осердя"
sleep 1
shoot core-advisor-own.png
xdotool key ctrl+Tab # back to the ranking
sleep 0.5
press 80 171 # the second lightest core
xdotool key Return
sleep 1
shoot transformer-window-chosen-core.png
xdotool key Return # "Далі>" has the focus: the results window
sleep 1
kill "$program" "$wm" 2>/dev/null || true
