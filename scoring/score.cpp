// Scoring: AwardScore with its floating text and the records, CountHit with the level-up,
// its sound and the level blast that turns enemies and bullets into spirits.
#include "scoring/score.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "effects/effects.h"
#include "scoring/pickups.h"

namespace {

// By the LV BONUS a level-up reaches: its sound (file, wave channel) and the effect each
// blasted enemy shows. Above 999 neither.
struct LevelTier {
  int32_t from, to;
  std::string_view sound;
  int channel;
  int32_t effect;
};
constexpr LevelTier kLevelTiers[] = {
    {1, 3, "bom.wav", 0, 2},      {4, 5, "bom4.wav", 1, 15},   {6, 7, "bom3.wav", 2, 16},
    {8, 9, "bom2.wav", 0, 17},    {10, 11, "bom5.wav", 1, 18}, {12, 19, "bom6.wav", 0, 19},
    {20, 999, "bom7.wav", 0, 20},
};

const LevelTier* TierOf(int32_t levelBonus) {
  for (const LevelTier& t : kLevelTiers) {
    if (levelBonus >= t.from && levelBonus <= t.to) return &t;
  }
  return nullptr;
}

void BlastEnemies(Game& g, const LevelTier* tier) {
  for (int i = 0; i < kEnemies; ++i) {
    te& e = g.s.EnemyTable[i];
    if (e.Age == 0 || e.Hp < 1 || e.Boss == 1 || e.Y <= -10) continue;
    AwardScore(g, e.X, e.Y, 2);
    if (e.Elite != 0) {
      e.Hp = std::max(e.Hp - 6, 0);  // an elite survives the blast
    } else {
      e.Age = 0;
      e.Hp = 0;
    }
    SpawnEffect(g, e.X, e.Y, 7);
    if (tier) SpawnEffect(g, e.X, e.Y, tier->effect);
    SpawnSpirit(g, e.X, e.Y, g.s.LevelBonus, e.Elite);
  }
}

void BlastBullets(Game& g) {
  for (int i = 0; i < kBullets; ++i) {
    te& b = g.s.EnemyBulletTable[i];
    if (b.Age < 1) continue;
    AwardScore(g, b.X, b.Y, 1);
    b.Age = 0;
    SpawnEffect(g, b.X, b.Y, 7);
    SpawnSpirit(g, b.X, b.Y, g.s.LevelBonus, 0);
  }
}

void LevelUp(Game& g) {
  GameState& s = g.s;
  tmy& p = g.P();
  AddClamped(s.LevelBonus, 1);
  RefillLevelBonusTimer(g);
  const LevelTier* tier = TierOf(s.LevelBonus);
  if (tier) PlaySound(g, tier->channel, tier->sound);
  p.Exp = 0;
  AddClamped(p.Level, 1);
  AddClamped(p.Energy, 1);  // capped by the next frame's HUD
  BlastEnemies(g, tier);
  BlastBullets(g);
}

}  // namespace

int64_t AwardRate(const Game& g) {
  const tmy& p = g.s.Player;
  if (p.ForceType == 5) return (220 - int64_t{p.ShipY}) / 10;  // higher on screen scores more
  return int64_t{p.ScoreRate} + (p.ForceType == 4 ? 5 : 0);
}

int64_t LevelThreshold(const Game& g) {
  const tmy& p = g.s.Player;
  return int64_t{p.Level} * p.LevelUpStep + g.s.LevelBase;
}

int32_t LevelBonusTimerValue(const Game& g) { return g.s.Player.Device == 2 ? 180 : 150; }

void RefillLevelBonusTimer(Game& g) {
  g.s.LevelBonusTimer = LevelBonusTimerValue(g);
  g[C::lv_bonus_l2].maxValue = 150;
  g.P().BestLevelBonus = std::max(g.P().BestLevelBonus, g.s.LevelBonus);
}

void AwardScore(Game& g, int32_t x, int32_t y, int32_t base) {
  GameState& s = g.s;
  tmy& p = g.P();
  // base * Combo * rate passes 32 bits with the combos the records reach: 64 bits, held.
  const int64_t product = MulClamped(MulClamped(base, s.Combo), AwardRate(g));
  int64_t points = MulClamped(AddClamped64(product, p.StageIndex) / 100, s.LevelBonus);
  if (points < 1) points = 1;

  ShortText text;
  text << points << "p.";
  const int32_t dy = Random(g, 20);
  const int32_t dx = Random(g, 20);
  SpawnEffect(g, x + 10 + dx, y - 10 - dy, 5, text.view());

  if (points > int64_t{kScoreLimit} - p.Score) {
    p.Score = 0;  // past the limit the score restarts
  } else {
    p.Score = static_cast<int32_t>(p.Score + points);
  }
  s.StageMaxCombo = std::max(s.StageMaxCombo, s.Combo);
  if (!s.ExtraStageMode && p.Score > p.HiScore) p.HiScore = p.Score;
  if (s.ExtraStageMode && p.Score > p.ExHiScore) p.ExHiScore = p.Score;
  p.BestCombo = std::max(p.BestCombo, s.Combo);
}

void CountHit(Game& g) {
  AddClamped(g.P().Exp, 1);
  if (g.P().Exp <= LevelThreshold(g)) return;
  LevelUp(g);
}
