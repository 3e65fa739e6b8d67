// The end of a stage's boss fight: the time limit with its time-out sweep, and the tally lines
// with their bonuses and the shot penalty while the distance runs from 1010 to 1080.
#include "stages/tally.h"

#include "core/numbers.h"
#include "effects/effects.h"

namespace {

ShortText& Add(TallyLines& out, int32_t y) {
  TallyLine& l = out.line[out.count++];
  l.y = y;
  return l.text;
}

// The normal stages pay in HP, energy and blue bombs.
void NormalLines(const GameState& s, TallyLines& out) {
  const tmy& p = s.Player;
  const int32_t d = p.StageDistance;
  Add(out, 30) << "<<CLEAR BONUS>> HP+1 エナジー+1";
  if (d >= 1020) Add(out, 50) << "最大コンボ数：" << s.StageMaxCombo << "Combo";
  if (d >= 1030 && s.StageMaxCombo >= 500) Add(out, 70) << "<<COMBO BONUS>> HP+1 エナジー+1";
  if (d >= 1040) Add(out, 90) << "出弾総数：" << p.ShotsFired << "発";
  if (d >= 1050) Add(out, 110) << "　　減点：－" << int64_t{p.ShotsFired} * 100 << "点";
  if (d >= 1060 && p.Misses == 0) Add(out, 130) << "<<NoMiss BONUS>> ブルーボム+1";
}

// The extra stage pays in score.
void ExtraLines(const GameState& s, TallyLines& out) {
  const tmy& p = s.Player;
  const int32_t d = p.StageDistance;
  Add(out, 30) << "<<REST HP BONUS>> +" << int64_t{p.ShipHp} * 200000;
  if (d >= 1020) Add(out, 50) << "最大コンボ数：" << s.StageMaxCombo << "Combo";
  if (d >= 1030 && s.StageMaxCombo >= 500) {
    Add(out, 70) << "<<COMBO BONUS>> +" << int64_t{s.StageMaxCombo} * 1000;
  }
  if (d >= 1040) Add(out, 90) << "出弾総数：" << p.ShotsFired << "発";
  if (d >= 1050) Add(out, 110) << "　　減点：－" << int64_t{p.ShotsFired} * 1000 << "点";
  if (d >= 1060 && p.Misses == 0) Add(out, 130) << "<<NoMiss BONUS>> +1000000";
}

void ShipBonus(tmy& p) {
  AddClamped(p.Energy, 1);
  AddClamped(p.ShipHp, 1);  // capped by the next frame's HUD
}

// Each bonus and the penalty once, at its own distance. The score changes directly: no
// records, no limit.
void NormalBonus(GameState& s) {
  tmy& p = s.Player;
  switch (p.StageDistance) {
    case 1015:
      ShipBonus(p);
      break;
    case 1030:
      if (s.StageMaxCombo >= 500) ShipBonus(p);
      break;
    case 1050:
      AddClamped(p.Score, -int64_t{p.ShotsFired} * 100);
      break;
    case 1060:
      if (p.Misses == 0) AddClamped(p.BlueBombs, 1);
      break;
  }
}

void ExtraBonus(GameState& s) {
  tmy& p = s.Player;
  switch (p.StageDistance) {
    case 1015:
      AddClamped(p.Score, int64_t{p.ShipHp} * 200000);
      break;
    case 1030:
      if (s.StageMaxCombo >= 500) AddClamped(p.Score, int64_t{s.StageMaxCombo} * 1000);
      break;
    case 1050:
      AddClamped(p.Score, -int64_t{p.ShotsFired} * 1000);
      break;
    case 1060:
      if (p.Misses == 0) AddClamped(p.Score, 1000000);
      break;
  }
}

// Time out: the boss leaves with every enemy and bullet, unscored, and the tally begins.
void TimeOut(Game& g) {
  GameState& s = g.s;
  s.BossTime = 0;
  for (int i = 0; i < kBullets; ++i) {
    te& b = s.EnemyBulletTable[i];
    if (b.Age == 0) continue;
    b.Age = 0;
    SpawnEffect(g, b.X, b.Y, 2);
  }
  for (int i = 0; i < kEnemies; ++i) s.EnemyTable[i].Age = 0;
  SpawnEffect(g, 150, 150, 14);
  PlayMusic(g, "not");
  g.P().StageDistance = 1010;
}

}  // namespace

void CollectTallyLines(const Game& g, TallyLines& out) {
  out.count = 0;
  if (g.s.Player.StageDistance < 1010) return;
  if (g.s.ExtraStageMode) {
    ExtraLines(g.s, out);
  } else {
    NormalLines(g.s, out);
  }
}

void RunTally(Game& g) {
  if (g.P().StageDistance < 1010) return;
  TallyLines lines;
  CollectTallyLines(g, lines);
  if (g.s.ExtraStageMode) {
    ExtraBonus(g.s);
  } else {
    NormalBonus(g.s);
  }
  for (int i = 0; i < lines.count; ++i)
    g.bak.TextOut(10, lines.line[i].y, lines.line[i].text.view());
}

void RunBossTime(Game& g) {
  if (g.P().StageDistance != 1000) return;
  g.bak.font.size = 10;
  g.bak.font.style = fsNone;
  AddClamped(g.s.BossTime, -1);
  g.bak.TextOut(10, 10, (ShortText() << "TIME > " << g.s.BossTime).view());
  if (g.s.BossTime <= 0) TimeOut(g);
}
