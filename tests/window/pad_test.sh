#!/usr/bin/env bash
# A pad plays the game in a real window: runs niblo-pad-probe from a copy of the
# game folder under an Xvfb of its own.
#
#   pad_test.sh PROBE GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, or SDL without virtual joysticks).
set -u

SKIP=77
[[ $# -eq 2 ]] || { echo "usage: pad_test.sh PROBE GAME_DIR" >&2; exit 2; }
probe=$(realpath "$1")
game=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit $SKIP; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_xvfb "$work" || { echo "FAIL: Xvfb did not start: $(head -c 500 "$work/xvfb.err")" >&2; exit 1; }
# The highscore file and screenshots land in the game folder: a copy of it.
cp -r "$game" "$work/game" && cd "$work/game" || { echo "FAIL: cannot copy $game" >&2; exit 1; }
SDL_AUDIODRIVER=dummy timeout 60 "$probe"
