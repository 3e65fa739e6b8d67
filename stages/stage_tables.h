// The shape of a stage script: rows of distance ranges, each with its rhythm and its actions.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace stage {

// Where a spawn's x comes from.
enum class At : uint8_t {
  kX,           // the given x
  kRnd,         // 30 + Random(270)
  kRnd200,      // 100 + Random(200)
  kD,           // the distance
  kMirrorD,     // 300 - distance
  kTwoD,        // 2 x distance
  kMirrorTwoD,  // 300 - 2 x distance
};

struct Spawn {
  At at = At::kX;
  int16_t x = 0;
  int16_t kind = 0;
};

// Up to five spawns made in one frame, in order.
struct Spawns {
  std::array<Spawn, 5> list{};
  uint8_t count = 0;
  constexpr Spawns() = default;
  constexpr Spawns(std::initializer_list<Spawn> s) {
    for (const Spawn& one : s) list[count++] = one;
  }
};

// When a row fires inside its range.
enum class Cue : uint8_t {
  kEvery,   // FrameCounter mod n = k
  kChance,  // Random(n) = 0, drawn once per frame
  kAlways,  // every frame of the range (single-distance rows)
};

enum class Act : uint8_t {
  kSpawn,  // the row's spawns
  kSweep,  // destroy the enemies on the field
  kText,   // a rising text effect at (30, 400)
  kHold,   // StageDistance back to 998
};

struct Row {
  int16_t from = 0, to = 0;
  Cue cue = Cue::kAlways;
  int16_t n = 1, k = 0;
  Act act = Act::kSpawn;
  Spawns spawns{};
  std::string_view text{};
};

// Spawn positions, as the tables write them.
constexpr Spawn X(int16_t x, int16_t kind) { return {At::kX, x, kind}; }
constexpr Spawn Rnd(int16_t kind) { return {At::kRnd, 0, kind}; }
constexpr Spawn Rnd200(int16_t kind) { return {At::kRnd200, 0, kind}; }
constexpr Spawn D(int16_t kind) { return {At::kD, 0, kind}; }
constexpr Spawn MirrorD(int16_t kind) { return {At::kMirrorD, 0, kind}; }
constexpr Spawn TwoD(int16_t kind) { return {At::kTwoD, 0, kind}; }
constexpr Spawn MirrorTwoD(int16_t kind) { return {At::kMirrorTwoD, 0, kind}; }

// Rows, as the tables write them.
constexpr Row Every(int16_t from, int16_t to, int16_t n, Spawns s) {
  return {from, to, Cue::kEvery, n, 0, Act::kSpawn, s, {}};
}
constexpr Row EveryAt(int16_t from, int16_t to, int16_t n, int16_t k, Spawns s) {
  return {from, to, Cue::kEvery, n, k, Act::kSpawn, s, {}};
}
constexpr Row Chance(int16_t from, int16_t to, int16_t n, Spawns s) {
  return {from, to, Cue::kChance, n, 0, Act::kSpawn, s, {}};
}
constexpr Row Once(int16_t d, Spawns s) { return {d, d, Cue::kAlways, 1, 0, Act::kSpawn, s, {}}; }
constexpr Row Boss(int16_t kind) { return Once(999, {X(150, kind)}); }
constexpr Row Sweep(int16_t d) { return {d, d, Cue::kAlways, 1, 0, Act::kSweep, {}, {}}; }
constexpr Row Text(int16_t d, std::string_view text) {
  return {d, d, Cue::kAlways, 1, 0, Act::kText, {}, text};
}
constexpr Row Hold(int16_t from, int16_t to) {
  return {from, to, Cue::kAlways, 1, 0, Act::kHold, {}, {}};
}

// The script of a stage: 0 .. 6, 7 (the ending roll), or the extra stage.
std::span<const Row> NormalStage(int32_t index);  // empty past 7
std::span<const Row> ExtraStage();

}  // namespace stage
