#!/usr/bin/env bash
# gif_clips.sh [GAME_FOLDER]: the automatic player plays a whole game (clock 1000),
# recorded; then 10 s of play (600 ticks) from 10 s into each stage is written
# as a GIF from the replay, at scale 1 and 2. A line a clip: its size, its frames
# (ImageMagick's identify counts them) and the seconds the replay took to write
# it (the replay alone, without a clip, on the last line).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source="$(cd "${1:-$root/build/game}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source"/. "$work/game"
rm -f "$work/game/data/hs.DAT"
cd "$work/game"
./niblo-headless --bot --clock 1000 --record "$work/bot.rec" --trace "$work/trace.jsonl" > /dev/null
# The tick each stage's play begins, from the trace.
starts=$(python3 -c '
import json, sys
seen = set()
for line in open(sys.argv[1]):
    row = json.loads(line)
    if row["screen"] == "game" and row["stage"] not in seen:
        seen.add(row["stage"])
        print(row["tick"])
' "$work/trace.jsonl")
seconds() {
  local begin=$EPOCHREALTIME
  "$@" > /dev/null
  awk -v b="$begin" -v e="$EPOCHREALTIME" 'BEGIN {print e - b}'
}
stage=0
for start in $starts; do
  stage=$((stage + 1))
  from=$((start + 600)) to=$((start + 1200))
  for scale in 1 2; do
    took=$(seconds ./niblo-headless --replay "$work/bot.rec" --gif "$work/clip.gif" --from "$from" --to "$to" \
      --scale "$scale")
    printf 'stage %d, ticks %d-%d, scale %d: %8d bytes, %d frames, %.2f s\n' "$stage" "$from" "$to" "$scale" \
      "$(stat -c %s "$work/clip.gif")" "$(identify -format '%T\n' "$work/clip.gif" | wc -l)" "$took"
  done
done
printf 'the replay alone: %.2f s\n' "$(seconds ./niblo-headless --replay "$work/bot.rec")"
