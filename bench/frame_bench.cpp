// A whole frame at full load: 700 bullets of every kind, 500 effects, 700 spirits, 50 enemies
// firing into a full bullet table, and full shot tables, drawing included; beside it the enemy
// phase and the bullet phase alone, this wing's share.
// The 500 effects are the mix of a busy moment in play: mostly explosions, hit sparks, score
// texts and pickup rings, some lightning, sparkles, blue-bomb debris and level-blast flashes,
// and at most one each of the effects that occur alone (the stage-start zoom, the barrier, the
// boss ring, the shock rings of a boss kill or time-out and of a bomb, the ship's burst, the
// green bars and the ship's sparks).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "effects/effects.h"
#include "enemies/bullets.h"
#include "enemies/enemies.h"
#include "game/frame.h"
#include "platform/headless.h"
#include "scoring/pickups.h"

namespace {

// Ordinary kinds and two bosses, the mix of a busy late stage.
constexpr std::array<int32_t, 25> kEnemyKinds{0,  1,  2,  6,  7,  11, 12, 15, 16, 17, 18, 19, 20,
                                              21, 22, 25, 26, 27, 28, 29, 31, 33, 34, 39, 41};
// Effects that occur alone take the first slots; the rest repeat the busy pattern.
constexpr std::array<int, 8> kLoneEffects{12, 8, 34, 14, 29, 11, 13, 10};
constexpr std::array<int, 53> kBusyEffects{
    2, 3, 5, 33, 2, 3, 7,  5, 2, 3, 33, 9,  2, 3, 5, 35, 28, 2,  3, 5, 33, 7,  2, 3, 27, 5, 15,
    2, 3, 9, 33, 5, 2, 16, 3, 7, 5, 2,  17, 3, 4, 28, 33, 18, 2, 3, 9, 35, 19, 5, 7, 27, 20};
int EffectKindOf(int slot) {
  const auto i = static_cast<size_t>(slot);
  return i < kLoneEffects.size() ? kLoneEffects[i] : kBusyEffects[i % kBusyEffects.size()];
}

struct FullLoad {
  RecordingServices io;
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;

  FullLoad() {
    g.io = &io;
    g.s.rng.Seed(11);
    g[C::start_box].visible = false;
    tmy& p = g.P();
    p.ShipX = 150;
    p.ShipY = 390;
    p.ShipHp = 9;
    p.MaxHp = 9;
    p.LevelUpStep = 1000000;  // no level blast empties the field
    g.s.LevelBase = 1000000;
    p.StageDistance = 50;
    p.StageIndex = 2;
    g.s.LevelBonus = 3;
    g.s.Combo = 10;
    MakeSprites();
    for (int i = 0; i < kSpirits; ++i)
      SpawnSpirit(g, (i * 37) % 300, (i * 11) % 400, i % 40, i % 9 == 0);
    g.s.EffectNext = kEffects - 1;
    for (int i = 0; i < kEffects; ++i) SpawnBusyEffect(i);
    Refill();
  }

  // Slot i's effect of the busy mix; SpawnEffect takes the next slot of the ring.
  void SpawnBusyEffect(int i) {
    const int kind = EffectKindOf(i);
    g.s.EffectNext = i - 1;
    SpawnEffect(g, 20 + (i * 37) % 260, 20 + (i * 53) % 360, kind,
                kind == 4 ? "エナジー+3" : "12800p.");
    g.s.EffectAge[static_cast<size_t>(i)] = 1 + i % 12;
  }

  // Sprites as the content tool draws them: 2 x Size squares, black around a coloured body.
  void MakeSprites() {
    for (int32_t kind = 0; kind < 47; ++kind) {
      if (!EnemyKindExists(kind)) continue;
      g.s.EnemyNext = -1;
      SpawnEnemy(g, 100, kind);
      const int32_t side = 2 * g.s.EnemyTable[0].Size;
      g.s.EnemyTable[0].Age = 0;
      Bitmap& b = g.s.SpriteBitmaps[kind];
      b.canvas.SetSize(side, side);
      b.canvas.brush.color = 0x3070C0 + 0x010203 * kind;
      b.canvas.pen.color = 0xFFFFFF;
      b.canvas.Ellipse(2, 2, side - 2, side - 2);
      b.transparent = true;
      b.mode = TransparentMode::Fixed;
      b.transparentColor = 0;
    }
  }

