#!/usr/bin/env bash
# A palette change made while the game waits in a key loop shows in the window
# at once: runs niblo-palette-probe under an Xvfb of its own.
#
#   palette_test.sh PROBE
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u

SKIP=77
[[ $# -eq 1 ]] || { echo "usage: palette_test.sh PROBE" >&2; exit 2; }
probe=$(realpath "$1")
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
timeout 30 "$probe"
