// Key handlers (the order of the tests, what GameOver and Paused block, repeats of X and C)
// and the ship's movement under both inertia models.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/form.h"
#include "game/frame.h"
#include "player/controls.h"
#include "player/damage.h"
#include "player_fixture.h"
#include "support/form_driver.h"

namespace {

using Sound = RecordingServices::Sound;

// Laid over a fresh PlayerGame before the first key. The zero defaults let a case name just the
// fields it depends on. Designated initialisers have to follow the declaration order, so moving a
// field here can stop the table from compiling.
struct Before {
  uint8_t gameOver = 0, paused = 0, allCleared = 0;
  int32_t energy = 0, bombs = 0, force = 0, mainFire = 0, subFire = 0, distance = 0;
  bool title = false;
};

// The cases fill this by position, so two swapped numbers still compile and quietly check the
// wrong thing. The three lists are compared whole and in order: an extra, missing or reordered
// entry fails the case, and an empty list means that nothing of that sort may happen.
struct After {
  int32_t energy, bombs, mainFire, subFire;
  uint8_t paused;
  bool title, shop;
  int mainShots, subShots;
  std::vector<Sound> sounds;
  std::vector<std::string> music;
  std::vector<int> effects;
};

struct KeyCase {
  // Doubles as the test's name through the generator below, so it has to be unique and made of
  // letters and digits that GoogleTest accepts.
  const char* name;
  Before before;
  std::vector<int> keys;  // key-down events in order (repeats included)
  After after;
};

// Expected values run energy, bombs, main and sub fire state, paused, title, shop, main and sub
// shots, then sounds, music and effects. XRepeatsSpendEveryEnergy starts with 3 energy and gets
// four presses: three spend one each, with "up.wav" and effect 8, and the fourth finds 0 left and
// fires one sub shot, leaving the sub fire state at 1. The two ending roll cases sit on either
// side of the limit, StageDistance 99 and 100.
const std::vector<KeyCase> kKeyCases = {
    {"EnterOnTitleOpensShop", {.title = true}, {VK_RETURN},
     {0, 0, 0, 0, 0, true, true, 0, 0, {{0, "1.wav"}}, {"cats.mid"}, {}}},
    {"TitleShownStillTakesGameKeys", {.title = true}, {VK_Z},
     {0, 0, 1, 0, 0, true, false, 1, 0, {}, {}, {}}},
    {"ZFiresOnceAtThePress", {}, {VK_Z, VK_Z, VK_Z}, {0, 0, 1, 0, 0, false, false, 1, 0, {}, {}, {}}},
    {"XWithoutEnergyFiresSubOnce", {}, {VK_X, VK_X}, {0, 0, 0, 1, 0, false, false, 0, 1, {}, {}, {}}},
    {"XRepeatsSpendEveryEnergy", {.energy = 3}, {VK_X, VK_X, VK_X, VK_X},
     {0, 0, 0, 1, 0, false, false, 0, 1,
      {{2, "up.wav"}, {2, "up.wav"}, {2, "up.wav"}}, {}, {8, 8, 8}}},
    {"ForceThreeXWithEnergyDoesNothing", {.energy = 2, .force = 3}, {VK_X},
     {2, 0, 0, 0, 0, false, false, 0, 0, {}, {}, {}}},
    {"CRepeatsSpendBombs", {.bombs = 2}, {VK_C, VK_C, VK_C},
     {0, 0, 0, 0, 0, false, false, 0, 0, {{1, "bluebom.wav"}, {1, "bluebom.wav"}}, {}, {29, 29}}},
    {"ForceTwoCannotBomb", {.bombs = 2, .force = 2}, {VK_C},
     {0, 2, 0, 0, 0, false, false, 0, 0, {}, {}, {}}},
    {"SpacePausesAndResumes", {}, {VK_SPACE, VK_SPACE},
     {0, 0, 0, 0, 0, false, false, 0, 0, {{2, "no.wav"}, {2, "no.wav"}}, {}, {}}},
    {"PausedBlocksGameKeys", {.paused = 1, .energy = 1, .bombs = 1}, {VK_Z, VK_X, VK_C, VK_Y},
     {1, 1, 0, 0, 1, false, false, 0, 0, {}, {}, {}}},
    {"YDestroysTheShip", {}, {VK_Y},
     {0, 0, 0, 0, 0, false, false, 0, 0, {{1, "baku.wav"}, {2, "over.wav"}}, {"not"}, {4, 29, 11}}},
    {"YNeedsNoBombAndWorksForForceTwo", {.bombs = 0, .force = 2}, {VK_Y},
     {0, 0, 0, 0, 0, false, false, 0, 0, {{1, "baku.wav"}, {2, "over.wav"}}, {"not"}, {4, 29, 11}}},
    {"GameOverIgnoresAllButX", {.gameOver = 1, .energy = 1, .bombs = 1}, {VK_Z, VK_C, VK_SPACE},
     {1, 1, 0, 0, 0, false, false, 0, 0, {}, {}, {}}},
    {"XAfterTheRunReturnsToTitle", {.gameOver = 1, .subFire = 2}, {VK_X},
     {0, 0, 0, 0, 0, true, false, 0, 0, {}, {"not"}, {}}},
    {"XAfterTheRunWaitsWhilePaused", {.gameOver = 1, .paused = 1}, {VK_X},
     {0, 0, 0, 0, 1, false, false, 0, 0, {}, {}, {}}},
    {"EndingRollHoldsXBeforeItsHundredthFrame",
     {.gameOver = 1, .allCleared = 1, .distance = 99}, {VK_X},
     {0, 0, 0, 0, 0, false, false, 0, 0, {}, {}, {}}},
    {"EndingRollLetsXGoAtHundred", {.gameOver = 1, .allCleared = 1, .distance = 100}, {VK_X},
     {0, 0, 0, 0, 0, true, false, 0, 0, {}, {"not"}, {}}},
};

class KeyDown : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDown, StateSoundsAndEffects) {
  const KeyCase& c = GetParam();
  PlayerGame t;
  GameState& s = t.s();
  s.GameOver = c.before.gameOver;
  s.Paused = c.before.paused;
  s.AllCleared = c.before.allCleared;
  s.MainFireState = c.before.mainFire;
  s.SubFireState = c.before.subFire;
  t.P().Energy = c.before.energy;
  t.P().BlueBombs = c.before.bombs;
  t.P().ForceType = c.before.force;
  t.P().StageDistance = c.before.distance;
  t.g[C::start_box].visible = c.before.title;
  // Taken after the set-up and before the keys, so the effects compared below are those the keys
  // themselves spawned.
  const int from = s.EffectNext;
  // No key-up is sent in between, so a key listed twice acts like the repeats of a held key. That
  // is why three Z presses still give one shot.
  for (int key : c.keys) FormKeyDown(t.g, key);

