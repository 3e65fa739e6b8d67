#!/usr/bin/env bash
# Sets up the machine, builds everything with warnings as errors and runs every test: once in
# a normal build and once under AddressSanitizer and UBSan, built by clang so that a second
# compiler's warnings and its order of evaluation are tried too. Then the Release build (-O3),
# also with warnings as errors, is installed into a temporary prefix and the install is checked.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" test

# Tests never need a display or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY

build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DVORMAN_WERROR=ON
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [[ "${VORMAN_SANITIZE_PASS:-1}" == "1" ]]; then
  asan="$root/build-asan"
  # A folder set up by another compiler is set up afresh.
  if [[ -f "$asan/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$asan/CMakeCache.txt"; then
    rm -rf "$asan"
  fi
  cmake -S "$root" -B "$asan" -G Ninja -DVORMAN_WERROR=ON -DVORMAN_SANITIZE=ON \
    -DVORMAN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$asan" -j"$jobs"
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$asan" --output-on-failure -j"$jobs"
fi

release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DVORMAN_WERROR=ON -DCMAKE_BUILD_TYPE=Release
cmake --build "$release" -j"$jobs"
bash "$root/scripts/install_check.sh" "$release"
