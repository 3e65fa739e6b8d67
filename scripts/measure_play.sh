#!/usr/bin/env bash
# Measures the game as a player runs it: the built game in a window under Xvfb, a while at the
# title, then a run started with Enter, Enter and played with Z held. Prints the processor share
# of the whole process (every thread, from /proc/PID/task/*/schedstat) and of the game's thread
# at the title and in play, how often the window was presented, and the intervals between the
# presents that showed a new play field.
# Usage: measure_play.sh [build dir] [seconds of play] [seconds at the title]
# SCREEN sets the Xvfb screen (default 1280x1024x24: the client at scale 2). The game logs its
# presents through VORMAN_PRESENT_LOG (a file, or - for stderr): the clock in ms and the box of
# the client picture that changed.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
play_s=${2:-15}
title_s=${3:-10}
screen=${SCREEN:-1280x1024x24}

# The scratch game folder with a fresh save with a cap of nine hit points, Xvfb, start_game: shared with
# the window tests.
export VORMAN_SCREEN=$screen
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/window_lib.sh"
export VORMAN_PRESENT_LOG="$work/presents.log"
start_game

# Processor time so far in nanoseconds, from the scheduler's own count (/proc/.../schedstat),
# far finer than the clock ticks of /proc/PID/stat: the whole process (every thread alive now;
# the game's threads live as long as it does), and the game's own thread.
ticks() {
  cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}
main_ticks() { awk '{ printf "%d", $1 }' "/proc/$game_pid/task/$game_pid/schedstat"; }
presents() { if [[ -f "$work/presents.log" ]]; then wc -l <"$work/presents.log"; else echo 0; fi; }
share() {  # nanoseconds before, after, seconds
  awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN{printf "%.2f", 100 * (b - a) / 1e9 / s}'
}

t0=$(ticks); m0=$(main_ticks); p0=$(presents)
sleep "$title_s"
t1=$(ticks); m1=$(main_ticks); p1=$(presents)
echo "title: $(share "$t0" "$t1" "$title_s") % of one core over $title_s s" \
  "(the game's thread $(share "$m0" "$m1" "$title_s") %), $(( p1 - p0 )) presents"

xdotool key Return
sleep 0.7
xdotool key Return
sleep 0.7
xdotool keydown z
sleep 1
t2=$(ticks); m2=$(main_ticks); p2=$(presents)
sleep "$play_s"
t3=$(ticks); m3=$(main_ticks); p3=$(presents)
xdotool keyup z
echo "play: $(share "$t2" "$t3" "$play_s") % of one core over $play_s s" \
  "(the game's thread $(share "$m2" "$m3" "$play_s") %), $(( p3 - p2 )) presents"
echo "peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$game_pid/status")"

# The presents of the play that touched the play field (client box 0,0 - 300,400), and the
# intervals between them: their spread around the 60 ms frame.
sed -n "$(( p2 + 1 )),${p3}p" "$work/presents.log" | awk -v s="$play_s" '
  $1 == "present" { all++; if ($3 < 300 && $4 < 400) t[n++] = $2 }
  END {
    if (n < 2) { print "play: fewer than two new fields presented"; exit 1 }
    for (i = 1; i < n; i++) { d[i] = t[i] - t[i - 1]; dev[i] = d[i] > 60 ? d[i] - 60 : 60 - d[i] }
    m = n - 1
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (dev[j] < dev[i]) { x = dev[i]; dev[i] = dev[j]; dev[j] = x }
    printf "play: %.1f presents a second, %.1f of them a new field\n", all / s, n / s
    printf "play: new-field intervals, deviation from 60 ms: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
      dev[int((m + 1) / 2)], dev[int(0.99 * m + 0.999)], dev[m]
  }'
