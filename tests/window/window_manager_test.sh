#!/usr/bin/env bash
# The window under a window manager (Xvfb with openbox): it cannot be made
# smaller than 320 x 240; minimised, its title must say it is paused, the frame
# log must stand still and the process use next to no processor time; restored,
# the title is plain again and frames go on.
#
#   window_manager_test.sh NIBLO GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, openbox or xdotool).
set -u

# Processor time allowed while paused, in clock ticks (1/100 s) over
# PAUSE_SECONDS: 2.5% of a core. A loop waking every millisecond takes more;
# a running game takes several times that, even in a small window.
PAUSE_SECONDS=2
MAX_PAUSED_TICKS=5
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage NIBLO GAME_DIR
niblo=$(realpath "$1") game=$(realpath "$2")
open_window_test Xvfb openbox xdotool
start_window_manager

play_from_copy "$game"
start_niblo SDL_AUDIODRIVER=dummy "$niblo"
await_niblo_window

timeout 10 xdotool windowsize --sync "$window" 50 50 2>/dev/null
sleep 0.3
size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
[[ ${size%x*} -ge 320 && ${size#*x} -ge 240 ]] || fail "the window was made $size, smaller than 320x240"
echo "asked for 50x50, the window is $size"

# Processor time of the whole process, user and system, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
title() { xdotool getwindowname "$window" 2>/dev/null; }
titled() { [[ $(title) == "$1" ]]; }

running_ticks=$(ticks)
sleep "$PAUSE_SECONDS"
echo "running for ${PAUSE_SECONDS} s: $(($(ticks) - running_ticks)) ticks of processor time"

timeout 10 xdotool windowminimize --sync "$window" || fail "xdotool could not minimise the window"
wait_for 5 titled "NIBLO - paused" || fail "minimised, the title is '$(title)', not 'NIBLO - paused'"
sleep 0.2
frames_before=$(frames) ticks_before=$(ticks)
sleep "$PAUSE_SECONDS"
frames_after=$(frames) ticks_after=$(ticks)
echo "minimised for ${PAUSE_SECONDS} s: $((frames_after - frames_before)) frames, $((ticks_after - ticks_before)) ticks of processor time"
[[ $frames_after -eq $frames_before ]] || fail "$((frames_after - frames_before)) frames were shown while minimised"
[[ $((ticks_after - ticks_before)) -le $MAX_PAUSED_TICKS ]] ||
    fail "the paused game used $((ticks_after - ticks_before)) ticks in ${PAUSE_SECONDS} s"

timeout 10 xdotool windowactivate --sync "$window" || fail "xdotool could not bring the window back"
wait_for 5 titled "NIBLO" || fail "restored, the title is still '$(title)'"
wait_for 5 frames_at_least $((frames_after + 30)) || fail "restored, the game did not go on showing frames"
kill -0 "$app_pid" 2>/dev/null || fail "niblo ended"
echo "passed: no smaller than 320x240; minimised the game waits, titled paused, idle; restored it goes on"
