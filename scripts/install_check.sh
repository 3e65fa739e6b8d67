#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what it installed: the desktop entry and
# the AppStream file validate, the icons, the man page and the music's renderings are there, and
# the installed game, read-only and started with an empty home under Xvfb, shows its title with
# the installed pictures, closes on SIGTERM and keeps the player's files in the per-user folder,
# seeded from its installed data folder.
# Usage: install_check.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install_check: $*"; exit 1; }
prefix="$work/prefix" home="$work/home"

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
desktop-file-validate "$share/applications/io.github.vorman2.Vorman2.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/io.github.vorman2.Vorman2.metainfo.xml" >/dev/null
for size in 16 24 32 48 64 128 256; do
  test -s "$share/icons/hicolor/${size}x${size}/apps/vorman2.png" || fail "no ${size}px icon"
done
# Each piece's rendering, as new as its MIDI file so the game plays it (made where the soundfont is).
if [[ -f /usr/share/sounds/sf2/TimGM6mb.sf2 ]]; then
  for mid in "$share/games/vorman2/dat"/*.mid; do
    if [[ "$mid" -nt "${mid%.mid}.ogg" ]]; then fail "no fresh rendering beside $mid"; fi
  done
fi
warnings=$(man --warnings -l "$share/man/man6/vorman2.6" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the man page: $warnings"

# A screen the window fits at scale 1; Xvfb picks a free display.
Xvfb -displayfd 3 -screen 0 481x453x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER

chmod -R a-w "$prefix"
mkdir "$home"
XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy "$prefix/games/vorman2" >"$work/log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do
  xdotool search --class vorman2 >/dev/null 2>&1 && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1.5
# The title's strip flashes its pictures between black steps: a few looks, a lit one kept.
for look in 1 2 3 4 5 6; do
  import -window root "$work/title.png"
  lit=$(convert "$work/title.png" -crop 150x300+0+0 -threshold 10% -format "%[fx:mean]" info:)
  awk "BEGIN{exit !($lit > 0.08)}" && break
  sleep 0.15
done
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not close on SIGTERM (a message box open?)"
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status == 0 && ! -s "$work/log" ]] || { cat "$work/log"; fail "the game ended with $status"; }

# The title picture fills the left of the title; without the installed pictures it is black.
awk "BEGIN{exit !($lit > 0.08)}" || fail "the title shows no picture (lit $lit)"
cmp "$home/vorman2/dat/my.dat" "$share/games/vorman2/dat/my.dat" || fail "the save was not seeded"
test -s "$home/vorman2/記録.txt" || fail "no record file in the player's folder"
echo "install_check: installed, validated; the installed game plays from $share/games/vorman2"