  // Everything that died or left comes back, so every frame carries the full load.
  void Refill() {
    GameState& s = g.s;
    tmy& p = g.P();
    p.ShipInvincibleTimer = 10;  // protected: bullets and bodies pass through
    p.StageDistance = 50;
    for (int i = 0; i < kEnemies; ++i) {
      te& e = s.EnemyTable[i];
      if (e.Age != 0 && e.Y < 300) continue;
      s.EnemyNext = i - 1;
      const int32_t kind = i < 2 ? (i == 0 ? 4 : 5) : kEnemyKinds[static_cast<size_t>(i) % kEnemyKinds.size()];
      SpawnEnemy(g, 20 + (i * 53) % 260, kind);
      e.Y = 20 + (i * 29) % 250;
      e.Age = 1 + (i * 17) % 150;
      e.Hp = 1000000;
    }
    for (int i = 0; i < kBullets; ++i) {
      if (s.EnemyBulletTable[i].Age != 0) continue;
      s.BulletNext = i - 1;
      SpawnEnemyBullet(g, 10 + (i * 41) % 280, 10 + (i * 23) % 380, 30 + (i * 7) % 120,
                       1 + i % 9, i % 24);
    }
    for (int i = 0; i < kSpirits; ++i) {
      te& sp = s.SpiritTable[i];
      if (sp.Age == 0 || sp.Age > 8) {
        sp.Age = 1;
        sp.Y = sp.Y % 400;
      }
    }
    // Slots the frame's play took over (hit sparks, explosions) or whose time is up go back to
    // their kind of the mix, so the mix holds from frame to frame.
    const int32_t next = s.EffectNext;
    for (int i = 0; i < kEffects; ++i) {
      const auto u = static_cast<size_t>(i);
      if (s.EffectAge[u] == 0 || s.EffectAge[u] > 13 || s.EffectKind[u] != EffectKindOf(i))
        SpawnBusyEffect(i);
    }
    s.EffectNext = next;
    for (int i = 0; i < kShots; ++i) {
      te& sh = s.ShotTable[i];
      sh.Age = 1;
      sh.X = 10 + (i * 31) % 280;
      sh.Y = 30 + (i * 43) % 360;
      sh.Size = 1 + i % 4;
    }
    for (int i = 0; i < kSubShots; ++i) {
      te& sh = s.SubShotTable[i];
      sh.Age = 1;
      sh.X = 10 + (i * 57) % 280;
      sh.Y = 60 + (i * 19) % 330;
      sh.Size = 1;
    }
    io.Clear();
  }
};

// The whole frame, with the processor time of the whole process (every thread) beside the
// wall time.
void FullLoadFrame(benchmark::State& state) {
  FullLoad f;
  for (auto _ : state) {
    RunFrame(f.g);
    state.PauseTiming();
    f.Refill();
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.g.cg.Row(0));
  }
}
BENCHMARK(FullLoadFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// This wing's share under the same load: the enemy phase and the bullet phase.
template <void (*Phase)(Game&)>
void PhaseAtFullLoad(benchmark::State& state) {
  FullLoad f;
  for (auto _ : state) {
    Phase(f.g);
    state.PauseTiming();
    f.Refill();
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.g.cg.Row(0));
  }
}
BENCHMARK(PhaseAtFullLoad<UpdateEnemies>)->Name("EnemyPhaseFullLoad")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhaseAtFullLoad<UpdateBullets>)->Name("BulletPhaseFullLoad")->Unit(benchmark::kMicrosecond);

}  // namespace
