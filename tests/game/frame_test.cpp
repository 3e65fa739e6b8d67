/*
 * Checks the game's frame step by setting state on a PlayGame, running one or more steps and
 * reading back counters, captions and canvas colours. Timer1Timer and FramePacing run a frame only
 * when the clock in t.io.now has reached the deadline, while RunFrame and UpdateHud are called
 * directly and step at once. UpdateHud also counts the frame, moves the stage distance on and
 * fires the held keys' shots, so one call changes more than the text. State carries over from call
 * to call, which is why table cases build a new PlayGame each.
 */
#include "game/frame.h"

#include <gtest/gtest.h>

#include "frontend/form.h"
#include "support/play_game.h"
#include "player/controls.h"

// Frames run: FrameCounter counts them (from 0, so far below its wrap).
TEST(FramePacing, OneFramePerSixtyMillisecondsOnFiftyMillisecondTicks) {
  PlayGame t;
  int frames = 0;
  for (int tick = 0; tick <= 120; ++tick) {  // six seconds of Timer1
    // Ticks and deadlines meet again every 300 ms. The frame due at 60 runs at 100, the one due at
    // 120 at 150, then 180 at 200, 240 at 250 and 300 at 300: five frames in six ticks, so 20 such
    // rounds and the first frame make 101.
    t.io.now = tick * 50.0;
    Timer1Timer(t.g);
    frames = t.s().FrameCounter;
  }
  // 0 .. 6000 ms at one per 60 ms, the first at once: 101 frames, not the 61 of a deadline
  // restarted from each tick.
  EXPECT_EQ(frames, 101);
}

TEST(FramePacing, CallsBeforeTheDeadlineDoNothing) {
  PlayGame t;
  struct Step {
    double now;
    int framesAfter;
  };
  // The deadline itself counts as reached: 59.9 runs nothing, 60 does. The calls at 100 and 119
  // show that a frame moves the deadline on by 60, to 120.
  const Step steps[] = {{0, 1}, {1, 1}, {59.9, 1}, {60, 2}, {100, 2}, {119, 2}, {120, 3}};
  for (const Step& st : steps) {
    t.io.now = st.now;
    FramePacing(t.g);
    EXPECT_EQ(t.s().FrameCounter, st.framesAfter) << "at " << st.now;
  }
}

TEST(FramePacing, PauseRunsNoFramesAndResumingCatchesNothingUp) {
  PlayGame t;
  FramePacing(t.g);
  ASSERT_EQ(t.s().FrameCounter, 1);
  t.s().Paused = 1;
  // The last paused call comes at 3000, so a deadline renewed to one frame later falls at 3060.
  // Had it stayed at 60, the calls at 3010 would run frames owed from the pause. The second call
  // at each time shows that no extra frame is waiting.
  for (int ms = 60; ms <= 3000; ms += 10) {
    t.io.now = ms;
    FramePacing(t.g);
  }
  EXPECT_EQ(t.s().FrameCounter, 1);
  t.s().Paused = 0;
  t.io.now = 3010;
  FramePacing(t.g);
  FramePacing(t.g);
  EXPECT_EQ(t.s().FrameCounter, 1);  // the deadline was renewed while paused
  t.io.now = 3060;
  FramePacing(t.g);
  FramePacing(t.g);
  EXPECT_EQ(t.s().FrameCounter, 2);
}

TEST(FramePacing, NoFrameWhileTheTitleIsShown) {
  PlayGame t;
  // Over these ten ticks, 0 to 450 ms, eight frames would fall due if the title were hidden. The
  // empty caption shows that the status text was not built either.
  t.g[C::start_box].visible = true;
  for (int tick = 0; tick < 10; ++tick) {
    t.io.now = tick * 50.0;
    Timer1Timer(t.g);
  }
  EXPECT_EQ(t.s().FrameCounter, 0);
  EXPECT_EQ(t.P().StageDistance, 0);
  EXPECT_TRUE(t.g[C::state_l].caption.empty());
}

// The counter runs through 0 to 999, an even number of values, so odd and even frames still
// alternate across the wrap and the rhythm of auto-fire is not broken.
TEST(Hud, FrameCounterWrapsAfter999) {
  PlayGame t;
  t.s().FrameCounter = 998;
  UpdateHud(t.g);
  EXPECT_EQ(t.s().FrameCounter, 999);
  UpdateHud(t.g);
  EXPECT_EQ(t.s().FrameCounter, 0);
}

