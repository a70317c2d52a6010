#!/usr/bin/env bash
# Takes docs/tube-picker.png: the tube handbook's picker at its default size as "Довідник" on the first
# window opens it, with a row chosen, on a virtual display with a window manager:
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/take-picker-screenshot.sh
# Needs openbox, xdotool and ImageMagick (not part of the project's set-up). The handbook is
# installed into a temporary folder and recorded in a registry file of its own there.
set -euo pipefail
cd "$(dirname "$0")/.."
source docs/screenshot-session.sh
VALVORIX_BUILD="$build_dir" handbook/install-handbook "$scratch/handbook" >/dev/null
start_window_manager
start_program

press 90 138 # "Розрахувати " on the hub
press 283 380 # "Довідник" on the first window
xdotool key Down Down # Down in the search field moves the choice: the third row
sleep 1
shoot tube-picker.png
xdotool key Escape # "Скасувати"
sleep 1
kill "$program" "$wm" 2>/dev/null || true
