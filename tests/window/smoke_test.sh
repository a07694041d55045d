#!/usr/bin/env bash
# The game in a real window, driven the way a person drives it: under Xvfb it
# must open its window, take a screenshot on a press of S, and end with status
# 0 when the window is closed through its close box. Without any display it
# must say so in one line and end with status 1.
#
#   smoke_test.sh NIBLO GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or python3-xlib).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage NIBLO GAME_DIR
niblo=$(realpath "$1") game=$(realpath "$2")
skip_without Xvfb xdotool python3-xlib
open_work
# Screenshots land in the working directory, so the game runs from a copy.
play_from_copy "$game"

# No display at all: one line on standard error, status 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$niblo" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
[[ $status -eq 1 ]] || fail "without a display niblo ended with status $status, not 1"
lines=$(wc -l <"$work/nodisplay.err")
[[ $lines -eq 1 ]] || fail "without a display niblo wrote $lines lines on stderr, not 1: $(cat "$work/nodisplay.err")"
echo "no display: $(cat "$work/nodisplay.err")"

start_xvfb
start_niblo "$niblo"
await_niblo_window
take_keyboard

# A person's tap: xdotool holds the key for half of --delay.
timeout 10 xdotool key --delay 200 s || fail "xdotool could not press S"
shot_whole() { [[ -f screenshot1.bmp && $(stat -c %s screenshot1.bmp) -eq 65078 ]]; }
wait_for 10 test -f screenshot1.bmp || fail "no screenshot1.bmp 10 s after pressing S"
wait_for 5 shot_whole || fail "screenshot1.bmp is $(stat -c %s screenshot1.bmp) bytes, not 65078"

close_window "$window" || fail "could not send WM_DELETE_WINDOW"
await_end 5 "its window was closed" || fail "niblo ended with status $? after its window was closed, not 0"

echo "passed: window, screenshot on S, close box ends with status 0, no display ends with status 1"