TEST(Hud, StageDistanceHoldsAtTheBossAndCountsOnAfterIt) {
  // Each pair is the distance before and after one frame. A step to anything from 1001 to 1009 is
  // put back to 1000 during the fight: 1008 + 1 = 1009 gives 1000, but 1009 + 1 = 1010 passes and
  // counts on.
  const int32_t cases[][2] = {{0, 1},       {998, 999},   {999, 1000},  {1000, 1000},
                              {1008, 1000}, {1009, 1010}, {1010, 1011}, {1078, 1079}};
  for (const auto& c : cases) {
    PlayGame t;
    t.P().StageDistance = c[0];
    t.s().BossTime = 500;  // the boss fight goes on
    UpdateHud(t.g);
    EXPECT_EQ(t.P().StageDistance, c[1]) << "from " << c[0];
  }
  // The frame that reaches 1080 ends the stage: the next one begins at distance 0.
  PlayGame t;
  t.P().StageDistance = 1079;
  UpdateHud(t.g);
  EXPECT_EQ(t.P().StageIndex, 1);
  EXPECT_EQ(t.P().StageDistance, 0);
}

TEST(Hud, CapsByForceType) {
  struct Case {
    int32_t force, maxHp, hp, maxEnergy, energy;
    int32_t wantHp, wantEnergy;
    const char* hpText;
  };
  // The force type raises the HP cap: 3 adds 1, 5 adds 2 and 8 adds 3 to maxHp. In the 12 HP row
  // the text shows 12 + 3 = 15, yet 14 HP still drop to 9. Energy is cut to its maximum, or to 0
  // under force 3, while values below the caps, even -1, stay as they are.
  const Case cases[] = {
      {0, 5, 7, 4, 6, 5, 4, "HP:5 / 5"},    {8, 5, 9, 4, 2, 8, 2, "HP:8 / 8"},
      {5, 5, 9, 4, 2, 7, 2, "HP:7 / 7"},    {3, 5, 9, 4, 2, 6, 0, "HP:6 / 6"},
      {8, 12, 14, 4, 2, 9, 2, "HP:9 / 15"},  // 9 is the ceiling whatever the cap says
      {0, 3, 2, 4, -1, 2, -1, "HP:2 / 3"},
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.SetShip(c.force, c.maxHp, c.hp, c.maxEnergy, c.energy);
    UpdateHud(t.g);
    EXPECT_EQ(t.P().ShipHp, c.wantHp) << "force " << c.force;
    EXPECT_EQ(t.P().Energy, c.wantEnergy) << "force " << c.force;
    EXPECT_NE(t.g[C::state_l].caption.find(c.hpText), std::string::npos) << c.hpText;
  }
}

TEST(Hud, RecordsAndClampsOfTheRun) {
  PlayGame t;
  t.P().StageIndex = 4;
  t.P().BestStage = 2;
  t.P().Barrier = 5;
  t.P().MaxBarrier = 3;
  t.P().LevelUpStep = -2;
  UpdateHud(t.g);
  EXPECT_EQ(t.P().BestStage, 4);
  EXPECT_EQ(t.P().Barrier, 3);
  EXPECT_EQ(t.P().LevelUpStep, 1);
  // A lower stage afterwards must not pull the record down, so BestStage only follows StageIndex
  // upwards.
  t.P().StageIndex = 1;
  UpdateHud(t.g);
  EXPECT_EQ(t.P().BestStage, 4);
}

namespace {
void SetUpStatus(PlayGame& t) {
  tmy& p = t.P();
  p.PilotName = "ヴォルマン";
  p.MaxHp = 5;
  p.ShipHp = 3;
  p.MaxEnergy = 5;
  p.Energy = 2;
  p.BlueBombs = 3;
  p.ShotsFired = 17;
  p.StageIndex = 2;
  p.StageDistance = 411;
  p.ScoreRate = 3;
  p.CatType = 0;
  p.Score = 1234;
  p.HiScore = 99999;
  p.ExHiScore = 777;
  p.Ark = 56;
}
}  // namespace

TEST(Hud, StatusTextNormalStage) {
  PlayGame t;
  SetUpStatus(t);
  UpdateHud(t.g);
  // UpdateHud moves the distance on before it builds the text, so 411 shows as 412. StageIndex
  // counts from 0 and shows as 3, and CatType 0 adds one to the rate of 3.
  EXPECT_EQ(t.g[C::state_l].caption,
            "名前ヴォルマン\r\rHP:3 / 5\r\rエナジー:★★\rブルーボム:ΦΦΦ\r\r弾:17\r\r"
            "STAGE:3\r距離:412Km  倍率:x4\r\rスコア:1234pt.\r(Hi-score:99999pt.)");
  EXPECT_EQ(t.g[C::state_l2].caption, "スピリット > 56 Ark");
}

