#!/usr/bin/env bash
# Full screen on an X server without a window manager shows the whole picture:
# F11 must fill the screen's width with the 4:3 picture, black bars above and
# below and nothing cut off; F11 again puts the window back as it was.
#
#   full_screen_test.sh NIBLO GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or python3-xlib).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage NIBLO GAME_DIR
niblo=$(realpath "$1") game=$(realpath "$2")
# xvfb.sh's screen is 1280 x 1024: the picture fills 1280 x 960 from row 32.
open_window_test Xvfb xdotool python3-xlib
play_from_copy "$game"
start_niblo SDL_AUDIODRIVER=dummy "$niblo"
await_niblo_window
geometry() { xdotool getwindowgeometry "$window" | awk '/Position|Geometry/ { printf "%s ", $2 }'; }
windowed=$(geometry)
take_keyboard

timeout 10 xdotool key F11 || fail "xdotool could not press F11"
sleep 1
read -r left top right bottom < <(/usr/bin/python3 "$window_tests/lit_box.py")
echo "full screen: the window at $(geometry)lit from ($left, $top) to ($right, $bottom)"
[[ $left -le 2 && $right -ge 1277 ]] || fail "the picture spans x $left to $right, not the screen's width"
[[ $top -ge 32 && $bottom -le 991 && $bottom -ge 960 ]] || fail "the picture spans y $top to $bottom, not 32 to 991"

timeout 10 xdotool key F11 || fail "xdotool could not press F11"
sleep 1
[[ $(geometry) == "$windowed" ]] || fail "out of full screen the window is at $(geometry), not $windowed"
echo "passed: full screen shows the whole picture, and the window comes back as it was"
