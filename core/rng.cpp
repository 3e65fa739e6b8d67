// The game's one random generator.
#include "core/game_state.h"

void Rng::Seed(uint64_t seed) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state = z ^ (z >> 31);
  if (state == 0) state = 0x9E3779B97F4A7C15ull;
}

int32_t Rng::Next(int32_t n) {
  if (n <= 0) return 0;
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  const uint64_t r = state * 0x2545F4914F6CDD1Dull;
  // Multiply-shift keeps the draw uniform enough for small n without a division.
  return static_cast<int32_t>(((r >> 32) * static_cast<uint64_t>(n)) >> 32);
}
