// The blue bomb's sweep, the barrier ring on bullets and enemies, and a boss ring on the
// ship's shots and on the ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/effects.h"
#include "player/bombs.h"
#include "player_fixture.h"

namespace {

using Sound = RecordingServices::Sound;

te Enemy(int32_t x, int32_t y, int32_t hp, int32_t boss = 0, int32_t elite = 0) {
  te e = Entity(x, y, 10, 5);
  e.Hp = hp;
  e.Boss = boss;
  e.Elite = elite;
  return e;
}

// Effects placed, without the score popups that AwardScore floats.
std::vector<int> Placed(const PlayerGame& t, int from) {
  std::vector<int> kinds = t.SpawnedSince(from);
  std::erase(kinds, 5);
  return kinds;
}

int Count(const std::vector<int>& kinds, int kind) {
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

TEST(BlueBomb, EmptyFieldStillRaisesTheBonusAndShowsItsRings) {
  PlayerGame t;
  t.s().LevelBonus = 2;
  t.P().Level = 7;
  BlueBomb(t.g);
  EXPECT_EQ(t.s().LevelBonus, 3);
  EXPECT_EQ(t.P().Level, 8);
  EXPECT_EQ(t.SpawnedSince(0), std::vector<int>{29});
  EXPECT_EQ(t.s().EffectX[1], 150);
  EXPECT_EQ(t.s().EffectY[1], 300);
}

TEST(BlueBomb, SweepsOrdinaryEnemiesInViewOnly) {
  PlayerGame t;
  EntityTable& e = t.s().EnemyTable;
  e[0] = Enemy(50, 50, 3);
  e[1] = Enemy(60, 60, 30, /*boss=*/1);
  e[2] = Enemy(70, -10, 3);   // still above the field
  e[3] = Enemy(80, -9, 3);
  e[4] = Enemy(90, 90, 0);    // no hit points left
  e[5] = Enemy(100, 100, 4, 0, /*elite=*/1);
  BlueBomb(t.g);
  EXPECT_EQ(e[0].Age, 0);
  EXPECT_EQ(e[0].Hp, 0);
  EXPECT_EQ(e[1].Hp, 30);
  EXPECT_EQ(e[1].Age, 5);
  EXPECT_EQ(e[2].Age, 5);
  EXPECT_EQ(e[3].Age, 0);
  EXPECT_EQ(e[4].Age, 5);
  EXPECT_EQ(e[5].Age, 5);  // the elite stays, at 0 hit points
  EXPECT_EQ(e[5].Hp, 0);
  EXPECT_EQ(Placed(t, 0), (std::vector<int>{29, 27, 28, 27, 28, 27, 28}));

  const int from = t.s().EffectNext;
  BlueBomb(t.g);  // the elite at 0 hit points is passed by
  EXPECT_EQ(Placed(t, from), std::vector<int>{29});
  EXPECT_EQ(e[5].Age, 5);
}

TEST(BlueBomb, ClearsEveryBulletBombProofIncluded) {
  PlayerGame t;
  EntityTable& b = t.s().EnemyBulletTable;
  for (int i = 0; i < kBullets; i += 7) {
    b[static_cast<size_t>(i)] = Entity(i % 300, i % 400, 3, 1 + i);
    b[static_cast<size_t>(i)].BombProof = i % 2;
  }
  BlueBomb(t.g);
  EXPECT_EQ(t.Live(b, kBullets), 0);
  // One lightning for each of the 100 bullets, a blue explosion for about half of them.
  const std::vector<int> kinds = Placed(t, 0);
  EXPECT_EQ(Count(kinds, 27), 100);
  EXPECT_GT(Count(kinds, 28), 25);
  EXPECT_LT(Count(kinds, 28), 75);
}

// One bomb over two enemies and three bullets, followed step by step: the rings at the ship,
// then each enemy and each bullet in slot order with its popup (whose offsets AwardScore draws,
// y first), its flashes (a bullet's second one on a draw of its own) and its spirit at the
// raised LV BONUS.
TEST(BlueBomb, WalksEnemiesThenBulletsDrawingInTheirOrder) {
  struct Placed {
    int kind;
    int32_t x, y;
    std::string text;
    bool operator==(const Placed&) const = default;
  };
  struct Spirit {
    int32_t x, y, size, bonus;
    bool operator==(const Spirit&) const = default;
  };
  for (const uint64_t seed : {1u, 5u, 99u}) {
    PlayerGame t(seed);
    GameState& s = t.s();
    s.Combo = 100;
    t.P().ScoreRate = 1;
    s.LevelBonus = 2;
    s.EnemyTable[4] = Enemy(50, 60, 3);
    s.EnemyTable[9] = Enemy(100, 120, 8, 0, /*elite=*/1);
    const std::vector<std::pair<int32_t, int32_t>> bullets = {{20, 30}, {200, 380}, {290, 5}};
    for (size_t k = 0; k < bullets.size(); ++k)
      s.EnemyBulletTable[std::vector<size_t>{3, 10, 699}[k]] =
          Entity(bullets[k].first, bullets[k].second, 3, 1);

    Rng m = s.rng;
    std::vector<Placed> want = {{29, 150, 300, ""}};
    std::vector<Spirit> spirits;
    auto popup = [&](int32_t x, int32_t y, const char* text) {
      const int32_t dy = m.Next(20);
      const int32_t dx = m.Next(20);
      want.push_back({5, x + 10 + dx, y - 10 - dy, text});
    };
    for (const te* e : {&s.EnemyTable[4], &s.EnemyTable[9]}) {
      popup(e->X, e->Y, "6p.");  // (2 x 100 x 1) / 100 x 3
      want.push_back({27, e->X, e->Y, ""});
      want.push_back({28, e->X, e->Y, ""});
      spirits.push_back({e->X, e->Y, 3, e->Elite});
    }
    for (auto [x, y] : bullets) {
      popup(x, y, "3p.");
      want.push_back({27, x, y, ""});
      if (m.Next(2) == 0) want.push_back({28, x, y, ""});
      spirits.push_back({x, y, 3, 0});
    }

    BlueBomb(t.g);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<Placed> got;
    for (int i = 1; i <= s.EffectNext; ++i) {
      const auto u = static_cast<size_t>(i);
      got.push_back({s.EffectKind[u], s.EffectX[u], s.EffectY[u], s.EffectText[u]});
    }
    EXPECT_EQ(got, want);
    std::vector<Spirit> dropped;
    for (int i = 1; i <= s.SpiritNext; ++i) {
      const te& sp = s.SpiritTable[static_cast<size_t>(i)];
      dropped.push_back({sp.X, sp.Y, sp.Size, sp.Bonus});
    }
    EXPECT_EQ(dropped, spirits);
    EXPECT_EQ(s.rng.state, m.state);
    EXPECT_EQ(t.P().Score, 2 * 6 + 3 * 3);
    EXPECT_EQ(s.EnemyTable[9].Hp, 2);  // the elite loses six and stays
    EXPECT_EQ(s.EnemyTable[9].Age, 5);
    EXPECT_EQ(s.EnemyTable[4].Age, 0);
    EXPECT_EQ(t.P().Exp, 0);  // a bomb counts no hits
  }
}

// The barrier at (150, 200), run for `frames` frames of the effect phase.
struct Barrier : PlayerGame {
  Barrier() {
    P().ShipX = 150;
    P().ShipY = 200;
    SpawnEffect(g, 150, 200, 8);
    P().ShipY = 390;
  }
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) UpdateEffects(g);
  }
};