TEST(Hud, StatusTextExtraStage) {
  PlayGame t;
  SetUpStatus(t);
  // Extra mode replaces the stage number and picks ExHiScore in place of HiScore. Zero energy and
  // bombs leave their labels with no marks after them.
  t.s().ExtraStageMode = 1;
  t.P().CatType = 1;
  t.P().Energy = 0;
  t.P().BlueBombs = 0;
  UpdateHud(t.g);
  EXPECT_EQ(t.g[C::state_l].caption,
            "名前ヴォルマン\r\rHP:3 / 5\r\rエナジー:\rブルーボム:\r\r弾:17\r\r"
            "STAGE:EXTRA\r距離:412Km  倍率:x3\r\rスコア:1234pt.\r(ExHi-score:777pt.)");
}

TEST(Hud, DisplayedRateByForceAndCat) {
  struct Case {
    int32_t force, cat, rate, shipY;
    const char* text;
  };
  // CatType 0 adds 1 and force 4 adds 5. The force 5 rows fit 19 - shipY / 10: at 20 it is 3 + 17
  // = 20, at 300 it is 3 + 1 - 11 = -7, so the shown rate may be negative. The closing \r keeps x3
  // from matching x30.
  const Case cases[] = {
      {0, 1, 3, 300, "倍率:x3\r"}, {0, 0, 3, 300, "倍率:x4\r"}, {4, 1, 3, 300, "倍率:x8\r"},
      {4, 0, 3, 300, "倍率:x9\r"}, {5, 1, 3, 20, "倍率:x20\r"}, {5, 0, 3, 300, "倍率:x-7\r"},
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.P().ForceType = c.force;
    t.P().CatType = c.cat;
    t.P().ScoreRate = c.rate;
    t.P().ShipY = c.shipY;
    UpdateHud(t.g);
    EXPECT_NE(t.g[C::state_l].caption.find(c.text), std::string::npos) << c.text;
  }
}

TEST(Hud, ComboTimerFallsByTwoAndDropsTheComboToOne) {
  PlayGame t;
  t.s().Combo = 40;
  t.s().StageMaxCombo = 52;
  // An odd start tests the floor: 3 falls to 1, then to 0 and not to -1. The combo drops in the
  // call that reaches 0, before the caption is built, and the stage's best stays.
  t.s().ComboTimer = 3;
  UpdateHud(t.g);
  EXPECT_EQ(t.s().ComboTimer, 1);
  EXPECT_EQ(t.s().Combo, 40);
  EXPECT_EQ(t.g[C::combo_l2].caption, "コンボ:40\r(最大コンボ:52)");
  EXPECT_EQ(t.g[C::combo_l].progress, 1);
  UpdateHud(t.g);
  EXPECT_EQ(t.s().ComboTimer, 0);
  EXPECT_EQ(t.s().Combo, 1);
  EXPECT_EQ(t.g[C::combo_l2].caption, "コンボ:1\r(最大コンボ:52)");
  EXPECT_EQ(t.g[C::combo_l].progress, 0);
}

TEST(Hud, ComboOfZeroAtGameStartBecomesOne) {
  PlayGame t;
  UpdateHud(t.g);
  EXPECT_EQ(t.s().Combo, 1);
}

TEST(Hud, LevelBonusTimerFallsByOneAndDropsTheBonusToOne) {
  PlayGame t;
  t.s().LevelBonus = 0;
  t.s().LevelBonusTimer = 2;
  UpdateHud(t.g);
  EXPECT_EQ(t.s().LevelBonus, 0);  // still 0 while its timer runs
  EXPECT_EQ(t.g[C::lv_bonus_l].caption, "LV BONUS: x0");
  EXPECT_EQ(t.g[C::lv_bonus_l2].progress, 1);
  UpdateHud(t.g);
  EXPECT_EQ(t.s().LevelBonus, 1);
  EXPECT_EQ(t.s().LevelBonusTimer, 0);
  EXPECT_EQ(t.g[C::lv_bonus_l].caption, "LV BONUS: x1");
}

