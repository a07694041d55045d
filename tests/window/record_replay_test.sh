#!/usr/bin/env bash
# A game recorded in the real window with real key events replays headless to
# the same end: niblo --record under Xvfb is driven through the menu into stage
# 1, steers the hero into its first death, opens the quit question with Esc,
# answers it, and quits from the menu; niblo-headless --replay must then match
# every fingerprint, and its trace must show the death. Before that the menu,
# left idle for its (shortened) wait, plays its demo, and Down ends it: the run
# goes on from the menu as it was, START GAME still chosen, and the replay, where
# no demo plays, matches all the same.
#
#   record_replay_test.sh NIBLO NIBLO_HEADLESS GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 3 ]] || usage NIBLO NIBLO_HEADLESS GAME_DIR
niblo=$(realpath "$1")
headless=$(realpath "$2")
game=$(realpath "$3")
open_window_test Xvfb xdotool
play_from_copy "$game"
rm -f "$work/game"/niblo*
# A player's folder with a file of its own, which the recording carries.
mkdir -p "$work/home/niblo"
echo "# a player's file" >"$work/home/niblo/notes.txt"
echo "menu-demo-wait = 4" >"$work/home/niblo/niblo.ini"
viewer_log=$work/viewer.log

start_niblo XDG_DATA_HOME="$work/home" NIBLO_VIEWER_LOG="$viewer_log" SDL_AUDIODRIVER=dummy \
    "$niblo" --record "$work/run.rec"
await_niblo_window

# Waits until N more frames were shown than when it was called.
wait_frames() {
    local until=$(($(frames) + $1))
    wait_for $((($1 + 59) / 60 + 10)) frames_at_least "$until" || fail "the window stopped showing frames"
}
# A key held for a quarter second: seen however slow a frame is.
press() {
    [[ -n ${KEEP_WORK:-} ]] && echo "frame $(frames): $1"
    timeout 10 xdotool keydown "$1" || fail "xdotool could not press $1"
    sleep 0.25
    timeout 10 xdotool keyup "$1" || fail "xdotool could not release $1"
}
hold() { # KEY FRAMES
    [[ -n ${KEEP_WORK:-} ]] && echo "frame $(frames): $1 held for $2 frames"
    timeout 10 xdotool keydown "$1" || fail "xdotool could not press $1"
    wait_frames "$2"
    timeout 10 xdotool keyup "$1" || fail "xdotool could not release $1"
}

demo_frames() { cat "$viewer_log" 2>/dev/null | wc -l; }
demo_frames_at_least() { [[ $(demo_frames) -ge $1 ]]; }

take_keyboard
wait_for 20 demo_frames_at_least 30 || fail "the idle menu played no demo"
press Down # ends the demo, and is not the menu's
wait_frames 30
shown=$(demo_frames)
wait_frames 30
[[ $(demo_frames) -eq $shown ]] || fail "the demo went on after a key"
press Return # START GAME: the stage's card
wait_frames 60
press Return # into stage 1
wait_frames 10
# Left a while, then right: the hero walks into its first death some 200 frames in.
hold Left 90
hold Right 360
press Escape # the quit question
wait_frames 20
press y
wait_frames 20
press n # no name for the highscore table, should it ask
wait_frames 60
for _ in 1 2 3 4 5; do # down to QUIT, each glide over before the next
    press Down
    wait_frames 30
done
press Return
await_end 10 "QUIT was chosen" || fail "niblo ended with status $?, not 0"
[[ -s $work/run.rec ]] || fail "no recording was written"

"$headless" --data "$work/game" --trace "$work/replay.jsonl" --replay "$work/run.rec" >"$work/replay.out" 2>&1
status=$?
verdict=$(cat "$work/replay.out")
[[ $status -eq 0 && $verdict == "replay matched: "* ]] || fail "the replay said (status $status): $verdict"
grep -q '"screen":"game".*"lives":2,' "$work/replay.jsonl" || fail "the replayed game never lost a life"
grep -q '"screen":"game".*"lives":3,' "$work/replay.jsonl" || fail "the replayed game never played stage 1"
echo "passed: $verdict; $(stat -c %s "$work/run.rec") bytes recorded"
