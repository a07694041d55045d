#!/usr/bin/env bash
# A pad plays the game in a real window: runs niblo-pad-probe from a copy of the
# game folder under an Xvfb of its own.
#
#   pad_test.sh PROBE GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, or SDL without virtual joysticks).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage PROBE GAME_DIR
probe=$(realpath "$1") game=$(realpath "$2")
open_window_test Xvfb
play_from_copy "$game"
# Setup, opened from the pad, writes niblo.ini into a player's folder of its own.
XDG_DATA_HOME=$work/home SDL_AUDIODRIVER=dummy timeout 60 "$probe"
