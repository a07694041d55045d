#!/usr/bin/env bash
# A palette change made while the game waits in a key loop shows in the window
# at once: runs niblo-palette-probe under an Xvfb of its own.
#
#   palette_test.sh PROBE
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 1 ]] || usage PROBE
probe=$(realpath "$1")
open_window_test Xvfb
timeout 30 "$probe"
