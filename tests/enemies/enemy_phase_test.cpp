// The enemy phase: the order of step, removal, shot tests and body contact; body contact
// and its damage rules; the star item's pickup.
#include "fixture.h"

namespace {

// Base for the enemy phase tests. With FrameCounter at 1, kind 12 does not fire, and Still places
// it at an age where it does not move, so positions in the tests are exact.
struct EnemyPhase : EnemyTest {
  EnemyPhase() { s.FrameCounter = 1; }  // kind 12 fires only when FrameCounter mod 3 is 0
  // Kind 12 at ages 21 .. 40 stands still: a fixed target.
  te& Still(int slot, int32_t x, int32_t y) {
    te& e = Put(slot, 12, x, y);
    // One step takes Age to 26, still well inside the resting ages.
    e.Age = 25;
    return e;
  }
};

TEST_F(EnemyPhase, RemovalLinesAroundTheField) {
  struct Case {
    int32_t x, y;
    bool stays;
  };
  // The limits are inclusive: -30 to 330 across and -150 to 430 down. The top one lies far higher
  // than for bullets, which go past -50.
  for (const Case c : {Case{150, 430, true}, Case{150, 431, false}, Case{150, -150, true},
                       Case{150, -151, false}, Case{330, 100, true}, Case{331, 100, false},
                       Case{-30, 100, true}, Case{-31, 100, false}}) {
    te& e = Still(0, c.x, c.y);
    UpdateEnemies(g);
    EXPECT_EQ(e.Age != 0, c.stays) << c.x << "," << c.y;
    e.Age = 0;
  }
}

TEST_F(EnemyPhase, At431ItCanStillBeHitAndTouchBeforeItGoes) {
  // The ship is 6 away, inside the contact reach of 30, so the tests that still run past the
  // removal line show in Hp and in the timer.
  t.P().ShipY = 425;
  te& e = Still(0, 150, 431);
  PutShot(0, 150, 431);
  UpdateEnemies(g);
  EXPECT_EQ(e.Age, 0);
  EXPECT_EQ(e.Hp, 20 - 1 - 1);  // one shot, one contact
  EXPECT_EQ(s.ShotTable[0].Age, 0);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
}

TEST_F(EnemyPhase, At451ItCanNeitherBeHitNorTouch) {
  // Ship and shot are as close as in the test at 431, so only the enemy's height can keep them
  // from counting.
  t.P().ShipY = 445;
  te& e = Still(0, 150, 451);
  PutShot(0, 150, 451);
  UpdateEnemies(g);
  EXPECT_EQ(e.Age, 0);
  EXPECT_EQ(e.Hp, 20);
  EXPECT_EQ(s.ShotTable[0].Age, 1);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 1);
}

TEST_F(EnemyPhase, OnlyTheFirstEnemyInSlotOrderTouchesTheShip) {
  t.P().ShipY = 300;
  // The higher slot is filled first, which shows that slot order decides and not the order of
  // spawning. The first contact raises the timer to 15, and that shields the ship from slot 8.
  te& later = Still(8, 150, 300);
  te& first = Still(3, 150, 300);
  UpdateEnemies(g);
  EXPECT_EQ(first.Hp, 19);
  EXPECT_EQ(later.Hp, 20);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
}

TEST_F(EnemyPhase, ContactBoxIsTenEachWayAndStrict) {
  struct Case {
    int32_t dx, dy;
    bool touches;
  };
  // Kind 12 has Size 20: contact while the centres are less than 30 apart on both axes.
  for (const Case c : {Case{29, 0, true}, Case{30, 0, false}, Case{-29, 29, true},
                       Case{0, -30, false}}) {
    // A contact leaves the timer at 15, which would make the next case miss whatever its distance.
    t.P().ShipInvincibleTimer = 1;
    te& e = Still(0, 150 + c.dx, 300 + c.dy);
    t.P().ShipY = 300;
    BodyContact(g, 0);
    EXPECT_EQ(e.Hp < 20, c.touches) << c.dx << "," << c.dy;
    e.Age = 0;
  }
}

TEST_F(EnemyPhase, ProtectedOrDeadShipIsNotTouched) {
  t.P().ShipY = 300;
  for (int32_t timer : {0, 2, 15, 100}) {
    t.P().ShipInvincibleTimer = timer;
    te& e = Still(0, 150, 300);
    BodyContact(g, 0);
    EXPECT_EQ(e.Hp, 20) << timer;
    // Touching while protected must not restart or shorten the protection.
    EXPECT_EQ(t.P().ShipInvincibleTimer, timer);
    e.Age = 0;
  }
}

TEST_F(EnemyPhase, ContactHurtsOrdinaryEnemiesAndSparesBosses) {
  t.P().ShipY = 300;
  te& boss = Put(0, 4, 150, 300);
  BodyContact(g, 0);
  EXPECT_EQ(boss.Hp, 100);
  EXPECT_EQ(boss.Age, 1);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
  EXPECT_EQ(t.P().ShipHp, 8);  // the ship still loses one

  t.P().ShipInvincibleTimer = 1;
  te& weak = Put(1, 0, 150, 300);
  weak.Hp = 1;
  const int32_t score = t.P().Score;
  BodyContact(g, 1);
  EXPECT_EQ(weak.Hp, 0);
  EXPECT_EQ(weak.Age, 0);
  EXPECT_GT(t.P().Score, score);
  EXPECT_EQ(s.SpiritTable[s.SpiritNext].Age, 0);  // no spirit for a contact kill
}

