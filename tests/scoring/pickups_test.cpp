/*
 * Runs UpdateSpirits and UpdateCapsules on small hand-made states and checks falling, pickup,
 * gifts, effects, drawing and the use of the generator. A test builds a fresh PlayGame, places an
 * object by where it should be after the frame's fall, updates and reads the state back. Positions
 * are built around (150, 300), where the ship stands unless a test moves it. Where chance matters,
 * the generator is copied before the update and the expected draws are replayed on the copy in the
 * same order.
 */
#include "scoring/pickups.h"

#include <gtest/gtest.h>

#include "support/play_game.h"

namespace {

// One live spirit in slot 1 placed so that, after this frame's speed-up and fall, it sits at
// (x, y). The speed-up is the next draw of the generator.
te& SpiritEndingAt(PlayGame& t, int32_t x, int32_t y, int32_t age = 1, int32_t bonus = 0) {
  // The draw is made on a copy, so the real generator still has it to give to UpdateSpirits. This
  // holds only while slot 1 is the first live spirit and nothing else draws in between.
  Rng copy = t.s().rng;
  const int32_t ageAfter = age + copy.Next(2);
  te& sp = t.s().SpiritTable[1];
  sp.Age = age;
  sp.X = x;
  // The fall uses the speed after its growth, so the start is set back by that much. With age 1
  // and a draw of 1, ageAfter is 2 and a wanted y of 300 starts at 298.
  sp.Y = y - ageAfter;
  sp.Size = 3;
  sp.Bonus = bonus;
  return sp;
}

}  // namespace

// X 20 keeps the spirit out of the ship's reach. Growth in each of the 30 frames would add up to a
// fall of 2 + ... + 31 = 495, past the field's edge at 430, so another seed or a longer loop could
// take it off the field.
TEST(Spirits, FallByTheirSpeedWhichSometimesGrows) {
  PlayGame t;
  te& sp = t.s().SpiritTable[5];
  sp.Age = 1;
  sp.X = 20;
  sp.Y = 0;
  int32_t y = 0, age = 1;
  for (int f = 0; f < 30; ++f) {
    UpdateSpirits(t.g);
    EXPECT_GE(sp.Age, age);
    EXPECT_LE(sp.Age, age + 1);
    age = sp.Age;
    EXPECT_EQ(sp.Y, y + age);
    y = sp.Y;
  }
  EXPECT_GT(age, 1);
}

// The limits are inclusive: 31 pixels to either side, or 61 with WidePickup. Vertically the box is
// lopsided, 26 below the ship but 16 above it, as y grows downward.
TEST(Spirits, PickupBox) {
  struct Case {
    int32_t dx, dy;
    bool wide, taken;
  };
  const Case cases[] = {
      {31, 0, false, true}, {32, 0, false, false}, {-31, 0, false, true}, {-32, 0, false, false},
      {61, 0, true, true},  {62, 0, true, false},  {-61, 0, true, true},  {-62, 0, true, false},
      {0, 26, false, true}, {0, 27, false, false}, {0, -16, false, true}, {0, -17, false, false},
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.s().WidePickup = c.wide;
    te& sp = SpiritEndingAt(t, 150 + c.dx, 300 + c.dy);
    UpdateSpirits(t.g);
    EXPECT_EQ(sp.Age == 0, c.taken) << c.dx << "," << c.dy << (c.wide ? " wide" : "");
    EXPECT_EQ(t.P().Ark, c.taken ? 1 : 0);
  }
}

