// The timer, the frame pacing, the HUD step and RunFrame: the blocks of a frame in their fixed
// order, the background rectangles and the auto-fire of held keys. The one place that calls
// every wing in order.
#include "game/frame.h"

#include "effects/effects.h"
#include "enemies/bullets.h"
#include "enemies/enemies.h"
#include "frontend/run_flow.h"
#include "frontend/title.h"
#include "platform/frame_clock.h"
#include "player/bombs.h"
#include "player/controls.h"
#include "player/damage.h"
#include "player/ship.h"
#include "scoring/pickups.h"
#include "stages/stages.h"
#include "stages/tally.h"

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;

void ClearSurface(Canvas& c) {
  c.brush.color = 0;
  c.brush.style = BrushStyle::Solid;  // the toolkit's brush turns solid when given a colour
  c.pen.color = c.brush.color;
  c.Rectangle(0, 0, 300, 400);
}

// Block 3: the style every text of bak starts the frame with.
void SetTextStyle(Game& g) {
  g.bak.brush.style = BrushStyle::Clear;
  g.bak.font.size = 12;
  g.bak.font.style = fsBold | fsItalic;
  g.bak.font.color = Random(g, 2) == 0 ? kWhite : kRed;
}

// Background rectangle colours by state 1..6: ever darker reds.
constexpr Color kBgColour[] = {0x0000A1, 0x000081, 0x000061, 0x000041, 0x000021, 0x000011};

}  // namespace

bool TitleShown(Game& g) { return g[C::start_box].visible; }

void Timer1Timer(Game& g) {
  if (TitleShown(g)) TitleTick(g);
  FramePacing(g);
  if (TitleShown(g)) MenuTexts(g);
}

void UpdateHud(Game& g) {
  if (TitleShown(g)) return;
  RefreshHud(g);
  RunFrame(g);
  if (g.log) g.log->Frame();
}

void FramePacing(Game& g) {
  if (!g.io || !FrameDue(g.s.NextFrameTime, g.io->NowMs())) return;
  if (!g.s.Paused) UpdateHud(g);
}

void UpdateBackgroundRects(Game& g) {
  GameState& s = g.s;
  for (int i = 0; i < kBgRects; ++i) {
    s.BgY[i] += s.BgSize[i];
    if (s.BgY[i] > 500) {
      s.BgState[i] = 1;
      s.BgY[i] = -100;
      s.BgSize[i] = 50 + Random(g, 50);
      s.BgX[i] = Random(g, 300);
    }
    const int32_t st = s.BgState[i];
    if (st >= 1 && st <= 6) {
      g.cg.brush.color = kBgColour[st - 1];
      g.cg.brush.style = BrushStyle::Solid;
    }
    if (st == 7) s.BgState[i] = 0;
    if (s.BgState[i] >= 1) {
      g.cg.pen.color = g.cg.brush.color;
      g.cg.Rectangle(s.BgX[i] - s.BgSize[i] / 2, s.BgY[i] - s.BgSize[i], s.BgX[i] + s.BgSize[i] / 2,
                     s.BgY[i] + s.BgSize[i]);
      ++s.BgState[i];
    }
  }
}

void AutoFire(Game& g) {
  GameState& s = g.s;
  tmy& p = g.P();
  const bool even = s.FrameCounter % 2 == 0;
  if (s.SubFireState == 2 && p.Energy <= 0 && even) {
    p.Energy = 0;
    FireSubShot(g);
  }
  if (s.SubFireState == 1 && p.Energy <= 0) {
    p.Energy = 0;
    s.SubFireState = 2;
  }
  if (s.MainFireState == 2 && even) FireMainShot(g);
  if (s.MainFireState == 1) s.MainFireState = 2;
}

// The blocks of a frame, numbered; later drawing covers earlier drawing.
void RunFrame(Game& g) {
  // clang-format off
  ClearSurface(g.cg);                               // 1
  ClearSurface(g.bak);
  ClearSurface(g.bak2);
  UpdateBackgroundRects(g);                         // 2
  SetTextStyle(g);                                  // 3
  RunTally(g);                                      // 4
  RunBossTime(g);                                   // 5
  if (g.P().ShipInvincibleTimer != 0) AutoFire(g);  // 6
  UpdateSpirits(g);                                 // 7
  MoveShip(g);                                      // 8
  UpdateInvincibility(g);                           // 9
  DrawShip(g);
  UpdateShots(g);                                   // 10
  RunStageScript(g);                                // 11
  UpdateCapsules(g);                                // 12
  UpdateEnemies(g);                                 // 13
  UpdateEffects(g);                                 // 14
  g.cg.SrcPaint(0, 0, 300, 400, g.bak, 0, 0);       // 15
  UpdateBullets(g);                                 // 16
  g.cg.SrcPaint(0, 0, 300, 400, g.bak2, 0, 0);      // 17
  if (g.P().StageDistance == 1080) EndStage(g);     // 18
  // clang-format on
}
