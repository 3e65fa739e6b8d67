#!/usr/bin/env bash
# Builds the recording tests and a driver of full-load frames under ThreadSanitizer (clang) and
# runs both: the painter threads must share nothing unsafely. Not part of the test command.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-/tmp/vorman2-tsan}
mkdir -p "$out"
flags=(-std=gnu++20 -O1 -g -fsanitize=thread -I"$root" -isystem /usr/include/SDL2 -D_REENTRANT)
libs=(-lSDL2_ttf -lSDL2_mixer -lSDL2 -lfontconfig -lfreetype -ljpeg -pthread)
cat > "$out/frames.cpp" <<CPP
#include "bench/frame_bench.cpp"
int main() { FullLoad f; for (int i = 0; i < 30; ++i) { RunFrame(f.g); f.Refill(); } }
CPP
clang++-14 "${flags[@]}" "$root"/platform/*.cpp "$root/tests/platform/recording_test.cpp" \
  -o "$out/recording" -lgtest -lgtest_main "${libs[@]}"
clang++-14 "${flags[@]}" "$root"/{platform,core,enemies,player,frontend}/*.cpp "$out/frames.cpp" \
  -o "$out/frames" -lbenchmark "${libs[@]}"
export TSAN_OPTIONS=halt_on_error=1
"$out/recording"
"$out/frames"
echo "ThreadSanitizer: no report"