// A small spirit adds 1 to Combo and Ark, a big one 11: 7 becomes 18 and 20 becomes 31. The timer
// is set to ComboGrace, plus 50 for force 8 and another 50 for cat 0: 100 + 50 + 50 = 200.
TEST(Spirits, PickupRaisesComboAndArkAndRefillsTheComboTimer) {
  struct Case {
    int32_t bonus, force, cat;
    int32_t combo, ark, timer;
  };
  const Case cases[] = {
      {0, 0, 1, 8, 21, 100},   // small spirit
      {1, 0, 1, 18, 31, 100},  // big spirit: +10 more each
      {0, 8, 1, 8, 21, 150},   // force 8 lengthens the grace
      {0, 8, 0, 8, 21, 200},   // and so does cat 0
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.s().Combo = 7;
    t.P().Ark = 20;
    t.P().ComboGrace = 100;
    t.P().ForceType = c.force;
    t.P().CatType = c.cat;
    te& sp = SpiritEndingAt(t, 150, 300, 1, c.bonus);
    UpdateSpirits(t.g);
    EXPECT_EQ(sp.Age, 0);
    EXPECT_EQ(sp.Bonus, 0);
    EXPECT_EQ(t.s().Combo, c.combo);
    EXPECT_EQ(t.P().Ark, c.ark);
    EXPECT_EQ(t.s().ComboTimer, c.timer);
    EXPECT_EQ(ComboGraceValue(t.g), c.timer);
  }
}

TEST(Spirits, PickupShowsAnEffectWhereTheSpiritWas) {
  PlayGame t;
  SpiritEndingAt(t, 140, 305);
  UpdateSpirits(t.g);
  EXPECT_EQ(t.s().EffectKind[1], 33);
  EXPECT_EQ(t.s().EffectX[1], 140);
  EXPECT_EQ(t.s().EffectY[1], 305);
}

TEST(Spirits, NoPickupByADeadShipOrBelowTheField) {
  {
    PlayGame t;
    t.P().ShipInvincibleTimer = 0;
    te& sp = SpiritEndingAt(t, 150, 300);
    UpdateSpirits(t.g);
    EXPECT_NE(sp.Age, 0);  // falls on
    EXPECT_EQ(sp.Y, 300);
    EXPECT_EQ(t.s().Combo, 0);
  }
  {
    PlayGame t;
    t.P().ShipY = 420;  // a ship that could reach it
    // With age 4 it starts at 427 or 426, on the field, and crosses the edge during this frame. At
    // 431 it is 11 below the ship, within the reach of 26, so the edge has to win over the pickup.
    te& sp = SpiritEndingAt(t, 150, 431, 4);
    UpdateSpirits(t.g);
    EXPECT_EQ(sp.Age, 0);
    EXPECT_EQ(t.s().Combo, 0);  // gone, not taken
    EXPECT_EQ(t.P().Ark, 0);
  }
  {
    PlayGame t;
    t.P().ShipY = 420;
    SpiritEndingAt(t, 150, 430, 4);
    UpdateSpirits(t.g);
    EXPECT_EQ(t.P().Ark, 1);  // 430 is still on the field
  }
}

// Of devices 0, 1 and 2 only 1 pulls. The pull is 0 at 15 pixels, 1 at 16 and 3 at both 100 and
// 149, so it grows with distance but not in proportion.
TEST(Spirits, AttractorPullsSidewaysHarderFartherAway) {
  struct Case {
    int32_t device, dx, dxAfter;
  };
  const Case cases[] = {
      {1, 16, 15},    {1, 15, 15},   {1, -16, -15}, {1, -15, -15}, {1, 100, 97},
      {1, -100, -97}, {1, 149, 146}, {0, 100, 100}, {2, 100, 100},
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.P().Device = c.device;
    te& sp = SpiritEndingAt(t, 150 + c.dx, 100);  // far above the ship
    UpdateSpirits(t.g);
    EXPECT_EQ(sp.X - 150, c.dxAfter) << "device " << c.device << " from " << c.dx;
  }
}

// The expected sizes fit 8 + size / 5 in whole numbers, plus 7 for a big spirit: size 12 with
// bonus 1 gives 8 + 2 + 7 = 17.
TEST(Spirits, GlyphSizeFollowsTheLevelValue) {
  struct Case {
    int32_t size, bonus, font;
  };
  for (const Case c : {Case{0, 0, 8}, Case{12, 0, 10}, Case{12, 1, 17}, Case{100, 1, 35}}) {
    PlayGame t;
    te& sp = SpiritEndingAt(t, 20, 20, 1, c.bonus);
    sp.Size = c.size;
    UpdateSpirits(t.g);
    EXPECT_EQ(t.g.bak2.font.size, c.font);
    EXPECT_EQ(t.g.bak2.font.style, fsNone);
    EXPECT_EQ(t.g.bak2.pen.color, 0x0000FFu);
    EXPECT_EQ(t.g.bak2.brush.style, BrushStyle::Solid);
  }
}