TEST(BarrierRing, ErasesBulletsThatTouchItsBox) {
  struct Case {
    int32_t x, size, kind, bombProof, force;
    bool erased;
  };
  // In its first frame the outer radius is 21: the box runs 129 .. 171.
  for (const Case c : {Case{171 + 3, 3, 0, 0, 0, false}, Case{171 + 2, 3, 0, 0, 0, true},
                       Case{150, 3, 0, 1, 0, false}, Case{150, 3, 15, 0, 8, false},
                       Case{150, 3, 15, 0, 0, true}, Case{150, 3, 16, 0, 8, true}}) {
    Barrier t;
    t.P().ForceType = c.force;
    te& b = t.s().EnemyBulletTable[3];
    b = Entity(c.x, 200, c.size, 1);
    b.Kind = c.kind;
    b.BombProof = c.bombProof;
    t.Run(1);
    EXPECT_EQ(b.Age == 0, c.erased) << c.x << " kind " << c.kind;
    const std::vector<int> kinds = t.SpawnedSince(1);
    EXPECT_EQ(Count(kinds, 9), c.erased ? 1 : 0);
  }
}

// Each bullet the barrier erases is one hit toward the level, the heavy kinds 7, 16 and 20 two.
TEST(BarrierRing, CountsOneHitABulletTwoForTheHeavyKinds) {
  for (int32_t kind = 0; kind <= 23; ++kind) {
    Barrier t;
    te& b = t.s().EnemyBulletTable[40];
    b = Entity(150, 200, 3, 1);
    b.Kind = kind;
    t.Run(1);
    const bool heavy = kind == 7 || kind == 16 || kind == 20;
    EXPECT_EQ(t.P().Exp, heavy ? 2 : 1) << "kind " << kind;
    EXPECT_EQ(t.P().Level, 0) << "kind " << kind;
  }
}

