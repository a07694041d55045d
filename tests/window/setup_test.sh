#!/usr/bin/env bash
# Setup in a real window, from the keyboard: niblo-setup-probe opens it over the
# menu, play and the name grid, turns RATE COUNTER off and gives the left key to
# A; niblo.ini in the player's folder keeps both, and the next start shows no FPS
# line and turns left on A.
#
#   setup_test.sh PROBE GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb or openbox).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage PROBE GAME_DIR
probe=$(realpath "$1") game=$(realpath "$2")
open_window_test Xvfb openbox xprop
start_window_manager
play_from_copy "$game"
export XDG_DATA_HOME=$work/home SDL_AUDIODRIVER=dummy
said_file=$work/probe.out said_by=niblo-setup-probe

# run_probe [again]: one start of the game in its window, to its end.
run_probe() {
    timeout 120 "$probe" "$@" >"$said_file" 2>&1
    local status=$?
    [[ $status -eq 0 ]] || fail "niblo-setup-probe $* ended with status $status"
    cat "$said_file"
}

run_probe
ini=$work/home/niblo/niblo.ini
grep -Eq '^rate-counter *= *no *$' "$ini" || fail "niblo.ini does not say rate-counter = no: $(cat "$ini" 2>&1)"
grep -Eq '^key.left = A, pad:dpleft$' "$ini" || fail "niblo.ini does not give left to A: $(cat "$ini" 2>&1)"
run_probe again
echo "passed: setup over the menu, play and the name grid; RATE COUNTER off and left on A at once and after a restart"
