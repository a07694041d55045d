# shellcheck shell=bash
# Sourced by the window tests, the install test and bench/window_measure.sh: the
# opening they all need, so that each script tells only its own story. An Xvfb
# of its own on a display it picks itself, a work folder that goes with the
# script and whatever it started, and the game's window found and waited for.
#
# The functions share these globals: work, xvfb_pid, wm_pid, app_pid (the
# program the script drives), window, frame_log, said_file and said_by (whose
# stderr a failure shows), window_tests (this folder). A script may define its
# own fail after sourcing this; the functions here call that one.

SKIP=77
window_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# usage ARGUMENTS...: the script's usage line, status 2.
usage() {
    echo "usage: ${0##*/} $*" >&2
    exit 2
}

# skip_without TOOL...: skips the test (status 77) unless each tool is there.
# python3-xlib is the module close_window.py and lit_box.py speak X through.
skip_without() {
    local tool
    for tool in "$@"; do
        if [[ $tool == python3-xlib ]]; then
            /usr/bin/python3 -c 'import Xlib' 2>/dev/null && continue
        else
            command -v "$tool" >/dev/null && continue
        fi
        echo "skipped: $tool is not installed"
        exit "$SKIP"
    done
}

# A fresh work folder; at exit whatever was started is stopped and the folder
# removed (KEEP_WORK=1 keeps it to look into).
open_work() {
    work=$(mktemp -d)
    xvfb_pid=
    wm_pid=
    app_pid=
    frame_log=$work/frames.log
    said_file=$work/niblo.err
    trap close_work EXIT
    trap 'exit 1' INT TERM HUP
}

# open_window_test TOOL...: the opening of a window test, up to its own Xvfb.
open_window_test() {
    skip_without "$@"
    open_work
    start_xvfb
}

# The program before the X server, so that it never outlives its display.
close_work() {
    [[ -n $app_pid ]] && kill -9 "$app_pid" 2>/dev/null
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [[ -n ${KEEP_WORK:-} ]]; then
        echo "kept $work"
        return
    fi
    # Tests make copies of the data read-only, as an installed game has it.
    chmod -R u+w "$work"
    rm -rf "$work"
}

# fail MESSAGE: status 1, with the start of what the program said on stderr.
fail() {
    echo "FAIL: $*" >&2
    if [[ -s ${said_file:-} ]]; then
        echo "${said_by:-niblo} said:" >&2
        head -c 2000 "$said_file" >&2
    fi
    exit 1
}

# Polls a condition (a command) every 0.1 s for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Sets DISPLAY. 1280 x 1024: the full-screen test counts on it.
start_xvfb() {
    # Xvfb writes its display number once it listens.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    wait_for 10 test -s "$work/display" || fail "Xvfb did not start: $(head -c 500 "$work/xvfb.err")"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
}

# openbox with its own defaults, not the settings of whoever runs the test.
start_window_manager() {
    HOME=$work openbox --config-file /dev/null >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_for 10 window_manager_ready || fail "openbox did not start: $(head -c 500 "$work/wm.log")"
}

# openbox names itself on the root window once it manages windows.
window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# play_from_copy GAME_DIR: the game writes its highscores and screenshots beside
# its data, so it runs from a copy of the folder.
play_from_copy() {
    cp -r "$1" "$work/game" || fail "cannot copy the game folder $1"
    cd "$work/game" || fail "cannot enter the game folder copy"
}

# start_niblo [NAME=VALUE...] NIBLO [ARGUMENT...]: the game in the background, its
# frames logged to $frame_log, its output in the work folder.
start_niblo() {
    NIBLO_FRAME_LOG=$frame_log env "$@" >"$work/niblo.out" 2>"$work/niblo.err" &
    app_pid=$!
}

# Frames the game has shown so far, by its frame log.
frames() { grep -vc '^#' "$frame_log" 2>/dev/null; }
frames_at_least() { [[ $(frames) -ge $1 ]]; }

# window_named TITLE SECONDS: the first visible window of that title, or nothing.
window_named() {
    timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# The game's window, in $window, once it has shown 30 frames: keys are sampled
# once a frame, so a key pressed before the frames run may never be seen.
await_niblo_window() {
    window=$(window_named NIBLO 20)
    [[ -n $window ]] || fail "no NIBLO window appeared within 20 s"
    wait_for 20 frames_at_least 30 || fail "the window showed fewer than 30 frames in 20 s"
}

# The keyboard to the game's window: xdotool's keys go where the focus is.
take_keyboard() {
    timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"
}

# close_window WINDOW: its close box, as a window manager reports it (WM_DELETE_WINDOW).
close_window() {
    timeout 10 /usr/bin/python3 "$window_tests/close_window.py" "$1"
}

# Polled, not waited for: wait would hang on a program that never ends.
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# await_end SECONDS AFTER_WHAT: the program ends by itself within SECONDS; returns
# its exit status.
await_end() {
    wait_for "$1" app_ended || fail "niblo still runs $1 s after $2"
    local pid=$app_pid
    app_pid=
    wait "$pid"
}