// An enemy the barrier wears down shows a sparkle; one it finishes scores one and counts a hit
// before its sparkle, and leaves no spirit.
TEST(BarrierRing, AKillScoresAndCountsAHitButDropsNoSpirit) {
  struct Case {
    int32_t hp;
    bool killed;
  };
  for (const Case c : {Case{1, true}, Case{2, false}, Case{0, true}}) {
    Barrier t;
    t.s().Combo = 100;
    t.P().ScoreRate = 1;
    t.s().LevelBonus = 4;
    t.s().EnemyTable[12] = Enemy(140, 210, c.hp);
    const int from = t.s().EffectNext;
    t.Run(1);
    const te& e = t.s().EnemyTable[12];
    EXPECT_EQ(e.Age == 0, c.killed) << c.hp;
    EXPECT_EQ(e.Hp, c.killed ? 0 : c.hp - 1) << c.hp;
    EXPECT_EQ(t.SpawnedSince(from), c.killed ? (std::vector<int>{5, 9}) : std::vector<int>{9});
    EXPECT_EQ(t.P().Score, c.killed ? 4 : 0) << c.hp;
    EXPECT_EQ(t.P().Exp, c.killed ? 1 : 0) << c.hp;
    EXPECT_EQ(t.s().SpiritNext, 0) << c.hp;
  }
}

TEST(BarrierRing, WearsEnemiesDownButNeverKillsABoss) {
  Barrier t;
  EntityTable& e = t.s().EnemyTable;
  e[0] = Enemy(150, 200, 3);
  e[1] = Enemy(160, 190, 5, /*boss=*/1);
  t.Run(2);
  EXPECT_EQ(e[0].Hp, 1);
  EXPECT_EQ(e[0].Age, 5);
  t.Run(1);
  EXPECT_EQ(e[0].Hp, 0);
  EXPECT_EQ(e[0].Age, 0);
  t.Run(17);  // twenty frames inside the ring
  EXPECT_EQ(e[1].Hp, 1);
  EXPECT_EQ(e[1].Age, 5);
}

