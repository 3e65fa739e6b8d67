// The whole state of one game: the player record, the entity tables, the effect and
// background arrays, the capsules, the sprite bitmaps, the loose counters and the random
// generator. Plain data; the procedures of every wing act on it through a Game.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas.h"

// The player record: saved progress and the running game side by side, in this order.
struct tmy {
  std::string PilotName;
  int32_t BlueBombs = 0;
  int32_t ScoreRate = 0;
  int32_t CatType = 0;
  int32_t BestStage = 0;
  int32_t PlayCount = 0;
  int32_t BestCombo = 0;
  int32_t Misses = 0;
  int32_t ShotsFired = 0;
  int32_t Exp = 0;
  int32_t Ark = 0;
  int32_t MaxHp = 0;
  int32_t MaxEnergy = 0;
  int32_t ShipHp = 0;
  int32_t Energy = 0;
  int32_t ShotLevel = 0;
  int32_t Spare1 = 0, Spare2 = 0, Spare3 = 0, Spare4 = 0, Spare5 = 0, Spare6 = 0, Spare7 = 0;
  int32_t ExHiScore = 0;
  int32_t HiScore = 0;
  int32_t BombStock = 0;
  int32_t MaxBarrier = 0;
  int32_t BestLevelBonus = 0;
  int32_t Barrier = 0;
  int32_t ComboGrace = 0;
  int32_t Speed = 0;
  int32_t ShotSpeed = 0;
  int32_t LevelUpStep = 0;
  int32_t Level = 0;
  int32_t StageDistance = 0;
  int32_t ShipInvincibleTimer = 0;
  int32_t Spare8 = 0, Spare9 = 0, Spare10 = 0, Spare11 = 0;
  int32_t Score = 0;
  int32_t StageIndex = 0;
  int32_t ShipX = 0, ShipY = 0;
  int32_t ShipVx = 0, ShipVy = 0;
  int32_t Device = 0;
  int32_t TrailX1 = 0, TrailY1 = 0, TrailX2 = 0, TrailY2 = 0, TrailX3 = 0, TrailY3 = 0;
  int32_t ForceType = 0;
  int32_t Spare12 = 0, Spare13 = 0, Spare14 = 0;
};

// One entity slot; each table uses the fields it needs. Free exactly when Age is 0.
struct te {
  int32_t Elite = 0;
  int32_t Boss = 0;
  int32_t Kind = 0;
  int32_t Bonus = 0;
  int32_t X = 0, Y = 0;
  int32_t Vx = 0, Vy = 0;
  int32_t X0 = 0, Y0 = 0;
  int32_t Size = 0;
  int32_t Hp = 0;
  int32_t Age = 0;
  int32_t Angle = 0;
  int32_t Speed = 0;
  int32_t BombProof = 0;
  std::string Text;  // never used; kept for the record's shape
};

// Capacities: storage is declared larger than the part of each table that is used.
constexpr int kTableStorage = 701;
constexpr int kSpirits = 700;
constexpr int kEnemies = 50;
constexpr int kShots = 100;
constexpr int kSubShots = 51;
constexpr int kBullets = 700;
constexpr int kEffectStorage = 1000;
constexpr int kEffects = 500;
constexpr int kBgStorage = 100;
constexpr int kBgRects = 20;
constexpr int kSpriteSlots = 52;  // 0..49 and 51 are created; 50 never exists
constexpr int kShipSprite = 51;

using EntityTable = std::array<te, kTableStorage>;

// Ring advance of every table: the index moves on first, and past the last used slot (or out
// of range) it comes back to 0. Returns the slot to look at.
inline int32_t AdvanceRing(int32_t& next, int32_t used) {
  ++next;
  if (next < 0 || next >= used) next = 0;
  return next;
}

// A capsule slot: live flag, position.
struct Capsule {
  bool live = false;
  int32_t x = 0, y = 0;
};

// Uniform integers from one seeded generator (splitmix64 seeding, xorshift64* stepping).
struct Rng {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  void Seed(uint64_t seed);
  int32_t Next(int32_t n);  // 0 .. n-1; n <= 0 gives 0
};

struct GameState {
  tmy Player;

  EntityTable EnemyTable{};
  EntityTable EnemyBulletTable{};
  EntityTable SpiritTable{};
  EntityTable ShotTable{};
  EntityTable SubShotTable{};

  std::array<int32_t, kEffectStorage> EffectAge{};
  std::array<int32_t, kEffectStorage> EffectX{};
  std::array<int32_t, kEffectStorage> EffectY{};
  std::array<int32_t, kEffectStorage> EffectKind{};
  std::array<std::string, kEffectStorage> EffectText{};
  std::array<int32_t, kEffectStorage> EffectAuxX{};
  std::array<int32_t, kEffectStorage> EffectAuxY{};

  std::array<int32_t, kBgStorage> BgState{};
  std::array<int32_t, kBgStorage> BgX{};
  std::array<int32_t, kBgStorage> BgY{};
  std::array<int32_t, kBgStorage> BgSize{};

  Capsule CapsuleEnergy, CapsuleEnergy3, CapsuleShotUp, CapsuleHp, CapsuleLevelBonus, CapsuleCat;

  std::array<Bitmap, kSpriteSlots> SpriteBitmaps{};
  std::array<bool, kSpriteSlots> SpriteCreated{};  // slot 50 is never created

  // Loose globals.
  int32_t FrameCounter = 0;
  double NextFrameTime = 0;  // milliseconds on the host's steady clock
  int32_t TitleFrame = 0;
  uint8_t Paused = 0;
  uint8_t ExtraStageMode = 0;
  uint8_t GameOver = 0;
  uint8_t AllCleared = 0;
  uint8_t KeyUp = 0, KeyDown = 0, KeyLeft = 0, KeyRight = 0;
  int32_t MainFireState = 0, SubFireState = 0;
  uint8_t StarFlag = 0;
  uint8_t WidePickup = 0;
  int32_t Combo = 0;
  int32_t ComboTimer = 0;
  int32_t StageMaxCombo = 0;
  int32_t LevelBonus = 0;
  int32_t LevelBonusTimer = 0;
  int32_t LevelBase = 0;
  int32_t BossTime = 0;
  std::string StageMusic;
  int32_t StoryPage = 0;
  std::array<std::string, 256> NameLines{};
  int32_t SpiritNext = 0, EffectNext = 0, SubShotNext = 0, ShotNext = 0, EnemyNext = 0,
          BulletNext = 0;

  // Boss barrier rings.
  int32_t BarrierHitCount = 0;
  int32_t BarrierBurstTimer = 0;

  // --- core wing: further state ---

  // --- enemies wing: further state ---
  // While one enemy's own step runs nothing frees a bullet slot, so a search that found the
  // table full answers for the rest of that step.
  uint8_t BulletSearchInStep = 0;
  uint8_t BulletTableFull = 0;

  // --- player wing: further state ---

  // --- front end: further state ---

  Rng rng;
};