namespace {

// Index 0 is the energy capsule placed by distance, 1 to 4 are the chance capsules and 5 is the
// cat. Nothing checks the range, so it must stay within 0 to 5. The reference points into t and
// lasts no longer than t.
Capsule& Slot(PlayGame& t, int which) {
  Capsule* slots[] = {&t.s().CapsuleEnergy, &t.s().CapsuleEnergy3,    &t.s().CapsuleShotUp,
                      &t.s().CapsuleHp,     &t.s().CapsuleLevelBonus, &t.s().CapsuleCat};
  return *slots[which];
}

}  // namespace

TEST(Capsules, PickupBox) {
  struct Case {
    int32_t dx, dy;
    bool taken;
  };
  const Case cases[] = {{22, 0, true}, {23, 0, false}, {-22, 0, true}, {-23, 0, false},
                        {0, 22, true}, {0, 23, false}, {0, -22, true}, {0, -23, false}};
  for (const Case& c : cases) {
    PlayGame t;
    // 50 lies below the chance capsules' window, is no multiple of 300 and is not 500, so no
    // capsule is placed that could disturb the one under test.
    t.P().StageDistance = 50;  // nothing appears here
    Capsule& cap = t.s().CapsuleHp;
    cap = {true, 150 + c.dx, 300 + c.dy - 5};  // after its fall of 5
    UpdateCapsules(t.g);
    EXPECT_EQ(!cap.live, c.taken) << c.dx << "," << c.dy;
  }
}

// Each row starts from energy 2, shot level 1, HP 2 and level bonus 5. The two energy capsules add
// 1 and 3, shot and HP add 1 each, level bonus and cat add 4 each; the other values must stay put.
TEST(Capsules, GiftsSoundsAndInvincibility) {
  struct Case {
    int which;
    int32_t energy, shotLevel, hp, levelBonus, timer;
    const char* sound;
  };
  const Case cases[] = {
      {0, 3, 1, 2, 5, 0, "energy.wav"}, {1, 5, 1, 2, 5, 0, "energy.wav"},
      {2, 2, 2, 2, 5, 0, "str.wav"},    {3, 2, 1, 3, 5, 0, "hp.wav"},
      {4, 2, 1, 2, 9, 180, "up.wav"},   {5, 2, 1, 2, 9, 180, "ycat.wav"},
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.P().StageDistance = 50;
    t.P().Energy = 2;
    t.P().ShotLevel = 1;
    t.P().ShipHp = 2;
    // With device 2 the level bonus timer is refilled to 180 instead of 150.
    t.P().Device = 2;
    t.P().ShipInvincibleTimer = 40;
    t.P().BestLevelBonus = 3;
    t.s().LevelBonus = 5;
    Slot(t, c.which) = {true, 150, 295};
    UpdateCapsules(t.g);
    EXPECT_FALSE(Slot(t, c.which).live) << c.which;
    EXPECT_EQ(t.P().Energy, c.energy) << c.which;
    EXPECT_EQ(t.P().ShotLevel, c.shotLevel) << c.which;
    EXPECT_EQ(t.P().ShipHp, c.hp) << c.which;
    EXPECT_EQ(t.s().LevelBonus, c.levelBonus) << c.which;
    EXPECT_EQ(t.s().LevelBonusTimer, c.timer) << c.which;
    EXPECT_EQ(t.P().ShipInvincibleTimer, 15);  // even when it was higher
    // LevelBonus reaches 9 in two rows, yet the best stays 3: a capsule's gift does not update
    // this record.
    EXPECT_EQ(t.P().BestLevelBonus, 3);
    ASSERT_EQ(t.io.sounds.size(), 1u);
    EXPECT_EQ(t.io.sounds[0], (RecordingServices::Sound{1, c.sound}));
  }
}