// A boss inside the barrier loses one hit point a frame, as long as it has more than one.
TEST(BarrierRing, ABossInsideForTwentyFramesLosesTwenty) {
  struct Case {
    int32_t hp, left;
  };
  for (const Case c : {Case{30, 10}, Case{21, 1}, Case{20, 1}}) {
    Barrier t;
    te& boss = t.s().EnemyTable[7];
    boss = Enemy(150, 200, c.hp, /*boss=*/1);
    t.Run(20);
    EXPECT_EQ(boss.Hp, c.left) << c.hp;
    EXPECT_EQ(boss.Age, 5);
    EXPECT_EQ(Count(t.SpawnedSince(1), 9), 20);
  }
}

TEST(BarrierRing, ActsOnItsLastFrameAndNotAfter) {
  Barrier t;  // Level 0, Barrier 0: t = 2 .. 31, outer radius 21 .. 50
  t.Run(29);  // t = 30 done
  te& far = t.s().EnemyBulletTable[0];
  far = Entity(150 + 50 + 2, 200, 3, 1);  // touches only at radius 50
  te& later = t.s().EnemyBulletTable[1];
  t.Run(1);
  EXPECT_EQ(far.Age, 0);
  EXPECT_EQ(t.s().EffectAge[1], 0);
  later = Entity(150, 200, 3, 1);
  t.Run(1);
  EXPECT_EQ(later.Age, 1);
}

// A boss ring at (150, 100), the ship well below it.
struct BossRingGame : PlayerGame {
  BossRingGame() { SpawnEffect(g, 150, 100, 34); }
};

TEST(BossRing, ErasesShotsAndStartsTheBurstOnTheThirtyFirst) {
  BossRingGame t;
  t.s().BarrierHitCount = 28;
  t.s().ShotTable[10] = Entity(150, 100, 1, 3);
  t.s().ShotTable[99] = Entity(140, 110, 1, 3);
  t.s().SubShotTable[99] = Entity(160, 90, 1, 3);  // slots past 50 are scanned too
  t.s().ShotTable[11] = Entity(150, 200, 1, 3);    // outside
  UpdateEffects(t.g);
  EXPECT_EQ(t.s().ShotTable[10].Age, 0);
  EXPECT_EQ(t.s().ShotTable[99].Age, 0);
  EXPECT_EQ(t.s().SubShotTable[99].Age, 0);
  EXPECT_EQ(t.s().ShotTable[11].Age, 3);
  EXPECT_EQ(t.s().BarrierHitCount, 0);
  EXPECT_EQ(t.s().BarrierBurstTimer, 1);
  EXPECT_EQ(t.io.sounds, (std::vector<Sound>{{0, "boss_bom.wav"}}));
  EXPECT_EQ(t.SpawnedSince(1), (std::vector<int>{9, 9, 9}));
}

TEST(BossRing, AVolleyOfThreeAddsThree) {
  BossRingGame t;
  for (int i = 0; i < 3; ++i) t.s().SubShotTable[static_cast<size_t>(i)] = Entity(145 + 5 * i, 100, 1, 2);
  UpdateEffects(t.g);
  EXPECT_EQ(t.s().BarrierHitCount, 3);
  EXPECT_EQ(t.s().BarrierBurstTimer, 0);
  EXPECT_TRUE(t.io.sounds.empty());
}

TEST(BossRing, HurtsTheShipOncePerSpell) {
  BossRingGame t;
  t.P().ShipX = 150;
  t.P().ShipY = 100 + 21 + 5;  // touches at the first radius
  UpdateEffects(t.g);
  EXPECT_EQ(t.P().ShipHp, 2);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
  UpdateEffects(t.g);
  EXPECT_EQ(t.P().ShipHp, 2);
  EXPECT_EQ(t.io.sounds, (std::vector<Sound>{{1, "damage.wav"}}));

  BossRingGame clear;
  clear.P().ShipX = 150;
  clear.P().ShipY = 100 + 21 + 6;
  UpdateEffects(clear.g);
  EXPECT_EQ(clear.P().ShipHp, 3);
}

}  // namespace
