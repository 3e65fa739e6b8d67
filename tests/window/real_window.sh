#!/usr/bin/env bash
# The game in a real window under Xvfb, driven with xdotool as a player would: the title,
# Enter to the shop, Enter to start, a while of play with Z held, then SIGTERM. The game must
# save (one more play, the Ark it earned) and write the record file, and the picture on screen
# must show the play field and the status boxes where they belong.
# Usage: real_window.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/window_lib.sh"
# The spirit attractor (device 1, line 36): the spirits of the first kills drift to the ship, so
# the run earns Ark even when the ship, which starts every run with 3 hit points, dies early.
sed -i '36s/^[0-9]*/1/' "$work/dat/my.dat"

start_game
# The title once it is on screen (a loaded machine may take a while to paint it).
for _ in $(seq 50); do
  import -window root "$work/title.png"
  read -r r _ _ <<<"$(probe "$work/title.png" 100 320)"
  (( r > 15 )) && break
  sleep 0.2
done

xdotool key Return
sleep 0.7
xdotool key Return
sleep 0.7
xdotool keydown z
for _ in $(seq 8); do
  xdotool keydown Left; sleep 1.2; xdotool keyup Left
  xdotool keydown Right; sleep 1.2; xdotool keyup Right
done
import -window root "$work/play.png"
xdotool keyup z

close_game

line() { iconv -f CP932 -t UTF-8 "$work/dat/my.dat" | sed -n "${1}p" | tr -d '\r'; }
check "the save counts one play" '[[ "$(line 4)" == 1 ]]'
check "the save holds the pilot name" '[[ "$(line 3)" == "ヴォルマン" ]]'
# What the run earned: Ark from spirits or, when the ship died before it gathered one, at least
# the experience of its hits (line 5).
check "the save holds what the run earned (Ark $(line 33), experience $(line 5))" \
  '(( $(line 33) > 500 || $(line 5) > 0 ))'
check "the record file is written" '[[ -s "$work/記録.txt" ]]'
check "the record file counts one play" 'iconv -f CP932 -t UTF-8 "$work/記録.txt" | grep -q "プレイ回数：1回"'

# Pixel probes, client coordinates (the client sits at the screen's top left, unscaled).
read -r r g b <<<"$(probe "$work/play.png" 305 150)"
check "the upper status box is outlined in red ($r $g $b)" '(( r > 150 && g < 40 && b < 40 ))'
read -r r g b <<<"$(probe "$work/play.png" 471 150)"
check "the upper status box is filled dark red ($r $g $b)" '(( r > 10 && r < 60 && g < 20 && b < 20 ))'
lit=$(convert "$work/play.png" -crop 300x400+0+0 -threshold 20% -format "%[fx:mean]" info:)
check "the play field shows something ($lit)" 'awk "BEGIN{exit !($lit > 0.002)}"'
read -r r g b <<<"$(probe "$work/title.png" 100 320)"
check "the title shows the START label's panel ($r $g $b)" '(( r > 15 && r < 45 && g < 10 && b < 10 ))'
if (( fail )); then  # what the run left, to tell a run without kills from one that died early
  iconv -f CP932 -t UTF-8 "$work/記録.txt" 2>/dev/null | head -n 6 || true
  cp "$work/play.png" "${TMPDIR:-/tmp}/vorman2-real-window-play.png" 2>/dev/null || true
fi
if [[ -n "${VORMAN_SHOTS:-}" ]]; then cp "$work"/*.png "$VORMAN_SHOTS"/; fi
exit $fail
