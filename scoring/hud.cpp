// The HUD update that precedes every frame: the frame and distance counters, the caps of the
// run's counters, the status labels and gauges, the combo and LV BONUS timers.
#include <algorithm>

#include "scoring/hud.h"

#include "core/numbers.h"
#include "core/text.h"
#include "scoring/score.h"

namespace {

// Advances the run's counters, pulls the player's values back inside their limits and writes the
// results into captions and gauges. RefreshHud drives it and the order matters: counting first,
// limits next, then labels that read what both left behind. Other code adds HP and energy without
// checking the limits, so an excess lasts until the next call here. The combo and LV BONUS timers
// run down before their own labels are built.
constexpr std::string_view kBreak = "\r";

// A distance of 999 becomes 1000; from then on a call raises it to 1001 and the test below puts it
// back. From 1010 it is past that test and counts on to 1011.
void CountFrame(GameState& s, tmy& p) {
  if (++s.FrameCounter > 999) s.FrameCounter = 0;
  AddClamped(p.StageDistance, 1);
  // The distance waits at 1000 through the boss fight; the fight's end sets 1010.
  if (p.StageDistance >= 1000 && p.StageDistance <= 1009) p.StageDistance = 1000;
}

void ApplyCaps(Game& g) {
  tmy& p = g.P();
  p.BestStage = std::max(p.BestStage, p.StageIndex);
  p.Barrier = std::min(p.Barrier, p.MaxBarrier);
  // At least 1, so that LevelThreshold keeps growing with the level.
  p.LevelUpStep = std::max(p.LevelUpStep, 1);
  p.ShipHp = ClampToInt32(std::min<int64_t>(p.ShipHp, HpCap(g)));
  p.Energy = ClampToInt32(std::min<int64_t>(p.Energy, EnergyCap(g)));
  // With MaxHp 8 and force type 8 the cap is 11, so the label can read 9 / 11.
  p.ShipHp = std::min(p.ShipHp, 9);  // the absolute ceiling, whatever the cap shows
}

void StateText(Game& g, std::string& t) {
  const tmy& p = g.P();
  t.clear();
  t += "名前";
  t += p.PilotName;
  t += kBreak;
  t += kBreak;
  t += "HP:";
  AppendInt(t, p.ShipHp);
  t += " / ";
  AppendInt(t, HpCap(g));
  t += kBreak;
  t += kBreak;
  t += "エナジー:";
  AppendRepeat(t, "★", p.Energy);
  t += kBreak;
  t += "ブルーボム:";
  AppendRepeat(t, "Φ", p.BlueBombs);
  t += kBreak;
  t += kBreak;
  t += "弾:";
  AppendInt(t, p.ShotsFired);
  t += kBreak;
  t += kBreak;
  if (g.s.ExtraStageMode) {
    t += "STAGE:EXTRA";
  } else {
    t += "STAGE:";
    AppendInt(t, int64_t{p.StageIndex} + 1);
  }
  t += kBreak;
  t += "距離:";
  AppendInt(t, p.StageDistance);
  t += "Km  倍率:x";
  AppendInt(t, DisplayedRate(g));
  t += kBreak;
  t += kBreak;
  t += "スコア:";
  AppendInt(t, p.Score);
  t += "pt.";
  t += kBreak;
  if (g.s.ExtraStageMode) {
    t += "(ExHi-score:";
    AppendInt(t, p.ExHiScore);
  } else {
    t += "(Hi-score:";
    AppendInt(t, p.HiScore);
  }
  t += "pt.)";
}

// A gauge timer runs down; at 0 or less it rests at 0 and its counter falls back to 1.
void RunDown(int32_t& timer, int32_t step, int32_t& counter) {
  // Subtracted in 64 bits so that it cannot wrap. A timer of 3 with step 2 goes to 1, then to -1,
  // which becomes 0 and resets the counter. The counter rests at 1 because AwardScore multiplies
  // by it.
  timer = ClampToInt32(int64_t{timer} - step);
  if (timer <= 0) {
    timer = 0;
    counter = 1;
  }
}

void ComboHud(Game& g) {
  GameState& s = g.s;
  RunDown(s.ComboTimer, 2, s.Combo);
  std::string& t = g[C::combo_l2].caption;
  t.clear();
  t += "コンボ:";
  AppendInt(t, s.Combo);
  t += kBreak;
  t += "(最大コンボ:";
  AppendInt(t, s.StageMaxCombo);
  t += ")";
  g[C::combo_l].progress = s.ComboTimer;
}

void LevelBonusHud(Game& g) {
  GameState& s = g.s;
  RunDown(s.LevelBonusTimer, 1, s.LevelBonus);
  std::string& t = g[C::lv_bonus_l].caption;
  t.clear();
  t += "LV BONUS: x";
  AppendInt(t, s.LevelBonus);
  g[C::lv_bonus_l2].progress = s.LevelBonusTimer;
}

// Level 3 with LevelUpStep 10 and LevelBase 20 gives a threshold of 50. The label can stand at
// 50/50, since CountHit levels up once Exp exceeds the threshold, here at 51.
void LevelHud(Game& g) {
  const tmy& p = g.P();
  const int64_t threshold = LevelThreshold(g);
  std::string& t = g[C::lv_l2].caption;
  t.clear();
  t += "LV:";
  AppendInt(t, p.Level);
  t += kBreak;
  t += "Exp.:";
  AppendInt(t, p.Exp);
  t += "/";
  AppendInt(t, threshold);
  g[C::lv_l].progress = p.Exp;
  g[C::lv_l].maxValue = ClampToInt32(threshold);
}

}  // namespace

int64_t HpCap(const Game& g) {
  const tmy& p = g.s.Player;
  int64_t cap = p.MaxHp;
  if (p.ForceType == 8) cap += 3;
  if (p.ForceType == 5) cap += 2;
  if (p.ForceType == 3) cap += 1;
  return cap;
}

int64_t EnergyCap(const Game& g) { return g.s.Player.ForceType == 3 ? 0 : g.s.Player.MaxEnergy; }

int64_t DisplayedRate(const Game& g) { return AwardRate(g) + (g.s.Player.CatType == 0 ? 1 : 0); }

void RefreshHud(Game& g) {
  CountFrame(g.s, g.P());
  ApplyCaps(g);
  StateText(g, g[C::state_l].caption);
  std::string& ark = g[C::state_l2].caption;
  ark.clear();
  ark += "スピリット > ";
  AppendInt(ark, g.P().Ark);
  ark += " Ark";
  ComboHud(g);
  LevelBonusHud(g);
  LevelHud(g);
}
