// The effect ring: spawn overwrites in ring order, every kind's life, the drawing state each
// kind leaves on its surface, the lightning's moving point and the zoom's repaints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effects.h"
#include "player/bombs.h"
#include "player_fixture.h"

namespace {

constexpr int kNever = -1;

// Runs frames until the effect at `slot` is freed; returns the last t it was drawn with.
int LastFrameDrawn(PlayerGame& t, int slot, int limit = 1000) {
  int last = 0;
  for (int f = 0; f < limit; ++f) {
    const int age = t.s().EffectAge[static_cast<size_t>(slot)];
    if (age == 0) return last;
    last = age + 1;
    UpdateEffects(t.g);
  }
  return kNever;
}

struct LifeCase {
  int kind;
  int lastDrawn;  // the t of its last frame, or kNever
  int32_t level = 0, barrier = 0;
};

const std::vector<LifeCase> kLives = {
    {2, 31},  {3, 41},  {4, 451}, {5, 31},  {7, kNever}, {8, 31},  {8, 61, 40, 0},
    {8, 66, 40, 5}, {8, 36, 0, 5}, {9, 15},  {10, 26}, {11, 16}, {12, 16}, {13, 16}, {14, 41},
    {15, 31}, {16, 31}, {17, 21}, {18, 21}, {19, 16}, {20, 16}, {27, kNever}, {28, 31},
    {29, 41}, {33, 16}, {34, 61}, {35, 15}, {0, kNever}, {1, kNever}, {6, kNever},
    {21, kNever}, {36, kNever}, {-3, kNever},
};

class EffectLife : public testing::TestWithParam<LifeCase> {};

TEST_P(EffectLife, LastFrameDrawn) {
  const LifeCase& c = GetParam();
  PlayerGame t;
  t.P().Level = c.level;
  t.P().Barrier = c.barrier;
  t.P().ShipY = 390;  // clear of a boss ring at the top
  SpawnEffect(t.g, 150, 40, c.kind, "100p.");
  EXPECT_EQ(LastFrameDrawn(t, 1), c.lastDrawn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectLife, testing::ValuesIn(kLives), [](const auto& info) {
  const LifeCase& c = info.param;
  return "Kind" + std::to_string(c.kind < 0 ? 100 - c.kind : c.kind) + "Level" +
         std::to_string(c.level) + "Barrier" + std::to_string(c.barrier);
});

TEST(SpawnEffect, RingOverwritesTheOldestSlotWithoutLookingForAFreeOne) {
  PlayerGame t;
  GameState& s = t.s();
  s.EffectAuxX[1] = 77;
  for (int i = 0; i < 501; ++i) SpawnEffect(t.g, i, -i, i == 500 ? 5 : 2, i == 500 ? "9p." : "");
  EXPECT_EQ(s.EffectNext, 1);
  EXPECT_EQ(s.EffectX[1], 500);
  EXPECT_EQ(s.EffectY[1], -500);
  EXPECT_EQ(s.EffectKind[1], 5);
  EXPECT_EQ(s.EffectText[1], "9p.");
  EXPECT_EQ(s.EffectAge[1], 1);
  EXPECT_EQ(s.EffectAuxX[1], 77);  // the moving point is not reset by a spawn
  EXPECT_EQ(s.EffectX[0], 499);
  EXPECT_EQ(s.EffectText[0], "");
}

TEST(UpdateEffects, ScoreTextSizeGrowsWithItsBytes) {
  struct Case {
    std::string text;
    int size;
  };
  for (const Case& c : {Case{"100p.", 14}, Case{std::string(37, '9'), 78},
                        Case{std::string(38, '9'), 80}, Case{std::string(200, '9'), 80}}) {
    PlayerGame t;
    SpawnEffect(t.g, 10, 10, 5, c.text);
    UpdateEffects(t.g);
    EXPECT_EQ(t.g.bak.font.size, c.size) << c.text.size();
    EXPECT_EQ(t.g.bak.font.style, fsBold);
  }
}

TEST(UpdateEffects, TextColoursPulseByAgeAndTheBrushComesBackSolid) {
  PlayerGame t;
  SpawnEffect(t.g, 10, 100, 4, "LV BONUS+10");
  std::vector<Color> colours;
  for (int f = 0; f < 10; ++f) {
    UpdateEffects(t.g);
    colours.push_back(t.g.bak.font.color);
    EXPECT_EQ(t.g.bak.brush.style, BrushStyle::Solid);
  }
  // t = 2 .. 11
  EXPECT_EQ(colours, (std::vector<Color>{0xBBAB91, 0xA6926F, 0x8F7B58, 0x716146, 0x8F7B58,
                                         0xA6926F, 0xBBAB91, 0xD0C5B3, 0xF0ECE6, 0xD0C5B3}));
  EXPECT_EQ(t.g.bak.font.size, 10);
}

TEST(UpdateEffects, ShockRingsKeepTheSurfacePenForTheirFirstTwoFrames) {
  for (int kind : {14, 29}) {
    PlayerGame t;
    t.g.bak.pen.color = 0x123456;
    SpawnEffect(t.g, 150, 200, kind);
    UpdateEffects(t.g);
    EXPECT_EQ(t.g.bak.pen.color, 0x123456u);
    UpdateEffects(t.g);
    EXPECT_EQ(t.g.bak.pen.color, 0x123456u);
    UpdateEffects(t.g);  // t = 4
    EXPECT_EQ(t.g.bak.pen.color, 0xFFFFFFu);
    EXPECT_EQ(t.g.bak.pen.width, 1);
  }
}

TEST(UpdateEffects, LaterKindsInheritWhatEarlierOnesLeft) {
  PlayerGame t;
  t.g.bak.pen.width = 9;
  SpawnEffect(t.g, 150, 200, 3);  // hit spark: pen width unchanged
  UpdateEffects(t.g);
  EXPECT_EQ(t.g.bak.pen.width, 9);
  EXPECT_EQ(t.g.bak.brush.color, 0xFF95FFu);
  SpawnEffect(t.g, 150, 200, 2);  // the explosion leaves width 1 for the spark after it
  UpdateEffects(t.g);
  EXPECT_EQ(t.g.bak.pen.width, 1);
}

TEST(UpdateEffects, LightningFollowsTheShipUntilItsSixthFrame) {
  PlayerGame t;
  SpawnEffect(t.g, 100, 100, 7);
  UpdateEffects(t.g);  // t = 2: ten steps of 5 .. 9 from the ship toward (100, 100)
  GameState& s = t.s();
  EXPECT_GE(s.EffectAuxX[1], 150 - 90);
  EXPECT_LE(s.EffectAuxX[1], 150 - 50);
  EXPECT_GE(s.EffectAuxY[1], 300 - 90);
  EXPECT_LE(s.EffectAuxY[1], 300 - 50);
  EXPECT_GE(t.g.bak.pen.width, 1);
  EXPECT_LE(t.g.bak.pen.width, 4);
  EXPECT_EQ(t.g.bak.pen.color, 0xFF00FFu);
  EXPECT_EQ(t.g.bak.brush.color, 0xFF00FFu);
  t.P().ShipX = 20;
  UpdateEffects(t.g);  // t = 3: starts from the ship's new place, odd colour
  EXPECT_LE(s.EffectAuxX[1], 20 + 90);
  EXPECT_EQ(t.g.bak.pen.color, 0x752275u);
  for (int f = 0; f < 3; ++f) UpdateEffects(t.g);  // t = 6, last drawn
  const int32_t lastX = s.EffectAuxX[1];
  t.P().ShipX = 280;
  UpdateEffects(t.g);
  EXPECT_EQ(s.EffectAuxX[1], lastX);

  PlayerGame blue;
  SpawnEffect(blue.g, 100, 100, 27);
  UpdateEffects(blue.g);
  EXPECT_EQ(blue.g.bak.pen.color, 0x800000u);
}

TEST(UpdateEffects, ZoomRepaintsOncePerFrame) {
  PlayerGame t;
  SpawnEffect(t.g, 150, 300, 12);
  for (int f = 0; f < 20; ++f) UpdateEffects(t.g);
  EXPECT_EQ(t.io.repaints, 15);
}

}  // namespace