// The gift comes before the award, so the raised level bonus of 1 + 4 = 5 multiplies the score:
// (200000 + 3) / 100 is 2000 in whole numbers, times 5 is 10000. The reverse order would give
// 2000.
TEST(Capsules, RescuedCatScoresAtTheShipAndRefillsTheComboTimer) {
  PlayGame t;
  t.P().StageDistance = 50;
  t.P().StageIndex = 3;
  t.s().Combo = 100;
  t.P().ScoreRate = 1;
  t.s().LevelBonus = 1;  // 5 after the gift
  t.P().ComboGrace = 60;
  t.P().CatType = 0;
  t.s().CapsuleCat = {true, 150, 295};
  UpdateCapsules(t.g);
  EXPECT_EQ(t.P().Score, (2000 * 100 * 1 + 3) / 100 * 5);
  EXPECT_EQ(t.s().ComboTimer, 110);
  EXPECT_EQ(t.s().LevelBonusTimer, 150);
}

// The text goes to the capsule's place after its fall, then kind 13 to the ship. The capsule sits
// off centre so that the two positions can be told apart.
TEST(Capsules, TextAndShipEffects) {
  PlayGame t;
  t.P().StageDistance = 50;
  t.s().CapsuleShotUp = {true, 140, 290};
  UpdateCapsules(t.g);
  EXPECT_EQ(t.s().EffectKind[1], 4);
  EXPECT_EQ(t.s().EffectText[1], "ショットUP");
  EXPECT_EQ(t.s().EffectX[1], 140);
  EXPECT_EQ(t.s().EffectY[1], 295);
  EXPECT_EQ(t.s().EffectKind[2], 13);
  EXPECT_EQ(t.s().EffectX[2], 150);
  EXPECT_EQ(t.s().EffectY[2], 300);
}

TEST(Capsules, NothingTakenByADeadShip) {
  PlayGame t;
  t.P().StageDistance = 50;
  t.P().ShipInvincibleTimer = 0;
  t.s().CapsuleHp = {true, 150, 295};
  UpdateCapsules(t.g);
  EXPECT_TRUE(t.s().CapsuleHp.live);
  EXPECT_EQ(t.s().CapsuleHp.y, 300);
}

// Both halves end with live false, so ShipHp is what separates a lost capsule from a taken one. At
// 431 the capsule is only 11 below the ship, inside the reach of 22.
TEST(Capsules, FallAndLeaveBelowTheField) {
  PlayGame t;
  t.P().StageDistance = 50;
  t.P().ShipY = 420;
  t.s().CapsuleHp = {true, 150, 426};
  UpdateCapsules(t.g);
  EXPECT_FALSE(t.s().CapsuleHp.live);  // at 431 it can no longer be taken
  EXPECT_EQ(t.P().ShipHp, 0);
  t.s().CapsuleHp = {true, 150, 424};
  UpdateCapsules(t.g);
  EXPECT_FALSE(t.s().CapsuleHp.live);  // at 429 it is taken
  EXPECT_EQ(t.P().ShipHp, 1);
}

// Energy is placed at multiples of 300, the cat at 500. A new capsule starts at -30 and falls 5 in
// the same frame, hence -25; one that is left alone goes from 200 to 205.
TEST(Capsules, EnergyAndCatAppearByDistance) {
  struct Case {
    int32_t d;
    bool energy, cat;
  };
  const Case cases[] = {{300, true, false}, {600, true, false},  {900, true, false},
                        {500, false, true}, {499, false, false}, {1000, false, false}};
  for (const Case& c : cases) {
    PlayGame t;
    t.P().ShipX = 1000;  // out of reach
    t.P().StageDistance = c.d;
    t.s().CapsuleEnergy = {true, 77, 200};  // falling already: placed again all the same
    UpdateCapsules(t.g);
    const Capsule& e = t.s().CapsuleEnergy;
    EXPECT_EQ(e.y, c.energy ? -25 : 205) << c.d;
    if (c.energy) {
      EXPECT_GE(e.x, 30);
      EXPECT_LT(e.x, 300);
    }
    EXPECT_EQ(t.s().CapsuleCat.live, c.cat) << c.d;
  }
  PlayGame t;  // a falling cat is not placed again
  t.P().StageDistance = 500;
  t.s().CapsuleCat = {true, 77, 200};
  UpdateCapsules(t.g);
  EXPECT_EQ(t.s().CapsuleCat.y, 205);
}

