#!/usr/bin/env bash
# soak_test.sh SOAK GAME_DIR GAMES: runs niblo-soak on a copy of the game folder,
# so the highscore file it writes stays out of the build.
set -eu
soak=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2" "$work/game"
"$soak" "$3" "$work/game"
