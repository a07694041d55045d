#!/usr/bin/env bash
# play_in_window.sh GAME_DIR [STAGE]: the automatic player plays the game in a real
# window on a private Xvfb display with a window manager, through real key events,
# from STAGE (1) to the end of the game. Real time: about a minute a stage.
set -u
game=$(realpath "${1:?usage: play_in_window.sh GAME_DIR [STAGE]}")
stage=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian packages xvfb, openbox, x11-utils)" >&2; exit 1; }
done
open_work
start_xvfb
start_window_manager
cd "$game" && ./niblo-window-bot "$stage"
