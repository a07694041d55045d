#!/usr/bin/env bash
# The sound the real window makes, through SDL's disk audio driver, which writes
# what the mixer plays to a file. With MUSIC NO, the play is silent until the
# first food is eaten and not silent right after; with VOLUME at 0 % it is silent
# from the change on, though the hero eats. Prints the delay from the eating
# frame's call to the first loud sample.
#
#   sound_test.sh NIBLO GAME_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or python3-xlib).
set -u

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
[[ $# -eq 2 ]] || usage NIBLO GAME_DIR
niblo=$(realpath "$1") game=$(realpath "$2")
open_window_test Xvfb xdotool python3 python3-xlib
play_from_copy "$game"

# A tap held for a frame or two, then a pause for the menus' 25-frame glides.
press() {
    for key in "$@"; do
        xdotool key --delay 60 "$key" || fail "xdotool could not press $key"
        sleep 0.6
    done
}

# Plays with the keys that set the options (after Down, Down, Enter into them),
# then starts stage 1 and lets the hero walk into its first food; closes the window.
play() {
    local name=$1
    shift
    frame_log=$work/$name.frames
    start_niblo SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" NIBLO_SOUND_LOG="$work/$name.log" "$niblo"
    await_niblo_window
    take_keyboard
    press Down Down Return "$@" Up Up Return
    sleep 1.5
    press Return
    sleep 3
    close_window "$window" || fail "could not close the window"
    await_end 10 "its window was closed"
}

# MUSIC is the fifth row: Down three times from the first, Enter; then BACK.
play music Down Down Down Down Return Down Down Return
# VOLUME is the fourth: Enter twice takes 75 % to 100 % and then to 0 %.
play volume Down Down Down Return Return Down Down Down Return

python3 - "$work" <<'PY' || exit 1
import struct, sys
work = sys.argv[1]
RATE, QUIET, LOUD = 44100, 64, 1000

def events(name):
    out = []
    for line in open(f"{work}/{name}.log"):
        us, what, *rest = line.split()
        out.append((int(us) / 1e6, what, rest[0] if rest else ""))
    return out

def samples(name):
    data = open(f"{work}/{name}.raw", "rb").read()
    return struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])

def timeline(e, s):
    """Seconds since the device opened -> seconds into the file. The disk driver
    sleeps a buffer's length after each write, so the file falls a little behind
    the clock as it goes: its length over the time it was open scales the one to
    the other."""
    opened = next(t for t, what, _ in e if what == "opened")
    closed = next(t for t, what, _ in e if what == "closed")
    scale = len(s) / 2 / RATE / (closed - opened)
    return opened, scale

def peak(s, t0, t1):
    a, b = max(0, int(t0 * RATE) * 2), max(0, int(t1 * RATE) * 2)
    return max((abs(v) for v in s[a:b]), default=0)

def check(ok, message):
    if not ok:
        print("FAIL:", message, file=sys.stderr)
        sys.exit(1)

# MUSIC NO: quiet from a second after the last sound before the first food to just
# before it, loud right after it.
e, s = events("music"), samples("music")
opened, scale = timeline(e, s)
eats = [(t - opened) * scale for t, what, name in e if what == "sound" and name == "eat"]
check(eats, "the hero ate nothing")
first = eats[0]
before = max(((t - opened) * scale for t, what, _ in e if what == "sound" and (t - opened) * scale < first), default=0)
check(first - before > 1.5, f"no quiet stretch before the first food ({before:.2f} s to {first:.2f} s)")
check(len(s) / 2 / RATE > first + 0.5, "the sound file ends before the first food")
quiet = peak(s, before + 1.0, first - 0.1)
check(quiet <= QUIET, f"peak {quiet} in the quiet stretch before the first food")
loud = peak(s, first - 0.1, first + 0.3)
check(loud >= LOUD, f"peak only {loud} around the first food")
onset = next(i for i in range(int((first - 0.1) * RATE), len(s) // 2) if abs(s[2 * i]) >= LOUD) / RATE
print(f"eat sound heard {1000 * (onset - first):+.1f} ms from the eating frame's call (file time, drift removed)")

# VOLUME 0 %: quiet from the change on, though the hero eats.
e, s = events("volume"), samples("volume")
opened, scale = timeline(e, s)
zero = next((t - opened) * scale for t, what, name in e if what.startswith("levels") and name == "0")
check(any(what == "sound" and name == "eat" and (t - opened) * scale > zero for t, what, name in e), "no food eaten")
quiet = peak(s, zero + 0.2, len(s) / 2 / RATE)
check(quiet <= QUIET, f"peak {quiet} at volume 0")
print("passed: silent before the first food, loud after it; silent at volume 0")
PY
