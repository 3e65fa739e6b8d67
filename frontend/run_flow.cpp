// The flow of a run: the cat set-up, the run reset, the sprites, the zoom between stages, the
// game clear and the way back to the title.
#include "frontend/run_flow.h"

#include <string>

#include "core/numbers.h"
#include "effects/effects.h"
#include "frontend/sound.h"
#include "platform/image_io.h"
#include "player/ship.h"
#include "scoring/pickups.h"

namespace {

constexpr int kZoomSteps = 61;
constexpr int kZoomStepMs = 10;  // so a player sees the zoom on a fast machine
constexpr int kLastNormalStage = 6;

// The stage-0 music of each force type.
std::string_view ForceTypeMusic(int32_t forceType) {
  switch (forceType) {
    case 4: return "victory.mid";
    case 3: return "help.mid";
    case 2: return "2.mid";
    default: return "redstar.mid";
  }
}

// Loads a sprite; a file that cannot be read leaves the slot's picture as it was.
void LoadSprite(Game& g, int slot, const std::string& file) {
  Canvas picture;
  if (!LoadBmp(g.dataDir + "cg/" + file, picture)) return;
  Bitmap& b = g.s.SpriteBitmaps[slot];
  b.canvas = std::move(picture);
  b.transparent = true;
  b.mode = TransparentMode::Fixed;
  b.transparentColor = 0x000000;
}

void FreeRunTables(Game& g) {
  for (int i = 0; i < kSpirits; ++i) g.s.SpiritTable[i].Age = 0;
  for (int i = 0; i < kEnemies; ++i) g.s.EnemyTable[i].Age = 0;
  for (int i = 0; i < kBullets; ++i) g.s.EnemyBulletTable[i].Age = 0;
}

void ZoomField(Game& g) {
  Canvas before;
  for (int i = 0; i < kZoomSteps; ++i) {
    before = g.cg;  // the copy reads the field as it was before this step
    g.cg.StretchCopy({0, 0, 300, 400}, before, {10, 10, 290, 390});
    if (g.io) {
      g.io->Repaint();
      g.io->Delay(kZoomStepMs);
    }
  }
}

void GameClearMessage(Game& g) {
  if (g.io) g.io->ShowMessage("GAME CLEAR!!");
}

}  // namespace

void SelectCat(Game& g, int cat) {
  if (cat != 0) return;
  tmy& p = g.P();
  g.s.StageMusic = ForceTypeMusic(p.ForceType);
  PlayMusic(g, g.s.StageMusic);
  p.PilotName = "ヴォルマン";
  p.ShipHp = 3;
  p.Energy = 2;
  p.BlueBombs = p.BombStock + (p.ForceType == 5 ? 2 : 0);
  p.Barrier = 0;
  StartRun(g);
}

void StartRun(Game& g) {
  tmy& p = g.P();
  GameState& s = g.s;
  g[C::start_box].visible = false;
  g[C::start_box2].visible = false;
  g[C::combo_l].maxValue = ComboGraceValue(g);
  p.ShipInvincibleTimer = 1;
  p.ShipX = 150;
  p.ShipY = 300;
  p.ShotLevel = p.StageDistance = p.StageIndex = p.Exp = p.Level = p.Score = p.ShotsFired = 0;
  s.StageMaxCombo = s.Combo = 0;
  p.Misses = 0;
  s.LevelBonus = 0;
  s.LevelBase = p.ForceType == 3 ? 1 : 10;
  s.BarrierHitCount = 0;  // shots swallowed by the boss rings, and their counter-attack
  s.BarrierBurstTimer = 0;
  FreeRunTables(g);
  SpawnEffect(g, p.ShipX, p.ShipY, 12);
  s.GameOver = 0;
  s.CapsuleEnergy.live = s.CapsuleEnergy3.live = s.CapsuleShotUp.live = s.CapsuleHp.live = false;
  LoadShipSprite(g);
  LoadSprites(g);
  s.KeyLeft = s.KeyRight = s.KeyUp = s.KeyDown = 0;
  s.WidePickup = p.ForceType == 2 ? 1 : 0;
  s.StarFlag = 0;
  s.AllCleared = 0;
  AddClamped(p.PlayCount, 1);
  PlaySound(g, 1, "start.wav");
  if (s.ExtraStageMode == 1) {
    PlayMusic(g, "vice.mid");
    s.StageMusic = "vice.mid";
    p.Level = 50;
    p.ShipHp = 10;
    p.Energy = 10;
  }
  p.StageIndex = 0;
  p.StageDistance = 0;
}

void LoadSprites(Game& g) {
  for (int k = 0; k <= 46; ++k) LoadSprite(g, k, std::string("e").append(std::to_string(k)).append(".bmp"));
  if (g.s.ExtraStageMode == 1) LoadSprite(g, 0, "ea.bmp");
}

void EndStage(Game& g) {
  ZoomField(g);
  tmy& p = g.P();
  GameState& s = g.s;
  if (s.ExtraStageMode == 1) {
    GameClearMessage(g);
    s.GameOver = 1;
    p.ShipHp = 0;
    p.ShipInvincibleTimer = 0;
    return;
  }
  if (p.StageIndex < kLastNormalStage) {
    ++p.StageIndex;
    p.StageDistance = 0;
    p.Misses = 0;
    p.ShotsFired = 0;
    s.LevelBonus = 0;
    s.StageMaxCombo = 0;
    SpawnEffect(g, p.ShipX, p.ShipY, 12);
    PlaySound(g, 1, "start.wav");
    ChooseStageMusic(g);
    return;
  }
  GameClearMessage(g);
  ++p.StageIndex;  // stage 7: the ending roll
  p.StageDistance = 0;
  s.GameOver = 1;
  s.AllCleared = 1;
  p.ShipHp = 0;
  p.ShipInvincibleTimer = 0;
  PlayMusic(g, "end.mid");
}

void ReturnToTitle(Game& g) {
  g.s.SubFireState = 0;
  PlayMusic(g, "not");
  g[C::start_box].visible = true;
  if (g.log) g.log->RunEnded();
}

void Button2Click(Game& g) {
  if (g.log) g.log->RunStarting(false);
  g.s.ExtraStageMode = 0;
  SelectCat(g, 0);
}

void extra_bClick(Game& g) {
  if (g.log) g.log->RunStarting(true);
  g.s.ExtraStageMode = 1;
  SelectCat(g, 0);
}
