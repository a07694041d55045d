#!/usr/bin/env bash
# The music as the window plays it, through SDL's disk audio driver: the menu's
# theme for some seconds, measured with sox. The theme's own band ends near
# 11 kHz; a doubling of its rate done badly leaves a mirror of its top band above
# that (16 dB under the band below it, when the window did the doubling). Passes
# when the energy above 11.5 kHz lies at least MIN_DB under the band from 5.5 to
# 10.5 kHz; what is left there is the mixer's rounding, about 50 dB under. Prints
# both.
#
#   music_band_test.sh NIBLO GAME_DIR [SECONDS]
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, python3-xlib or sox).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -ge 2 ]] || usage NIBLO GAME_DIR [SECONDS]
niblo=$(realpath "$1") game=$(realpath "$2") seconds=${3:-8}
MIN_DB=40
open_window_test Xvfb xdotool python3 python3-xlib sox
play_from_copy "$game"

start_niblo SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/menu.raw" "$niblo"
await_niblo_window
sleep "$seconds"
close_window "$window" || fail "could not close the window"
await_end 10 "its window was closed"

raw=(-t raw -r 44100 -e signed -b 16 -c 2 -L "$work/menu.raw")
# The first second holds the device opening; the RMS of each band in dB.
band_db() { sox "${raw[@]}" -n trim 1 remix 1,2 "$@" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }
below=$(band_db sinc 5500-10500) || fail "sox could not read the output"
above=$(band_db sinc 11500) || fail "sox could not read the output"
[[ -n $below && -n $above ]] || fail "sox measured nothing"
echo "band 5.5-10.5 kHz: $below dB; above 11.5 kHz: $above dB"
awk -v b="$below" -v a="$above" -v m="$MIN_DB" 'BEGIN { exit !(b - a >= m) }' \
    || fail "the band above 11.5 kHz is only $(awk -v b="$below" -v a="$above" 'BEGIN { print b - a }') dB under the one below it (at least $MIN_DB wanted)"
echo "passed: nothing of the music above its band"
