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

SKIP=77
[[ $# -eq 2 ]] || { echo "usage: smoke_test.sh NIBLO GAME_DIR" >&2; exit 2; }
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

# Screenshots land in the working directory, so the game runs from a copy.
cp -r "$game" "$work/game" || fail "cannot copy the game folder $game"
cd "$work/game" || fail "cannot enter the game folder copy"

# No display at all: one line on standard error, status 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$niblo" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
[[ $status -eq 1 ]] || fail "without a display niblo ended with status $status, not 1"
lines=$(wc -l <"$work/nodisplay.err")
[[ $lines -eq 1 ]] || fail "without a display niblo wrote $lines lines on stderr, not 1: $(cat "$work/nodisplay.err")"
echo "no display: $(cat "$work/nodisplay.err")"

start_xvfb "$work" || fail "Xvfb did not start: $(head -c 500 "$work/xvfb.err")"

NIBLO_FRAME_LOG=$work/frames.log "$niblo" >"$work/niblo.out" 2>"$work/niblo.err" &
niblo_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^NIBLO$' 2>/dev/null | head -n 1)
[[ -n $window ]] || fail "no NIBLO window appeared within 20 s"

# Keys are sampled once a frame, so press only once frames are being shown.
frames_shown() { [[ $(grep -vc '^#' "$work/frames.log" 2>/dev/null) -ge 30 ]]; }
wait_for 20 frames_shown || fail "the window showed fewer than 30 frames in 20 s"
timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"

# A person's tap: xdotool holds the key for half of --delay.
timeout 10 xdotool key --delay 200 s || fail "xdotool could not press S"
shot_whole() { [[ -f screenshot1.bmp && $(stat -c %s screenshot1.bmp) -eq 65078 ]]; }
wait_for 10 test -f screenshot1.bmp || fail "no screenshot1.bmp 10 s after pressing S"
wait_for 5 shot_whole || fail "screenshot1.bmp is $(stat -c %s screenshot1.bmp) bytes, not 65078"

# The close box: the window manager's WM_DELETE_WINDOW message.
timeout 10 /usr/bin/python3 "$here/close_window.py" "$window" || fail "could not send WM_DELETE_WINDOW"
ended() { ! kill -0 "$niblo_pid" 2>/dev/null; }
wait_for 5 ended || fail "niblo still runs 5 s after its window was closed"
wait "$niblo_pid"
status=$?
niblo_pid=
[[ $status -eq 0 ]] || fail "niblo ended with status $status after its window was closed, not 0"

echo "passed: window, screenshot on S, close box ends with status 0, no display ends with status 1"
