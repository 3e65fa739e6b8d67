// A whole frame at full load: 700 bullets of every kind, 500 effects, 700 spirits, 50 enemies
// firing into a full bullet table, and full shot tables, drawing included; beside it the enemy
// phase and the bullet phase alone, this wing's share.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/frame.h"
#include "core/pickups.h"
#include "enemies/bullets.h"
#include "enemies/enemies.h"
#include "platform/headless.h"
#include "player/effects.h"

namespace {

// Ordinary kinds and two bosses, the mix of a busy late stage.
constexpr std::array<int32_t, 25> kEnemyKinds{0,  1,  2,  6,  7,  11, 12, 15, 16, 17, 18, 19, 20,
                                              21, 22, 25, 26, 27, 28, 29, 31, 33, 34, 39, 41};
constexpr std::array<int, 26> kEffectKinds{2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                           16, 17, 18, 19, 20, 27, 28, 29, 33, 34, 35, 4,  5};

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
    for (int i = 0; i < kEffects; ++i) {
      const int kind = kEffectKinds[static_cast<size_t>(i) % kEffectKinds.size()];
      SpawnEffect(g, 20 + (i * 37) % 260, 20 + (i * 53) % 360, kind,
                  kind == 4 ? "ショットアップ" : "12800p.");
    }
    Refill();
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
    for (int i = 0; i < kEffects; ++i) {
      int32_t& age = s.EffectAge[static_cast<size_t>(i)];
      if (age == 0 || age > 13) age = 1;
    }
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
BENCHMARK(FullLoadFrame)->Unit(benchmark::kMicrosecond);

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