TEST(Hud, LevelTextAndGauge) {
  PlayGame t;
  t.P().Level = 7;
  t.P().LevelUpStep = 3;
  t.P().Exp = 12;
  t.s().LevelBase = 10;
  // The Exp needed is LevelBase + Level * LevelUpStep, here 10 + 7 * 3 = 31, and the gauge takes
  // it as its maximum.
  UpdateHud(t.g);
  EXPECT_EQ(t.g[C::lv_l2].caption, "LV:7\rExp.:12/31");
  EXPECT_EQ(t.g[C::lv_l].progress, 12);
  EXPECT_EQ(t.g[C::lv_l].maxValue, 31);
}

TEST(Hud, HugeSavedValuesStayDefined) {
  PlayGame t;
  t.P().Level = INT32_MAX;
  t.P().LevelUpStep = INT32_MAX;
  t.P().MaxHp = INT32_MAX;
  t.P().ForceType = 8;
  t.P().ScoreRate = INT32_MAX;
  t.P().StageDistance = INT32_MAX;
  t.s().LevelBase = INT32_MAX;
  UpdateHud(t.g);
  EXPECT_EQ(t.g[C::lv_l].maxValue, INT32_MAX);
  // INT32_MAX + INT32_MAX * INT32_MAX needs 64-bit arithmetic; the text shows it whole, while the
  // gauge's maximum stops at INT32_MAX. The HP cap likewise shows 2147483647 + 3 for force 8.
  EXPECT_NE(t.g[C::lv_l2].caption.find("/4611686016279904256"), std::string::npos);
  EXPECT_NE(t.g[C::state_l].caption.find(" / 2147483650"), std::string::npos);
}

TEST(BackgroundRects, FlashFadingForSixFramesThenFallUnseen) {
  PlayGame t;
  GameState& s = t.s();
  // The other rectangles are set to 0, the state that draws nothing, so the brush colours read
  // below come from rectangle 0.
  for (int i = 0; i < kBgRects; ++i) s.BgState[i] = 0;
  s.BgState[0] = 1;
  s.BgY[0] = -100;
  s.BgSize[0] = 50;
  s.BgX[0] = 120;
  // Red is the low byte. It falls by 0x20 a frame and by 0x10 at the last step, while the
  // rectangle falls by its own size, 50.
  const Color want[] = {0x0000A1, 0x000081, 0x000061, 0x000041, 0x000021, 0x000011};
  for (int f = 0; f < 6; ++f) {
    UpdateBackgroundRects(t.g);
    EXPECT_EQ(t.g.cg.brush.color, want[f]) << "frame " << f;
    EXPECT_EQ(t.g.cg.pen.color, want[f]);
    EXPECT_EQ(s.BgState[0], f + 2);
    EXPECT_EQ(s.BgY[0], -100 + 50 * (f + 1));
  }
  // A colour outside the fade, so that finding it unchanged proves that nothing was drawn.
  t.g.cg.brush.color = 0x123456;
  UpdateBackgroundRects(t.g);
  EXPECT_EQ(s.BgState[0], 0);
  EXPECT_EQ(t.g.cg.brush.color, 0x123456u);  // state 7 draws nothing
  for (int f = 0; f < 4; ++f) UpdateBackgroundRects(t.g);
  EXPECT_EQ(s.BgY[0], 450);
  EXPECT_EQ(s.BgState[0], 0);
  UpdateBackgroundRects(t.g);  // 500 is not past 500
  EXPECT_EQ(s.BgY[0], 500);
  UpdateBackgroundRects(t.g);  // 550: restarts at the top, flashing, with a new size
  EXPECT_EQ(s.BgY[0], -100);
  EXPECT_EQ(s.BgState[0], 2);
  EXPECT_GE(s.BgSize[0], 50);
  EXPECT_LT(s.BgSize[0], 100);
  EXPECT_GE(s.BgX[0], 0);
  EXPECT_LT(s.BgX[0], 300);
}

TEST(RunFrame, TextLayerStyleFlickersBetweenWhiteAndRed) {
  PlayGame t;
  bool sawWhite = false, sawRed = false;
  for (int f = 0; f < 40; ++f) {
    RunFrame(t.g);
    EXPECT_EQ(t.g.bak.brush.style, BrushStyle::Clear);
    EXPECT_EQ(t.g.bak.font.size, 12);
    EXPECT_EQ(t.g.bak.font.style, fsBold | fsItalic);
    sawWhite |= t.g.bak.font.color == 0xFFFFFF;
    sawRed |= t.g.bak.font.color == 0x0000FF;
    EXPECT_TRUE(t.g.bak.font.color == 0xFFFFFF || t.g.bak.font.color == 0x0000FF);
  }
  EXPECT_TRUE(sawWhite && sawRed);
}

