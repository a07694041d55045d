#!/usr/bin/env bash
# What the real window costs. Under one Xvfb (1280 x 1024, no window manager) it
# runs the game in its 960 x 720 window, then the present floor (a program that
# does nothing but colour and present a 320 x 200 page at 60 Hz) plain and with
# the sharp prescale pass, and prints for each the share of one core it used
# over the same stretch, plus the game's frame pacing and start-up time. The game
# runs twice in its menu, with the menu's theme: its sound mixed by SDL's disk
# driver into /dev/null (as it would be for a sound card), and with no audio
# device at all, so that the difference is what sound costs.
#
#   bench/window_measure.sh [BUILD_DIR]
#
# BUILD_DIR defaults to ./build; NIBLO, GAME_DIR, PRESENT_FLOOR and
# MEASURE_SECONDS (default 10) override the paths and the length of each run.
set -u

build=${1:-build}
niblo=$(realpath -m "${NIBLO:-$build/game/niblo}")
game=$(realpath -m "${GAME_DIR:-$build/game}")
floor=$(realpath -m "${PRESENT_FLOOR:-$build/bench/present_floor}")
seconds=${MEASURE_SECONDS:-10}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/window/xvfb.sh
source "$here/../tests/window/xvfb.sh"

# A measurement, not a test: a missing piece is an error, said plainly.
fail() {
    echo "window_measure: $*" >&2
    exit 1
}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
for file in "$niblo" "$floor"; do
    [[ -x $file ]] || fail "$file is not built"
done

open_work
start_xvfb
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, all threads, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

# Starts a program (the rest of the arguments) in the background, waits for its
# window named $1, then measures it for $seconds. Leaves "its ticks, the X
# server's ticks, window id" in $work/last and the program running as app_pid.
measure() {
    local name=$1
    shift
    "$@" >"$work/$name.out" 2>&1 &
    app_pid=$!
    local window
    window=$(window_named "$name" 30)
    [[ -n $window ]] || fail "no $name window appeared: $(head -c 300 "$work/$name.out")"
    local app_before xvfb_before
    app_before=$(cpu_ticks "$app_pid")
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    kill -0 "$app_pid" 2>/dev/null || fail "$name ended before the measurement did"
    echo "$(($(cpu_ticks "$app_pid") - app_before)) $(($(cpu_ticks "$xvfb_pid") - xvfb_before)) $window" >"$work/last"
}

# Ends the measured program as a user would and waits (bounded) for it.
finish() {
    close_window "$1" 2>/dev/null || kill "$app_pid" 2>/dev/null
    wait_for 5 app_ended
    kill -9 "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}

share() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f%%", 100 * t / hz / s }'; }

play_from_copy "$game"
measure NIBLO env NIBLO_FRAME_LOG="$work/niblo.log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$niblo"
read -r niblo_ticks niblo_xvfb window <"$work/last"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
finish "$window"
measure NIBLO env SDL_AUDIODRIVER=none "$niblo"
read -r silent_ticks silent_xvfb window <"$work/last"
finish "$window"
cd "$work" || fail "cannot leave the game folder copy"

measure present_floor env NIBLO_FRAME_LOG="$work/floor.log" "$floor" $((seconds + 30))
read -r floor_ticks floor_xvfb window <"$work/last"
finish "$window"

measure present_floor "$floor" $((seconds + 30)) --sharp
read -r sharp_ticks sharp_xvfb window <"$work/last"
finish "$window"

echo "window $geometry under Xvfb $DISPLAY, ${seconds} s each, shares of one core"
echo "niblo, with sound:          $(share "$niblo_ticks")   (X server $(share "$niblo_xvfb"))"
echo "niblo, no audio device:     $(share "$silent_ticks")   (X server $(share "$silent_xvfb"))"
echo "present floor, nearest:     $(share "$floor_ticks")   (X server $(share "$floor_xvfb"))"
echo "present floor, sharp pass:  $(share "$sharp_ticks")   (X server $(share "$sharp_xvfb"))"
awk -v a="$niblo_ticks" -v b="$floor_ticks" 'BEGIN { if (b > 0) printf "niblo / floor:              %.2f\n", a / b }'
intervals() {
    grep -v '^#' "$2" 2>/dev/null | awk 'NR > 1 { print $1 - previous } { previous = $1 }' | sort -n | awk -v who="$1" '
        { interval[NR] = $1 }
        END {
            if (NR == 0) { printf "%-28s no frames logged\n", who " frame interval:"; exit }
            p99 = int(NR * 0.99); if (p99 < NR * 0.99) p99++
            printf "%-28s median %.2f ms, 99th percentile %.2f ms over %d intervals\n",
                who " frame interval:", interval[int((NR + 1) / 2)] / 1000, interval[p99] / 1000, NR
        }'
}
intervals niblo "$work/niblo.log"
intervals "present floor" "$work/floor.log"
first=$(grep -v '^#' "$work/niblo.log" | head -n 1)
[[ -n $first ]] && awk -v us="$first" 'BEGIN { printf "niblo first frame:          %.0f ms after program start\n", us / 1000 }'
exit 0
