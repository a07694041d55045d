#!/usr/bin/env bash
# bot_games.sh [GAME_FOLDER]: the automatic player plays whole games from 20 start
# clocks, two at a time, each in a copy of the game folder without a highscore
# file. A line a game: the stages cleared by eating, the lives lost, the seconds
# the game took; then the totals. Exit status 1 when a game did not clear all six
# stages by eating.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source="$(cd "${1:-$root/build/game}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
clocks=(0 500 777 1234 2024 3141.5 7777 9999 12345 20000 27182.8 31415.25 40000 43200 50000 55555 60000
  70000 77777 86000)
for clock in "${clocks[@]}"; do
  mkdir "$work/$clock"
  cp -r "$source"/. "$work/$clock"
  rm -f "$work/$clock/data/hs.DAT"
  (cd "$work/$clock" && ./niblo-headless --bot --clock "$clock" --ticks 60000 > report.txt) &
  [ "$(jobs -r | wc -l)" -ge 2 ] && wait -n
done
wait
failed=0 lost=0
for clock in "${clocks[@]}"; do
  report="$work/$clock/report.txt"
  cleared=$(grep -c ': cleared in' "$report" || true)
  lives=$(grep -o '[0-9]* lives lost' "$report" | awk '{s += $1} END {print s + 0}')
  seconds=$(awk '/run took/ {print $3}' "$report")
  [ "$cleared" -eq 6 ] || failed=$((failed + 1))
  lost=$((lost + lives))
  printf 'clock %-9s %d of 6 stages cleared by eating, %d lives lost, %s s\n' "$clock" "$cleared" "$lives" "$seconds"
done
echo "$(( ${#clocks[@]} - failed )) of ${#clocks[@]} games cleared every stage; $lost lives lost in all"
[ "$failed" -eq 0 ]