// The frame's first draw, with no background rectangle restarting, picks the text colour:
// white when it is 0, red otherwise.
TEST(RunFrame, TextColourIsWhiteOnAZeroDrawElseRed) {
  int whites = 0;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    PlayGame t(seed);
    // Drawing from a copy foretells the frame's choice without using up the number the game will
    // draw.
    Rng copy = t.s().rng;
    const Color want = copy.Next(2) == 0 ? 0xFFFFFF : 0x0000FF;
    RunFrame(t.g);
    EXPECT_EQ(t.g.bak.font.color, want) << "seed " << seed;
    whites += want == 0xFFFFFF;
  }
  // Both colours must turn up among the seeds, or one branch would go untested.
  EXPECT_GT(whites, 0);
  EXPECT_LT(whites, 16);
}

// Auto-fire: the key handlers set a state to 1 and fire once; each frame moves it on.
TEST(AutoFire, StatesMoveOnAndEnergyGatesTheSubShots) {
  PlayGame t;
  GameState& s = t.s();
  s.MainFireState = 1;
  s.SubFireState = 1;
  t.P().Energy = 2;
  AutoFire(t.g);
  EXPECT_EQ(s.MainFireState, 2);
  EXPECT_EQ(s.SubFireState, 1);  // with energy, X does not auto-fire
  t.P().Energy = -3;
  AutoFire(t.g);
  EXPECT_EQ(s.SubFireState, 2);
  EXPECT_EQ(t.P().Energy, 0);
}

// One shot as the key goes down, none in the next frame, then one on every even frame.
TEST(AutoFire, HeldKeyFiresOnEvenFramesOnly) {
  struct Case {
    int32_t counterBefore;
    const char* rhythm;  // the key-down shot, then frames; '|' where the key goes up
  };
  // From 4, frame 5 only moves the state from 1 to 2, then 6 and 8 fire. From 5, frame 6 is even
  // but is the first after the key-down, so the next shot waits for 8. After the release even
  // frame 10 is silent too.
  const Case cases[] = {{4, "x.x.x|.."}, {5, "x..x.|.."}};
  for (const Case& c : cases) {
    PlayGame t;
    t.P().StageDistance = 10;
    t.s().FrameCounter = c.counterBefore;
    std::string rhythm;
    int32_t before = 0;
    FormKeyDown(t.g, VK_Z);
    rhythm += t.P().ShotsFired > before ? 'x' : '.';
    for (int f = 0; f < 4; ++f) {
      // Were the state set back to 1 here, each frame would be a first frame again and none would
      // fire.
      FormKeyDown(t.g, VK_Z);  // the keyboard's auto-repeat changes nothing
      before = t.P().ShotsFired;
      UpdateHud(t.g);
      rhythm += t.P().ShotsFired > before ? 'x' : '.';
    }
    FormKeyUp(t.g, VK_Z);
    rhythm += '|';
    for (int f = 0; f < 2; ++f) {
      before = t.P().ShotsFired;
      UpdateHud(t.g);
      rhythm += t.P().ShotsFired > before ? 'x' : '.';
    }
    EXPECT_EQ(rhythm, c.rhythm) << "from counter " << c.counterBefore;
  }
}

// X held: sub shots every even frame while the energy is empty, none while there is some.
TEST(AutoFire, SubShotsWaitForEmptyEnergy) {
  PlayGame t;
  t.P().StageDistance = 10;
  t.P().MaxEnergy = 5;
  t.s().FrameCounter = 1;
  // State 2 is past the first frame's wait, so frame 2 fires at once. Frames 4 and 6 are even but
  // have energy, and 8 fires again without a new key press.
  t.s().SubFireState = 2;
  const int32_t energyBefore[] = {0, 0, 1, 1, 1, 0, 0, 0};  // frames 2 .. 9
  std::string rhythm;
  for (const int32_t e : energyBefore) {
    t.P().Energy = e;
    const int32_t before = t.P().ShotsFired;
    UpdateHud(t.g);
    rhythm += t.P().ShotsFired > before ? 'x' : '.';
  }
  EXPECT_EQ(rhythm, "x.....x.");
}

TEST(AutoFire, NothingWhileTheShipIsDead) {
  PlayGame t;
  t.P().ShipInvincibleTimer = 0;
  t.s().MainFireState = 1;
  t.s().SubFireState = 1;
  RunFrame(t.g);
  EXPECT_EQ(t.s().MainFireState, 1);
  EXPECT_EQ(t.s().SubFireState, 1);
}
