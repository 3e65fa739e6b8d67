#!/usr/bin/env bash
# The game in a real window under Xvfb, driven with xdotool as a player would: the title,
# Enter to the shop, Enter to start, a while of play with Z held, then SIGTERM. The game must
# save (one more play, the Ark it earned) and write the record file, and the picture on screen
# must show the play field and the status boxes where they belong.
# Usage: real_window.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "real_window: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [[ -n "$game_pid" ]]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build/vorman2" "$work/"
cp -r "$build/cg" "$work/cg"
mkdir "$work/dat"
cp "$build"/dat/*.wav "$build"/dat/*.mid "$build/dat/name.dat" "$work/dat/"
# A fresh save: the generator's full-reset values.
"$build/vorman2_content" "$work/fresh" >/dev/null
# The full-reset values with nine hit points, so the ship lives to gather spirits.
sed '14s/^[0-9]*/9/' "$work/fresh/dat/my.dat" >"$work/dat/my.dat"

# A screen the client fits at scale 1, so screen pixels are client pixels.
display=""
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "real_window: no free display"; exit 1; }
Xvfb "$display" -screen 0 481x453x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

unset SDL_VIDEODRIVER SDL_AUDIODRIVER
(cd "$work" && SDL_AUDIODRIVER=dummy exec ./vorman2) >"$work/game.log" 2>&1 &
game_pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --class vorman2 2>/dev/null | head -n 1 || true)
  [[ -n "$win" ]] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$win" ]] || { echo "real_window: the window never came up"; cat "$work/game.log"; exit 1; }
sleep 1
xdotool windowfocus --sync "$win" 2>/dev/null || true
import -window root "$work/title.png"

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

kill -TERM "$game_pid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "real_window: the game did not close"; exit 1; fi
wait "$game_pid" || { echo "real_window: the game exited with an error"; cat "$work/game.log"; exit 1; }
game_pid=""

fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}
line() { iconv -f CP932 -t UTF-8 "$work/dat/my.dat" | sed -n "${1}p" | tr -d '\r'; }
check "the save counts one play" '[[ "$(line 4)" == 1 ]]'
check "the save holds the pilot name" '[[ "$(line 3)" == "ヴォルマン" ]]'
check "the save holds more Ark than at the start" '(( $(line 33) > 500 ))'
check "the record file is written" '[[ -s "$work/記録.txt" ]]'
check "the record file counts one play" 'iconv -f CP932 -t UTF-8 "$work/記録.txt" | grep -q "プレイ回数：1回"'

# Pixel probes, client coordinates (the client sits at the screen's top left, unscaled).
probe() {  # x y -> "r g b"
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
read -r r g b <<<"$(probe "$work/play.png" 305 150)"
check "the upper status box is outlined in red ($r $g $b)" '(( r > 150 && g < 40 && b < 40 ))'
read -r r g b <<<"$(probe "$work/play.png" 471 150)"
check "the upper status box is filled dark red ($r $g $b)" '(( r > 10 && r < 60 && g < 20 && b < 20 ))'
lit=$(convert "$work/play.png" -crop 300x400+0+0 -threshold 20% -format "%[fx:mean]" info:)
check "the play field shows something ($lit)" 'awk "BEGIN{exit !($lit > 0.002)}"'
read -r r g b <<<"$(probe "$work/title.png" 100 320)"
check "the title shows the START label's panel ($r $g $b)" '(( r > 15 && r < 45 && g < 10 && b < 10 ))'
if [[ -n "${VORMAN_SHOTS:-}" ]]; then cp "$work"/*.png "$VORMAN_SHOTS"/; fi
exit $fail
