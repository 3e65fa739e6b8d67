#!/usr/bin/env bash
# The long soak under ASan + UBSan: FRAMES frames in all, split over PROCESSES processes that
# each play their own games (VORMAN_SOAK_SEED), each held to a processor of its own. Logs in
# build-soak/soak-N.log; fails when any process does.
# Usage: scripts/soak.sh [FRAMES] [PROCESSES]    (10,000,000 and 6 by default)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=${1:-10000000}
procs=${2:-6}
build="$root/build-soak"
cmake -S "$root" -B "$build" -G Ninja -DVORMAN_SANITIZE=ON -DVORMAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j6 --target test_whole

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset DISPLAY
cpus=$(nproc)
pids=()
for ((i = 1; i <= procs; ++i)); do
  share=$((frames / procs + (i <= frames % procs ? 1 : 0)))
  VORMAN_SOAK_FRAMES=$share VORMAN_SOAK_SEED=$i taskset -c $(((cpus - i) % cpus)) \
    "$build/tests/test_whole" --gtest_filter='Soak*' >"$build/soak-$i.log" 2>&1 &
  pids+=($!)
done
fail=0
for ((i = 1; i <= procs; ++i)); do
  if wait "${pids[$((i - 1))]}"; then echo "soak $i: pass"; else echo "soak $i: FAILED (build-soak/soak-$i.log)"; fail=1; fi
done
exit $fail