  const After& a = c.after;
  EXPECT_EQ(t.P().Energy, a.energy);
  EXPECT_EQ(t.P().BlueBombs, a.bombs);
  EXPECT_EQ(s.MainFireState, a.mainFire);
  EXPECT_EQ(s.SubFireState, a.subFire);
  EXPECT_EQ(s.Paused, a.paused);
  EXPECT_EQ(t.g[C::start_box].visible, a.title);
  EXPECT_EQ(t.g[C::start_box2].visible, a.shop);
  EXPECT_EQ(t.Live(s.ShotTable, kShots), a.mainShots);
  EXPECT_EQ(t.Live(s.SubShotTable, kSubShots), a.subShots);
  EXPECT_EQ(t.io.sounds, a.sounds);
  EXPECT_EQ(t.io.music, a.music);
  EXPECT_EQ(t.SpawnedSince(from), a.effects);
}

// These run as Keys/KeyDown, apart from the plain KeyDown tests below.
INSTANTIATE_TEST_SUITE_P(Keys, KeyDown, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDown, EnterOnShopStartsARunNotTheShopStep) {
  PlayerGame t;
  t.g[C::start_box].visible = true;
  t.g[C::start_box2].visible = true;
  // Starts at 1 so that the reset to 0 can be seen; from 0 the check would pass even if Enter did
  // nothing.
  t.s().ExtraStageMode = 1;
  FormKeyDown(t.g, VK_RETURN);
  EXPECT_EQ(t.s().ExtraStageMode, 0);
  // Both panels are shown, so Enter could match the title's step as well. Its marks are "1.wav"
  // and "cats.mid", as in EnterOnTitleOpensShop, and neither may turn up here.
  for (const Sound& snd : t.io.sounds) EXPECT_NE(snd.name, "1.wav");
  EXPECT_EQ(std::count(t.io.music.begin(), t.io.music.end(), "cats.mid"), 0);
}

TEST(KeyDown, ArrowsSetFlagsUnlessPausedOrOver) {
  struct Case {
    uint8_t paused, gameOver, expected;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 1, 0}}) {
    PlayerGame t;
    t.s().Paused = c.paused;
    t.s().GameOver = c.gameOver;
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) FormKeyDown(t.g, key);
    EXPECT_EQ(t.s().KeyLeft, c.expected);
    EXPECT_EQ(t.s().KeyUp, c.expected);
    EXPECT_EQ(t.s().KeyRight, c.expected);
    EXPECT_EQ(t.s().KeyDown, c.expected);
  }
}

