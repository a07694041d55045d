#!/usr/bin/env bash
# Full screen on an X server without a window manager shows the whole picture:
# F11 must fill the screen's width with the 4:3 picture, black bars above and
# below and nothing cut off; F11 again puts the window back as it was.
#
#   full_screen_test.sh NIBLO GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or python3-xlib).
set -u

SKIP=77
[[ $# -eq 2 ]] || { echo "usage: full_screen_test.sh NIBLO GAME_DIR" >&2; exit 2; }
niblo=$(realpath "$1")
game=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $SKIP; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "skipped: python3-xlib is not installed"; exit $SKIP; }

work=$(mktemp -d)
xvfb_pid=
niblo_pid=
cleanup() {
    [[ -n $niblo_pid ]] && kill -9 "$niblo_pid" 2>/dev/null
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

# xvfb.sh's screen is 1280 x 1024: the picture fills 1280 x 960 from row 32.
start_xvfb "$work" || fail "Xvfb did not start: $(head -c 500 "$work/xvfb.err")"
cp -r "$game" "$work/game" && cd "$work/game" || fail "cannot copy the game folder $game"
SDL_AUDIODRIVER=dummy NIBLO_FRAME_LOG=$work/frames.log "$niblo" >"$work/niblo.out" 2>"$work/niblo.err" &
niblo_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^NIBLO$' 2>/dev/null | head -n 1)
[[ -n $window ]] || fail "no NIBLO window appeared within 20 s"
frames_shown() { [[ $(grep -vc '^#' "$work/frames.log" 2>/dev/null) -ge 30 ]]; }
wait_for 20 frames_shown || fail "the window showed fewer than 30 frames in 20 s"
geometry() { xdotool getwindowgeometry "$window" | awk '/Position|Geometry/ { printf "%s ", $2 }'; }
windowed=$(geometry)
timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"

timeout 10 xdotool key F11 || fail "xdotool could not press F11"
sleep 1
read -r left top right bottom < <(/usr/bin/python3 "$here/lit_box.py")
echo "full screen: the window at $(geometry)lit from ($left, $top) to ($right, $bottom)"
[[ $left -le 2 && $right -ge 1277 ]] || fail "the picture spans x $left to $right, not the screen's width"
[[ $top -ge 32 && $bottom -le 991 && $bottom -ge 960 ]] || fail "the picture spans y $top to $bottom, not 32 to 991"

timeout 10 xdotool key F11 || fail "xdotool could not press F11"
sleep 1
[[ $(geometry) == "$windowed" ]] || fail "out of full screen the window is at $(geometry), not $windowed"
echo "passed: full screen shows the whole picture, and the window comes back as it was"
