#!/usr/bin/env bash
# Sets up the machine, builds the game alone (no tests, no benchmarks) and starts it; any
# arguments go to the game (for example --fullscreen).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

"$root/scripts/setup.sh" play
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORMAN_TESTS=OFF -DVORMAN_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target vorman2
exec "$build/vorman2" "$@"