TEST(KeyUp, ClearsFlagsEvenPausedButNotAfterTheRun) {
  for (uint8_t over : {0, 1}) {
    PlayerGame t;
    GameState& s = t.s();
    s.KeyLeft = s.KeyUp = s.KeyRight = s.KeyDown = 1;
    // Fire state 2 is neither the cleared value 0 nor the 1 left by a fresh press, so an ignored
    // key-up is told apart from both.
    s.MainFireState = s.SubFireState = 2;
    s.Paused = 1;
    s.GameOver = over;
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_Z, VK_X}) FormKeyUp(t.g, key);
    // Scales the starting values: during the run the sums must fall to 0, after it they must stay
    // at 4, 2 and 2.
    const int held = over ? 1 : 0;
    EXPECT_EQ(s.KeyLeft + s.KeyUp + s.KeyRight + s.KeyDown, 4 * held);
    EXPECT_EQ(s.MainFireState, 2 * held);
    EXPECT_EQ(s.SubFireState, 2 * held);
  }
}

// A held arrow outlives the run: its key-up is ignored once the run is over, and the wreck
// goes on moving under it until it reaches the wall.
TEST(KeyUp, AnArrowHeldAtTheEndKeepsTheWreckDrifting) {
  PlayerGame t;
  // This type moves a steady 2 a frame with no build-up, which keeps the positions below easy to
  // work out.
  t.P().CatType = 2;
  t.P().ShipHp = 1;
  FormKeyDown(t.g, VK_RIGHT);
  DamageShip(t.g, 1);
  ASSERT_EQ(t.s().GameOver, 1);
  FormKeyUp(t.g, VK_RIGHT);
  EXPECT_EQ(t.s().KeyRight, 1);
  std::vector<int32_t> xs;
  for (int f = 0; f < 80; ++f) {
    RunFrame(t.g);  // the frames go on after the run has ended
    xs.push_back(t.P().ShipX);
  }
  // From 150 at 2 a frame: 152 after one frame and 170 after ten. The 68th would reach 286 and is
  // held at the wall, 285, so 80 frames are enough. The velocity stays 2 against the wall.
  EXPECT_EQ(xs[0], 152);
  EXPECT_EQ(xs[9], 170);
  EXPECT_EQ(xs.back(), 285);
  EXPECT_EQ(t.P().ShipVx, 2);
}

// At start-up nothing has ended a run yet, so the keys of play reach the run state behind
// the title panel.
TEST(KeyDown, BeforeTheFirstRunTheTitleLetsGameKeysThrough) {
  FormDriver f;
  ASSERT_TRUE(f.Shown(C::start_box));
  ASSERT_EQ(f.s().GameOver, 0);
  f.P().Energy = 1;
  // Drops what start-up recorded, since the sound list below is compared whole.
  f.io.Clear();
  FormKeyDown(f.g, VK_LEFT);
  FormKeyDown(f.g, VK_Z);
  FormKeyDown(f.g, VK_X);
  EXPECT_EQ(f.s().KeyLeft, 1);
  EXPECT_EQ(f.s().MainFireState, 1);
  // X had one energy to spend, so it gives the "up.wav" sound and no sub shot. The one shot
  // counted below comes from Z.
  EXPECT_EQ(f.P().Energy, 0);
  EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{2, "up.wav"}}));
  int shots = 0;
  for (int i = 0; i < kShots; ++i) shots += f.s().ShotTable[i].Age != 0;
  EXPECT_EQ(shots, 1);
}

TEST(KeyDown, ZAgainAfterKeyUpFiresAgain) {
  PlayerGame t;
  FormKeyDown(t.g, VK_Z);
  FormKeyUp(t.g, VK_Z);
  FormKeyDown(t.g, VK_Z);
  EXPECT_EQ(t.Live(t.s().ShotTable, kShots), 2);
  // The cursor stands at 6 with two shots live, so it must not be read as a count of shots.
  EXPECT_EQ(t.s().ShotNext, 6);
}

// Movement: per-frame displacement of a ship holding Right from rest, then released.
struct MoveCase {
  const char* name;
  int32_t cat, speed;
  int held, released;
  // One entry a frame, held + released in number; the whole list is compared, so a wrong length
  // fails too.
  std::vector<int32_t> steps;
};