TEST_F(EnemyPhase, StarItemGivesInvincibilityInsteadOfDamage) {
  struct Case {
    int32_t stage, timer;
  };
  // Stage index 1 gives the long time, 800; the stages on either side get 100.
  for (const Case c : {Case{0, 100}, Case{1, 800}, Case{4, 100}}) {
    // Recorded sounds and music are dropped so that the counts below belong to this pickup alone.
    t.io.Clear();
    t.P().StageIndex = c.stage;
    t.P().ShipInvincibleTimer = 1;
    t.P().ShipY = 300;
    s.StarFlag = 0;
    te& star = Put(0, 38, 150, 300);
    BodyContact(g, 0);
    EXPECT_EQ(star.Age, 0);
    EXPECT_EQ(star.Hp, 0);
    EXPECT_EQ(t.P().ShipInvincibleTimer, c.timer);
    EXPECT_EQ(t.P().ShipHp, 9);
    EXPECT_EQ(s.StarFlag, 1);
    ASSERT_EQ(t.io.sounds.size(), 1u);
    EXPECT_EQ(t.io.sounds[0], (RecordingServices::Sound{2, "star.wav"}));
    EXPECT_EQ(t.io.music, std::vector<std::string>{"starstarstar.mid"});
  }
  // Already invincible: nothing.
  t.io.Clear();
  t.P().ShipInvincibleTimer = 50;
  te& star = Put(0, 38, 150, 300);
  BodyContact(g, 0);
  EXPECT_EQ(star.Age, 1);
  EXPECT_TRUE(t.io.music.empty());
}

TEST_F(EnemyPhase, TheStepRunsBeforeTheTests) {
  // A popcorn enemy falls 5 .. 9 in its step, then is removed past 430.
  te& e = Put(0, 0, 150, 425);
  s.FrameCounter = 0;
  UpdateEnemies(g);
  EXPECT_GE(e.Y, 430);
  EXPECT_EQ(e.Age, 0);
}

}  // namespace

namespace {

struct EnemyDrawing : EnemyPhase {
  // The two colours share no bits, so an OR gives 0x00A005, which differs from a plain copy of the
  // sprite.
  static constexpr Color kSprite = 0x00A000, kField = 0x000005;
  EnemyDrawing() {
    // Kind 12 (Size 20): a 40 x 40 sprite, coloured with a black border column.
    Bitmap& b = s.SpriteBitmaps[12];
    b.canvas.SetSize(40, 40);
    b.canvas.Fill(kSprite);
    for (int y = 0; y < 40; ++y) b.canvas.SetPixel(0, y, 0);
    b.transparent = true;
    b.mode = TransparentMode::Fixed;
    b.transparentColor = 0;
    g.cg.Fill(kField);
  }
};

TEST_F(EnemyDrawing, OrCombinedOnTheFieldAndTransparentAtTheEdge) {
  struct Case {
    int32_t x, y;
    Color body;  // what a body pixel becomes
  };
  // The sprite reaches 20 from its centre. At 20 it just fits and is ORed onto the field; at 19 it
  // sticks out by one pixel and is copied, so the body keeps its pure colour.
  for (const Case c : {Case{100, 100, kSprite | kField}, Case{100, 19, kSprite},
                       Case{19, 100, kSprite}, Case{20, 20, kSprite | kField}}) {
    g.cg.Fill(kField);
    te& e = Still(0, c.x, c.y);
    UpdateEnemies(g);
    EXPECT_EQ(g.cg.Pixel(c.x, c.y), c.body) << c.x << "," << c.y;
    // This pixel is the sprite's black column. At x 19 it would lie off the canvas, so it is not
    // read.
    if (c.x >= 20) {
      EXPECT_EQ(g.cg.Pixel(c.x - 20, c.y), kField) << "black stays out";
    }
    e.Age = 0;
  }
}

// A kind whose clock runs out frees its slot in its own step: it is still drawn where it stands
// that frame, but a shot on it is not used up and the ship passes through it.
TEST_F(EnemyDrawing, AnEnemyThatExpiresInItsStepIsDrawnButNeitherHitNorTouched) {
  for (int32_t kind : {22, 25, 29, 30, 39, 40}) {
    SCOPED_TRACE(kind);
    Bitmap& b = s.SpriteBitmaps[kind];
    b = s.SpriteBitmaps[12];
    g.cg.Fill(kField);
    te& e = Put(0, kind, 100, 200);
    e.Age = 999;
    const int32_t hp = e.Hp;
    t.P().ShipX = 100;
    t.P().ShipY = 200;
    t.P().ShipInvincibleTimer = 1;
    PutShot(0, 100, 200);
    UpdateEnemies(g);
    ASSERT_EQ(e.Age, 0);
    EXPECT_EQ(g.cg.Pixel(e.X, e.Y), kSprite | kField);
    EXPECT_EQ(s.ShotTable[0].Age, 1);
    EXPECT_EQ(e.Hp, hp);
    EXPECT_EQ(t.P().ShipInvincibleTimer, 1);
    EXPECT_EQ(t.P().ShipHp, 9);
    s.ShotTable[0].Age = 0;
  }
}

}  // namespace
