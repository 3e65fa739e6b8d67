#!/usr/bin/env bash
# The game's executable on the command line: --help and --version answer and exit 0, a wrong
# option exits 2 with a message saying so, and without a display the game's own message is the
# first thing it prints.
# Usage: command_line.sh <build dir>
set -uo pipefail
game="$1/vorman2"
fail=0
check() {  # what, the status wanted, the start of the first line wanted, then the command
  local what=$1 want=$2 first=$3 out status
  shift 3
  out=$("$@" 2>&1)
  status=$?
  if [[ $status != "$want" || "$(head -n 1 <<<"$out")" != "$first"* ]]; then
    echo "FAIL $what: status $status, said:"
    echo "$out"
    fail=1
  fi
}
check "--help" 0 "Usage: vorman2" "$game" --help
check "--version" 0 "vorman2 1." "$game" --version
check "an unknown option" 2 "vorman2: unknown option '--bogus'" "$game" --bogus
check "a bad scale" 2 "vorman2: bad value 'big' for --scale" "$game" --scale big
check "no display" 1 "vorman2: cannot open a window: no display found" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$game"
exit $fail
