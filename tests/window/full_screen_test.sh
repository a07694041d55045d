#!/usr/bin/env bash
# Full screen on an X server without a window manager shows the whole picture:
# F11, or Enter on setup's FULL SCREEN row, must fill the screen's width with the
# 4:3 picture, black bars above and below and nothing cut off; the same again
# puts the window back as it was.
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

# press KEY...: taps, each held long enough for a frame to see it on a busy
# machine. The keyboard is given back first: without a window manager nobody
# returns it to a window that lost it going in or out of full screen, and setup,
# unlike F11, needs the game's frames running to see a key.
press() {
    take_keyboard
    local key
    for key in "$@"; do
        timeout 10 xdotool keydown "$key" && sleep 0.3 && timeout 10 xdotool keyup "$key" ||
            fail "xdotool could not press $key"
        sleep 0.3
    done
}

# fills_and_returns HOW KEY...: KEY... puts the window in full screen, showing the
# whole picture, and again puts it back as it was.
fills_and_returns() {
    local how=$1
    shift
    press "$@"
    sleep 1
    read -r left top right bottom < <(/usr/bin/python3 "$window_tests/lit_box.py")
    echo "full screen by $how: the window at $(geometry)lit from ($left, $top) to ($right, $bottom)"
    [[ $left -le 2 && $right -ge 1277 ]] || fail "by $how the picture spans x $left to $right, not the screen's width"
    [[ $top -ge 32 && $bottom -le 991 && $bottom -ge 960 ]] ||
        fail "by $how the picture spans y $top to $bottom, not 32 to 991"
    press "$@"
    sleep 1
    [[ $(geometry) == "$windowed" ]] || fail "out of full screen by $how the window is at $(geometry), not $windowed"
}

fills_and_returns F11 F11
# The setup's row, just above REPLAYS and CLOSE: Up from the first row wraps round to CLOSE.
press F1 Up Up Up
fills_and_returns "setup's FULL SCREEN row" Return
press Escape
echo "passed: full screen, by F11 and by setup's row, shows the whole picture, and the window comes back as it was"