// Speed 5 means different things by type. Type 2 moves 5 / 2 = 2 at once and type 4 at speed 7
// moves 7 / 2 = 3, both stopping on release. Type 1 climbs from 2 to 5 and loses 1 a frame once
// released. Type 0 climbs to steps of 6 while held, then drifts on at 5 without slowing.
const std::vector<MoveCase> kMoveCases = {
    {"CatTwoSteadyTwo", 2, 5, 5, 0, {2, 2, 2, 2, 2}},
    {"CatOneBuildsUp", 1, 5, 6, 0, {2, 3, 4, 5, 5, 5}},
    {"CatOneBrakesOnRelease", 1, 5, 4, 6, {2, 3, 4, 5, 4, 3, 2, 1, 0, 0}},
    {"FrictionlessOvershootsThenDrifts", 0, 5, 8, 3, {1, 2, 3, 4, 5, 6, 6, 6, 5, 5, 5}},
    {"OddSpeedHalvesDown", 4, 7, 3, 1, {3, 3, 3, 0}},
    {"NegativeCatDoesNotMove", -1, 5, 3, 0, {0, 0, 0}},
};

class Movement : public testing::TestWithParam<MoveCase> {};

TEST_P(Movement, StepsPerFrame) {
  const MoveCase& c = GetParam();
  PlayerGame t;
  t.P().CatType = c.cat;
  t.P().Speed = c.speed;
  // Far enough from the walls at 15 and 285 that no step is cut short; the longest case travels
  // 48, to 148.
  t.P().ShipX = 100;
  std::vector<int32_t> steps;
  for (int f = 0; f < c.held + c.released; ++f) {
    t.s().KeyRight = f < c.held ? 1 : 0;
    const int32_t before = t.P().ShipX;
    MoveShip(t.g);
    steps.push_back(t.P().ShipX - before);
  }
  EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Ship, Movement, testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Movement, OppositeArrowsCancelAndBothAxesMove) {
  PlayerGame t;
  t.P().CatType = 1;
  t.s().KeyLeft = t.s().KeyRight = 1;
  t.s().KeyUp = 1;
  MoveShip(t.g);
  // Left and Right together leave X at 150, while Up alone takes Y from 300 to 298.
  EXPECT_EQ(t.P().ShipX, 150);
  EXPECT_EQ(t.P().ShipY, 298);
  EXPECT_EQ(t.P().ShipVy, -2);
}

TEST(Movement, WallsHoldTheShipAndKeepItsVelocity) {
  PlayerGame t;
  t.P().CatType = 0;
  t.P().ShipX = 283;
  t.P().ShipY = 388;
  t.s().KeyRight = t.s().KeyDown = 1;
  for (int f = 0; f < 10; ++f) MoveShip(t.g);
  EXPECT_EQ(t.P().ShipX, 285);
  EXPECT_EQ(t.P().ShipY, 390);
  // The velocity goes on building while the wall holds the position, so turning back has to undo
  // it first.
  EXPECT_EQ(t.P().ShipVx, 5);
  t.s().KeyRight = t.s().KeyDown = 0;
  for (int f = 0; f < 5; ++f) MoveShip(t.g);
  EXPECT_EQ(t.P().ShipX, 285);  // pinned until reversed
  t.s().KeyLeft = 1;
  MoveShip(t.g);
  EXPECT_EQ(t.P().ShipX, 285);  // +4 still pushes into the wall
  // Left has brought the velocity from 5 to 4; four more frames take it to 0 with the ship still
  // at 285. The next makes it -1, and the ship leaves the wall at 284.
  for (int f = 0; f < 4; ++f) MoveShip(t.g);
  EXPECT_EQ(t.P().ShipVx, 0);
  MoveShip(t.g);
  EXPECT_EQ(t.P().ShipX, 284);

  PlayerGame low;
  low.P().CatType = 3;
  low.P().ShipX = 16;
  low.P().ShipY = 16;
  low.s().KeyLeft = low.s().KeyUp = 1;
  MoveShip(low.g);
  // One step of 2 from 16 would give 14; the low walls hold both axes at 15, and the velocity
  // keeps its full -2.
  EXPECT_EQ(low.P().ShipX, 15);
  EXPECT_EQ(low.P().ShipY, 15);
  EXPECT_EQ(low.P().ShipVx, -2);
}

TEST(Mouse, HandlersChangeNothing) {
  PlayerGame t;
  // A copy by value, so a handler that moved the ship would show against it.
  const tmy before = t.P();
  cgMouseDown(t.g);
  cgMouseMove(t.g);
  cgMouseUp(t.g);
  Label9MouseMove(t.g);
  EXPECT_EQ(t.P().ShipX, before.ShipX);
  EXPECT_TRUE(t.io.sounds.empty());
}

}  // namespace