// Both ends of the window are excluded: 100 and 800 give nothing, 101 does. The rarest chance is 1
// in 1000, which is why so many frames are run.
TEST(Capsules, ChanceCapsulesOnlyBetween100And800) {
  for (const int32_t d : {100, 800, 1000}) {
    PlayGame t;
    t.P().ShipX = 1000;
    t.P().StageDistance = d;
    for (int f = 0; f < 3000; ++f) UpdateCapsules(t.g);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Slot(t, k).live) << d << " capsule " << k;
  }
  PlayGame t;
  t.P().ShipX = 1000;
  t.P().StageDistance = 101;
  bool seen[6] = {};
  for (int f = 0; f < 20000; ++f) {
    bool was[6];
    // A capsule can fall off and appear again, so the state before the update is needed to spot a
    // new one. Entries 0 and 5 stay unset and must not be read.
    for (int k = 1; k <= 4; ++k) was[k] = Slot(t, k).live;
    UpdateCapsules(t.g);
    for (int k = 1; k <= 4; ++k) {
      if (was[k] || !Slot(t, k).live) continue;
      seen[k] = true;
      EXPECT_EQ(Slot(t, k).y, -25);  // placed at -30, fallen once
    }
  }
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(seen[k]) << "capsule " << k;
}

// Each spirit draws its speed-up and then its glyph's colour, one spirit after another in slot
// order: red on a 0, white otherwise.
TEST(Spirits, EachSpiritDrawsItsSpeedThenItsColour) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    PlayGame t(seed);
    const int slots[] = {3, 9, 40};
    for (const int i : slots) {
      te& sp = t.s().SpiritTable[i];
      sp.Age = 2;
      sp.X = 20 + i;
      sp.Y = 10;
      sp.Size = 1;
      sp.Bonus = 0;
    }
    Rng want = t.s().rng;
    int32_t age[3] = {}, colourDraw = 0;
    for (int n = 0; n < 3; ++n) {
      age[n] = 2 + want.Next(2);
      // Overwritten in each round, so it ends as the colour of slot 40, whose glyph is drawn last
      // and leaves its colour on the font.
      colourDraw = want.Next(2);
    }
    UpdateSpirits(t.g);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(t.s().SpiritTable[slots[n]].Age, age[n]) << seed;
    EXPECT_EQ(t.g.bak2.font.color, colourDraw == 0 ? 0x0000FFu : 0xFFFFFFu) << seed;
    EXPECT_EQ(t.s().rng.Next(1000), want.Next(1000)) << seed;  // no other draws
  }
}

// Each capsule shows its own sprite, its top left corner 10 pixels up and left of the capsule
// after this frame's fall.
TEST(Capsules, EachDrawsItsOwnSpriteSlot) {
  const int sprites[] = {9, 10, 23, 24, 35, 36};
  for (int which = 0; which < 6; ++which) {
    PlayGame t;
    t.P().StageDistance = 50;
    t.P().ShipX = 1000;
    for (int slot : sprites) {
      Bitmap& b = t.s().SpriteBitmaps[slot];
      b.canvas = Canvas(20, 20);
      b.canvas.Fill(0x000000);
      // The sprite number goes into one byte of each corner's colour, so slot 9 gives 0x090000
      // here. All six bitmaps are marked, so a mix-up shows the wrong number.
      b.canvas.SetPixel(0, 0, 0x010000u * static_cast<Color>(slot));
      b.canvas.SetPixel(19, 19, 0x000100u * static_cast<Color>(slot));
      b.transparent = true;
      b.mode = TransparentMode::Fixed;
    }
    Slot(t, which) = {true, 100, 195};
    UpdateCapsules(t.g);
    const Color slot = static_cast<Color>(sprites[which]);
    EXPECT_EQ(t.g.cg.Pixel(90, 190), 0x010000u * slot) << "capsule " << which;
    EXPECT_EQ(t.g.cg.Pixel(109, 209), 0x000100u * slot) << "capsule " << which;
    EXPECT_EQ(t.g.cg.Pixel(100, 200), 0x000000u) << "black stays transparent";
  }
}

