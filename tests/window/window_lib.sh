# Shared by the window tests: a game folder with a fresh save with a cap of nine hit points, Xvfb on a
# display it picks itself, starting and closing the game, checks and pixel probes.
# Sourced with $build set (by the window tests and scripts/measure_play.sh); leaves $work,
# $DISPLAY and $game_pid.
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
fail=0
cleanup() {
  if [[ -n "$game_pid" ]]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build/vorman2" "$work/"
cp -r "$build/cg" "$work/cg"
mkdir "$work/dat"
# The times kept, so each rendering stays as new as its MIDI file (none without a soundfont).
cp -p "$build"/dat/*.wav "$build"/dat/*.mid "$build/dat/name.dat" "$work/dat/"
cp -p "$build"/dat/*.ogg "$work/dat/" 2>/dev/null || true
# A fresh save: the generator's full-reset values, with a cap of nine hit points (a run still
# starts with 3; capsules heal up to the cap).
sed '14s/^[0-9]*/9/' "$build/fresh/my.dat" >"$work/dat/my.dat"

# A screen the client fits at scale 1, so screen pixels are client pixels (VORMAN_SCREEN
# gives another); Xvfb picks a free display and writes its number to the file. -noreset: by
# default the server resets when its last client leaves (xdotool's probe, SDL's own probe of
# the display), refusing connections meanwhile, and a loaded machine lets the game's own
# connection fall into that gap.
Xvfb -displayfd 3 -screen 0 "${VORMAN_SCREEN:-481x453x24}" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "$(basename "$0"): Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

start_game() {  # arguments for vorman2
  (cd "$work" && SDL_AUDIODRIVER=dummy exec ./vorman2 "$@") >>"$work/game.log" 2>&1 &
  game_pid=$!
  local win=""
  for _ in $(seq 300); do
    win=$(xdotool search --class vorman2 2>/dev/null | head -n 1 || true)
    [[ -n "$win" ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$win" ]] || { echo "$(basename "$0"): the window never came up"; cat "$work/game.log"; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}

close_game() {  # SIGTERM, as the desktop's close does
  kill -TERM "$game_pid"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then echo "$(basename "$0"): the game did not close"; exit 1; fi
  wait "$game_pid" || { echo "$(basename "$0"): the game exited with an error"; cat "$work/game.log"; exit 1; }
  game_pid=""
}

check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

probe() {  # picture x y -> "r g b"
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
