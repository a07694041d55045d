#!/usr/bin/env bash
# A recording watched in the window with real keys shows the runner's pictures:
# niblo-headless records a walk in stage 1; niblo --replay plays it under Xvfb,
# where Right speeds it up, Space pauses it (the picture stands, the runner's shot
# of the tick it shows), '.' steps a frame, Page Up and Page Down seek ten seconds
# (the runner's shot again), and Esc leaves with status 0. A damaged copy is
# refused on a message screen and on stderr, with the runner's words, status 2.
# The tick shown is read from NIBLO_VIEWER_LOG, a line a presented frame.
#
#   replay_viewer_test.sh NIBLO NIBLO_HEADLESS GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or python3-xlib).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 3 ]] || usage NIBLO NIBLO_HEADLESS GAME_DIR
niblo=$(realpath "$1")
headless=$(realpath "$2")
game=$(realpath "$3")
open_window_test Xvfb xdotool python3-xlib
play_from_copy "$game"
viewer_log=$work/viewer.log

{
    echo "40 +Enter"
    echo "41 -Enter"
    echo "100 +Enter"
    echo "101 -Enter"
    for tick in $(seq 200 300 2800); do
        echo "$tick +Left"
        echo "$((tick + 120)) -Left"
        echo "$((tick + 150)) +Right"
        echo "$((tick + 280)) -Right"
    done
} >"$work/keys.txt"
"$headless" --keys "$work/keys.txt" --ticks 3000 --record "$work/walk.rec" >/dev/null 2>&1 ||
    fail "the runner could not record the walk"

# The last line of the viewer's log: TICK SPEED [paused].
shown() { tail -n 1 "$viewer_log" 2>/dev/null; }
shown_tick() { shown | cut -d' ' -f1; }
shown_lines() { wc -l <"$viewer_log"; }
press() {
    timeout 10 xdotool key "$1" || fail "xdotool could not press $1"
    sleep 0.4
}
# same_as_runner WHAT: the window shows the runner's shot of the tick shown,
# but for the viewer's own line along the bottom.
same_as_runner() {
    local tick
    tick=$(shown_tick)
    "$headless" --replay "$work/walk.rec" --shot "$tick:$work/shot.bmp" >/dev/null 2>&1 ||
        fail "the runner could not take its shot of tick $tick"
    local differ
    differ=$(/usr/bin/python3 "$window_tests/same_picture.py" "$window" "$work/shot.bmp" 192) ||
        fail "$1: $differ pixels differ from the runner's shot of tick $tick"
}
# ticks_per_line SPEED: the ticks the last 20 frames shown at that speed advanced, each.
ticks_per_line() {
    grep " $1\$" "$viewer_log" | tail -n 21 | awk 'NR == 1 { first = $1 } { last = $1 } END { print (last - first) / (NR - 1) }'
}

start_niblo NIBLO_VIEWER_LOG="$viewer_log" SDL_AUDIODRIVER=dummy "$niblo" --replay "$work/walk.rec"
await_niblo_window
take_keyboard

sleep 0.5
x1=$(ticks_per_line X1)
[[ $x1 == 1 ]] || fail "at X1 a frame shown moved $x1 ticks, not 1"
press Right
press Right
sleep 0.5
x4=$(ticks_per_line X4)
[[ $x4 == 4 ]] || fail "at X4 a frame shown moved $x4 ticks, not 4"
press Left
press Left

press space
[[ $(shown) == *" X1 paused" ]] || fail "Space did not pause: $(shown)"
paused_at=$(shown_tick)
lines=$(shown_lines)
sleep 1
[[ $(shown_tick) == "$paused_at" ]] || fail "paused at tick $paused_at, the picture went on to $(shown_tick)"
[[ $(shown_lines) -gt $((lines + 20)) ]] || fail "paused, the window stopped presenting"
same_as_runner "paused"

press period
[[ $(shown_tick) -gt $paused_at ]] || fail "'.' did not step a frame from tick $paused_at"
[[ $(shown) == *" paused" ]] || fail "'.' let the replay run on"

press Next
[[ $(shown_tick) -ge $((paused_at + 600)) ]] || fail "Page Down went to tick $(shown_tick) from $paused_at"
same_as_runner "after Page Down"
press Next
press Next
forward=$(shown_tick)
press Prior
back=$(shown_tick)
[[ $back -ge $((forward - 600)) && $back -lt $((forward - 590)) ]] ||
    fail "Page Up went to tick $back from $forward"
same_as_runner "after Page Up"
press Prior
press Prior
press Prior
same_as_runner "back at the start"

press Escape
await_end 10 "Esc" || fail "niblo ended with status $?, not 0, after Esc"

# A byte in the middle of the events changed: refused, on the window until a key.
cp "$work/walk.rec" "$work/bad.rec"
size=$(stat -c %s "$work/bad.rec")
printf '\xff' | dd of="$work/bad.rec" bs=1 seek=$((size / 2)) conv=notrunc status=none
runner_words=$("$headless" --replay "$work/bad.rec" 2>&1)
[[ $runner_words == *"refused"* ]] || fail "the runner did not refuse the damaged copy: $runner_words"
start_niblo SDL_AUDIODRIVER=dummy "$niblo" --replay "$work/bad.rec"
await_niblo_window
take_keyboard
sleep 0.5
app_ended && fail "niblo did not wait on its message"
press Return
await_end 10 "a key on the message"
status=$?
[[ $status -eq 2 ]] || fail "the damaged recording ended niblo with status $status, not 2"
said=$(cat "$work/niblo.err")
[[ $said == "niblo: ${runner_words#niblo-headless: }" ]] ||
    fail "niblo said '$said' where the runner said '$runner_words'"
echo "passed: paused at tick $paused_at, sought to $forward and back to $back"
