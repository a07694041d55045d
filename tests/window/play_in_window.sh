#!/usr/bin/env bash
# play_in_window.sh GAME_DIR [STAGE]: the automatic player plays the game in a real
# window on a private Xvfb display with a window manager, through real key events,
# from STAGE (1) to the end of the game. Real time: about a minute a stage.
set -u
game=$(realpath "${1:?usage: play_in_window.sh GAME_DIR [STAGE]}")
stage=${2:-1}
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian packages xvfb, openbox)" >&2; exit 1; }
done
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $openbox $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
openbox=$!
sleep 1
cd "$game" && DISPLAY=$display ./niblo-window-bot "$stage"
