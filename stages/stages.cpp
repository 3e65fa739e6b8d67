// The stage script (block 11 of the frame): reads the current stage's rows at the current
// distance and spawns, sweeps, shows the roll's texts or holds the roll.
#include "stages/stages.h"

#include "effects/effects.h"
#include "enemies/enemies.h"
#include "stages/stage_tables.h"

namespace {

using stage::Act;
using stage::At;
using stage::Cue;
using stage::Row;

int32_t SpawnX(Game& g, const stage::Spawn& s, int32_t d) {
  switch (s.at) {
    case At::kX: return s.x;
    case At::kRnd: return 30 + Random(g, 270);
    case At::kRnd200: return 100 + Random(g, 200);
    case At::kD: return d;
    case At::kMirrorD: return 300 - d;
    case At::kTwoD: return 2 * d;
    case At::kMirrorTwoD: return 300 - 2 * d;
  }
  return s.x;
}

bool RowFires(Game& g, const Row& row, int32_t d) {
  if (d < row.from || d > row.to) return false;
  switch (row.cue) {
    case Cue::kEvery: return g.s.FrameCounter % row.n == row.k;
    case Cue::kChance: return Random(g, row.n) == 0;
    case Cue::kAlways: return true;
  }
  return false;
}

}  // namespace

void SweepEnemies(Game& g) {
  const bool extra = g.s.ExtraStageMode != 0;
  for (int i = 0; i < kEnemies; ++i) {
    te& e = g.s.EnemyTable[i];
    // A free slot keeps its old hit points, so only live enemies count.
    if (e.Age < 1 || (!extra && e.Hp < 1)) continue;
    e.Hp = 0;
    e.Age = 0;
    SpawnEffect(g, e.X, e.Y, 2);
  }
}

void RunStageScript(Game& g) {
  const int32_t d = g.P().StageDistance;
  const auto rows = g.s.ExtraStageMode ? stage::ExtraStage() : stage::NormalStage(g.P().StageIndex);
  for (const Row& row : rows) {
    if (!RowFires(g, row, d)) continue;
    switch (row.act) {
      case Act::kSpawn:
        for (int j = 0; j < row.spawns.count; ++j) {
          const stage::Spawn& s = row.spawns.list[j];
          SpawnEnemy(g, SpawnX(g, s, d), s.kind);
        }
        break;
      case Act::kSweep: SweepEnemies(g); break;
      case Act::kText: SpawnEffect(g, 30, 400, 4, row.text); break;
      case Act::kHold: g.P().StageDistance = 998; break;
    }
  }
}
