/*
 * Checks how a frame's drawing surfaces are cleared, drawn on and joined, by reading single pixels
 * after a frame or one update. Text goes to bak and spirits to bak2, and RunFrame brings both onto
 * cg, where the background rectangles are drawn directly.
 */
#include <gtest/gtest.h>

#include "game/frame.h"
#include "support/play_game.h"
#include "scoring/pickups.h"

namespace {

// The right and bottom bounds are left out, and any colour but black counts as lit.
bool AnyLit(const Canvas& c, int x1, int y1, int x2, int y2) {
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (c.Pixel(x, y) != 0) return true;
    }
  }
  return false;
}

// Call it before RunFrame: a flashing rectangle could light the very pixels a test expects to be
// black.
void ParkBackground(GameState& s) {
  for (int i = 0; i < kBgRects; ++i) s.BgState[i] = 0;
}

}  // namespace

TEST(Layers, EveryFrameStartsFromBlackEvenAfterAClearBrush) {
  PlayGame t;
  ParkBackground(t.s());
  RunFrame(t.g);
  ASSERT_EQ(t.g.bak.brush.style, BrushStyle::Clear);  // left so by the text style
  // A fill with the Clear brush paints nothing, so these marks would survive the second frame if
  // its clearing relied on the brush left behind.
  t.g.bak.SetPixel(200, 300, 0xFFFFFF);
  t.g.bak2.SetPixel(201, 300, 0xFFFFFF);
  t.g.cg.SetPixel(202, 300, 0xFFFFFF);
  RunFrame(t.g);
  EXPECT_EQ(t.g.bak.Pixel(200, 300), 0u);
  EXPECT_EQ(t.g.bak2.Pixel(201, 300), 0u);
  EXPECT_EQ(t.g.cg.Pixel(202, 300), 0u);
}

TEST(Layers, TextLayerAndSmallObjectsLayerReachThePlayField) {
  PlayGame t;
  ParkBackground(t.s());
  t.P().ShipInvincibleTimer = 0;
  t.P().StageDistance = 1011;  // the first tally line, on bak
  SpawnSpirit(t.g, 250, 300, 1, 0);  // a spirit on bak2
  RunFrame(t.g);
  EXPECT_TRUE(AnyLit(t.g.bak, 10, 30, 200, 50));
  EXPECT_TRUE(AnyLit(t.g.cg, 10, 30, 200, 50));
  // The spirit's red outline square at its place before the fall.
  EXPECT_EQ(t.g.bak2.Pixel(245, 295), 0x0000FFu);
  EXPECT_EQ(t.g.cg.Pixel(245, 295), 0x0000FFu);
  EXPECT_FALSE(AnyLit(t.g.cg, 0, 200, 200, 400));
}

TEST(Layers, BackgroundRectangleDrawnInItsRed) {
  PlayGame t;
  ParkBackground(t.s());
  t.s().BgState[3] = 1;
  t.s().BgY[3] = 100;
  t.s().BgSize[3] = 40;
  t.s().BgX[3] = 150;
  // The box is one size wide and two high, centred on (150, 140), and its right and bottom edges
  // stay undrawn.
  UpdateBackgroundRects(t.g);  // y 140: box (130, 100) - (170, 180)
  EXPECT_EQ(t.g.cg.Pixel(150, 140), 0x0000A1u);
  EXPECT_EQ(t.g.cg.Pixel(130, 100), 0x0000A1u);
  EXPECT_EQ(t.g.cg.Pixel(170, 140), 0u);
  EXPECT_EQ(t.g.cg.Pixel(150, 180), 0u);
}

TEST(Layers, BigSpiritHasTheWiderSquare) {
  PlayGame t;
  t.P().ShipInvincibleTimer = 0;
  // The last argument 1 makes it big: its outline starts 10 left of and above the centre, where
  // the small one starts 5 away.
  SpawnSpirit(t.g, 100, 100, 1, 1);
  UpdateSpirits(t.g);
  EXPECT_EQ(t.g.bak2.Pixel(90, 90), 0x0000FFu);
  EXPECT_EQ(t.g.bak2.Pixel(95, 90), 0x0000FFu);
}
