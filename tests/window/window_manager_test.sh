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

SKIP=77
# Processor time allowed while paused, in clock ticks (1/100 s) over
# PAUSE_SECONDS: 2.5% of a core. A loop waking every millisecond takes more;
# a running game takes several times that, even in a small window.
PAUSE_SECONDS=2
MAX_PAUSED_TICKS=5
[[ $# -eq 2 ]] || { echo "usage: window_manager_test.sh NIBLO GAME_DIR" >&2; exit 2; }
niblo=$(realpath "$1")
game=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $SKIP; }
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
niblo_pid=
cleanup() {
    [[ -n $niblo_pid ]] && kill -9 "$niblo_pid" 2>/dev/null
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/niblo.err ]] && { echo "niblo said:" >&2; head -c 2000 "$work/niblo.err" >&2; }
    exit 1
}

start_xvfb "$work" || fail "Xvfb did not start: $(head -c 500 "$work/xvfb.err")"
HOME=$work openbox --config-file /dev/null >"$work/wm.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_ready || fail "openbox did not start: $(head -c 500 "$work/wm.log")"

cp -r "$game" "$work/game" && cd "$work/game" || fail "cannot copy the game folder $game"
SDL_AUDIODRIVER=dummy NIBLO_FRAME_LOG=$work/frames.log "$niblo" >"$work/niblo.out" 2>"$work/niblo.err" &
niblo_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^NIBLO$' 2>/dev/null | head -n 1)
[[ -n $window ]] || fail "no NIBLO window appeared within 20 s"
frames() { grep -vc '^#' "$work/frames.log" 2>/dev/null; }
at_least() { [[ $(frames) -ge $1 ]]; }
wait_for 20 at_least 30 || fail "the window showed fewer than 30 frames in 20 s"

timeout 10 xdotool windowsize --sync "$window" 50 50 2>/dev/null
sleep 0.3
size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
[[ ${size%x*} -ge 320 && ${size#*x} -ge 240 ]] || fail "the window was made $size, smaller than 320x240"
echo "asked for 50x50, the window is $size"

# Processor time of the whole process, user and system, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$niblo_pid/stat"; }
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
wait_for 5 at_least $((frames_after + 30)) || fail "restored, the game did not go on showing frames"
kill -0 "$niblo_pid" 2>/dev/null || fail "niblo ended"
echo "passed: no smaller than 320x240; minimised the game waits, titled paused, idle; restored it goes on"
