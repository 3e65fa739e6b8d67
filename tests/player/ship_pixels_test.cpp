// The ship on the play field: which sprite is painted where by the invincibility timer and
// the frame, the OR combination, the trail and the clones; and the ship picture's loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/ship.h"
#include "player_fixture.h"

namespace {

// Small sprites whose colours are single bits, so an OR of several still tells them apart.
void MarkSprites(Game& g) {
  const std::pair<int, Color> marks[] = {{51, 0x01}, {42, 0x02}, {43, 0x04}, {44, 0x08}, {45, 0x10}};
  for (const auto& [slot, colour] : marks) {
    Canvas& c = g.s.SpriteBitmaps[static_cast<size_t>(slot)].canvas;
    c.SetSize(2, 2);
    c.Fill(colour);
  }
}

// The colour painted for a sprite centred at (x, y): its top-left lands at (x - 15, y - 15).
Color At(const Game& g, int32_t x, int32_t y) { return g.cg.Pixel(x - 15, y - 15); }

struct ShipCase {
  int32_t timer, frame;
  uint8_t wide;
  Color ship;   // at the ship
  Color clone;  // at both clones
};

const std::vector<ShipCase> kShipCases = {
    {1, 3, 0, 0x01, 0},      // steady while it can be hit
    {5, 3, 0, 0, 0},         // blinking after a hit: odd frames empty
    {5, 4, 0, 0x01, 0},
    {0, 4, 0, 0x01, 0},      // the wreck is drawn on even frames
    {0, 5, 0, 0, 0},
    {16, 5, 0, 0x08, 0},     // star: colour cycle by T mod 3, every frame
    {17, 5, 0, 0x10, 0},
    {18, 5, 0, 0x01, 0},
    {1, 3, 1, 0x01, 0x04},   // clones: 43 on odd frames, 42 on even
    {1, 4, 1, 0x01, 0x02},
};

class ShipSprite : public testing::TestWithParam<ShipCase> {};

TEST_P(ShipSprite, PaintedBySpellAndFrame) {
  const ShipCase& c = GetParam();
  PlayerGame t;
  MarkSprites(t.g);
  t.P().ShipInvincibleTimer = c.timer;
  t.P().ShipHp = 0;  // no trail here
  t.s().FrameCounter = c.frame;
  t.s().WidePickup = c.wide;
  DrawShip(t.g);
  EXPECT_EQ(At(t.g, 150, 300), c.ship);
  EXPECT_EQ(At(t.g, 120, 300), c.clone);
  EXPECT_EQ(At(t.g, 180, 300), c.clone);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShipSprite, testing::ValuesIn(kShipCases));

TEST(ShipSprite, PaintsByOrOverTheField) {
  PlayerGame t;
  MarkSprites(t.g);
  t.g.cg.SetPixel(135, 285, 0x100);
  DrawShip(t.g);
  EXPECT_EQ(t.g.cg.Pixel(135, 285), 0x101u);
}

TEST(ShipSprite, TrailShowsTheOldPointsThenMovesOn) {
  PlayerGame t;
  MarkSprites(t.g);
  tmy& p = t.P();
  p.ShipInvincibleTimer = 18;
  t.s().FrameCounter = 2;
  p.TrailX1 = 50, p.TrailY1 = 50, p.TrailX2 = 80, p.TrailY2 = 50, p.TrailX3 = 110, p.TrailY3 = 50;
  DrawShip(t.g);
  EXPECT_EQ(At(t.g, 50, 50), 0x01u);
  EXPECT_EQ(At(t.g, 80, 50), 0x02u);
  EXPECT_EQ(At(t.g, 110, 50), 0x04u);
  EXPECT_EQ(p.TrailX1, 150);
  EXPECT_EQ(p.TrailX3, 80);
}

TEST(LoadShipSprite, PictureBySpeedWithAutomaticTransparency) {
  PlayerGame slow, fast;
  slow.P().Speed = 9;
  fast.P().Speed = 10;
  LoadShipSprite(slow.g);
  LoadShipSprite(fast.g);
  const Bitmap& a = slow.s().SpriteBitmaps[kShipSprite];
  const Bitmap& b = fast.s().SpriteBitmaps[kShipSprite];
  ASSERT_TRUE(a.Loaded());
  ASSERT_TRUE(b.Loaded());
  EXPECT_EQ(a.canvas.Width(), 30);
  EXPECT_TRUE(a.transparent);
  EXPECT_EQ(a.mode, TransparentMode::Automatic);
  bool differ = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) differ |= a.canvas.Pixel(x, y) != b.canvas.Pixel(x, y);
  EXPECT_TRUE(differ);
}

TEST(LoadShipSprite, MissingPictureKeepsTheOldOne) {
  PlayerGame t;
  t.g.dataDir = "/nonexistent/";
  Canvas& c = t.s().SpriteBitmaps[kShipSprite].canvas;
  c.SetSize(3, 3);
  c.Fill(0x42);
  LoadShipSprite(t.g);
  EXPECT_EQ(c.Width(), 3);
  EXPECT_EQ(c.Pixel(1, 1), 0x42u);
}

}  // namespace
