#!/usr/bin/env bash
# Replays from the real window under Xvfb: two runs played with xdotool (the first ended with
# Y and X, the second by closing the window) must leave two replays in replays/ that
# `--verify` plays to the hash the game wrote; then `--replay` shows the first in the window
# under its "REPLAY" notice, space pauses it, Esc leads to the title, and the save is the same
# file afterwards.
# Usage: replay_window.sh <build dir>   (VORMAN_SHOTS=<folder> keeps the screenshots)
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/window_lib.sh"

play_a_while() {
  xdotool key Return; sleep 0.7; xdotool key Return; sleep 0.5
  xdotool keydown z
  for _ in $(seq 3); do
    xdotool keydown Left; sleep 0.8; xdotool keyup Left
    xdotool keydown Right; sleep 0.8; xdotool keyup Right
  done
  xdotool keyup z
}

start_game
play_a_while
xdotool key y; sleep 1.5; xdotool key x; sleep 0.5  # the ship destroyed, back to the title
play_a_while
close_game

mapfile -t replays < <(ls "$work/replays" | sort)
check "two replays are kept (${replays[*]})" '(( ${#replays[@]} == 2 ))'
for name in "${replays[@]}"; do
  written=$(grep '^end ' "$work/replays/$name" | cut -d' ' -f5)
  set +e
  out=$("$work/vorman2" --verify "$work/replays/$name" 2>&1)
  rc=$?
  set -e
  echo "$out" | sed 's/^/  /'
  check "--verify $name exits 0" '(( rc == 0 ))'
  check "--verify $name prints the hash the game wrote ($written)" 'grep -qx "state hash: $written" <<<"$out"'
done

save_before=$(sha256sum "$work/dat/my.dat")
start_game --replay "$work/replays/${replays[0]}"
sleep 2
import -window root "$work/replay.png"
xdotool key space; sleep 0.5
import -window root "$work/paused.png"
xdotool key space; sleep 0.5
xdotool key Escape; sleep 0.7
import -window root "$work/title.png"
close_game
check "watching leaves the save as it was" '[[ "$(sha256sum "$work/dat/my.dat")" == "$save_before" ]]'

# The notice's box: a light frame around a dark fill, at the top middle of the play field.
read -r r g b <<<"$(probe "$work/replay.png" 150 2)"
check "the REPLAY notice's frame is drawn ($r $g $b)" '(( r == 192 && g == 192 && b == 192 ))'
read -r r g b <<<"$(probe "$work/title.png" 150 2)"
check "the notice is gone at the title ($r $g $b)" '! (( r == 192 && g == 192 && b == 192 ))'
lit=$(convert "$work/replay.png" -crop 300x380+0+20 -threshold 20% -format "%[fx:mean]" info:)
check "the play field shows the run ($lit)" 'awk "BEGIN{exit !($lit > 0.002)}"'
read -r r g b <<<"$(probe "$work/paused.png" 150 196)"
check "space shows PAUSE in the middle of the field ($r $g $b)" '(( r == 192 && g == 192 && b == 192 )) || (( r == 32 && g == 32 && b == 32 ))'
if [[ -n "${VORMAN_SHOTS:-}" ]]; then cp "$work"/*.png "$VORMAN_SHOTS"/; fi
exit $fail