// The generator's draws of the capsule phase, in the table's order: the energy capsule's x when
// it is placed, then for each chance capsule its 1 in 700, 800, 1000 and 1000 (drawn whether or
// not it can appear), followed by its x when it appears.
TEST(Capsules, DrawsInTheTablesOrderEveryFrame) {
  struct Case {
    int32_t d;
    bool inWindow;
  };
  for (const Case c : {Case{300, true}, Case{400, true}, Case{101, true}, Case{800, false},
                       Case{1000, false}}) {
    PlayGame t(c.d);
    t.P().ShipX = 1000;  // nothing is taken
    int appeared[6] = {};
    for (int f = 0; f < 6000; ++f) {
      t.P().StageDistance = c.d;
      Rng want = t.s().rng;
      bool wasLive[6];
      for (int k = 0; k < 6; ++k) wasLive[k] = Slot(t, k).live;
      int32_t placedX[6];
      bool placed[6] = {};
      if (c.d % 300 == 0) {
        placed[0] = true;
        placedX[0] = 30 + want.Next(270);
      }
      const int32_t chance[] = {0, 700, 800, 1000, 1000};
      for (int k = 1; k <= 4; ++k) {
        // The draw has to stand first in the condition. Behind inWindow or wasLive it would be
        // skipped by short-circuiting, and the copy would fall out of step with the real
        // generator.
        if (want.Next(chance[k]) == 0 && c.inWindow && !wasLive[k]) {
          placed[k] = true;
          placedX[k] = 30 + want.Next(270);
        }
      }
      UpdateCapsules(t.g);
      for (int k = 0; k <= 4; ++k) {
        if (!placed[k]) continue;
        ++appeared[k];
        EXPECT_TRUE(Slot(t, k).live) << "d " << c.d << " capsule " << k << " frame " << f;
        EXPECT_EQ(Slot(t, k).x, placedX[k]) << "d " << c.d << " capsule " << k;
        EXPECT_EQ(Slot(t, k).y, -25) << "d " << c.d << " capsule " << k;
      }
      // A draw too many or too few shows as a different next number. ASSERT stops at the first
      // such frame.
      ASSERT_EQ(t.s().rng.Next(1 << 30), want.Next(1 << 30)) << "d " << c.d << " frame " << f;
    }
    for (int k = 1; k <= 4; ++k) {
      if (c.inWindow) {
        EXPECT_GT(appeared[k], 0) << "d " << c.d << " capsule " << k;
      } else {
        EXPECT_EQ(appeared[k], 0) << "d " << c.d << " capsule " << k;
      }
    }
  }
}

// The attractor's pull comes before the pickup test of the same frame: a spirit one pixel out
// of reach is pulled in and taken at once.
TEST(Spirits, PulledIntoReachIsTakenInTheSameFrame) {
  struct Case {
    int32_t device, dx;
    bool taken;
  };
  // A pull of 1 brings 32 to 31, the last pixel in reach; 33 only gets to 32 and stays out.
  const Case cases[] = {{1, 32, true}, {1, -32, true}, {0, 32, false},
                        {0, -32, false}, {1, 33, false}, {1, -33, false}};
  for (const Case& c : cases) {
    PlayGame t;
    t.P().Device = c.device;
    te& sp = SpiritEndingAt(t, 150 + c.dx, 300);
    UpdateSpirits(t.g);
    EXPECT_EQ(sp.Age == 0, c.taken) << "device " << c.device << " from " << c.dx;
    EXPECT_EQ(t.P().Ark, c.taken ? 1 : 0) << "device " << c.device << " from " << c.dx;
  }
}
