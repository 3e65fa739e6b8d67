#!/usr/bin/env bash
# The game must keep a run's progress when it ends without its close button: on SIGHUP (the
# terminal it was started from closed) and when the X server goes away (a logout). A run is
# started with Enter, Enter, played a moment, then the hang-up or the server's end; the save
# must count the play and the record file must be written.
# Usage: lost_window.sh <build dir> hangup|display
set -euo pipefail
build=$(cd "$1" && pwd)
how=$2
source "$(dirname "$0")/window_lib.sh"

start_game
xdotool key Return
sleep 0.7
xdotool key Return
sleep 1.5
case "$how" in
  hangup) kill -HUP "$game_pid" ;;
  display) kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid="" ;;
  *) echo "$(basename "$0"): hangup or display, not $how"; exit 2 ;;
esac
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "$(basename "$0"): the game did not end"; exit 1; fi
status=0
wait "$game_pid" || status=$?
game_pid=""
# A hang-up closes the form as a close does; the lost server's end is Xlib's exit status 1.
if [[ "$how" == hangup ]]; then check "the game exits as at a close" '(( status == 0 ))'; fi

line() { iconv -f CP932 -t UTF-8 "$work/dat/my.dat" | sed -n "${1}p" | tr -d '\r'; }
check "the save counts the play" '[[ "$(line 4)" == 1 ]]'
check "the record file counts the play" \
  'iconv -f CP932 -t UTF-8 "$work/記録.txt" 2>/dev/null | grep -q "プレイ回数：1回"'
(( fail )) && cat "$work/game.log"
exit $fail
