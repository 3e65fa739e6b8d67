/*
 * Checks two parts of a stage's end: the tally that pays bonuses and lists them, and the boss
 * countdown that leads into it. StageDistance is the clock for both: the countdown runs at 1000, a
 * time-out moves it to 1010, and the tally plays from 1011 on. Most tests set the state by hand
 * and call one stage function directly, so a failure points at that step. Others go through
 * UpdateHud, which advances the distance itself and so also shows the order of steps within a
 * frame.
 */
#include "stages/tally.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/frame.h"
#include "support/play_game.h"

namespace {

// Returns row and text pairs as owned strings, because the collected lines are a local that ends
// with this call.
std::vector<std::pair<int32_t, std::string>> Lines(PlayGame& t) {
  TallyLines lines;
  CollectTallyLines(t.g, lines);
  std::vector<std::pair<int32_t, std::string>> out;
  for (int i = 0; i < lines.count; ++i)
    out.emplace_back(lines.line[i].y, lines.line[i].text.view());
  return out;
}

using LineList = std::vector<std::pair<int32_t, std::string>>;

// The fixed numbers make the results easy to work out: 37 shots cost 3700 points in the normal
// game and 37000 in the extra stage. A normal run ends at 496300, below both records.
struct TallyGame : PlayGame {
  TallyGame(bool extra, int32_t maxCombo, int32_t misses) {
    s().ExtraStageMode = extra;
    s().StageMaxCombo = maxCombo;
    P().Misses = misses;
    P().ShotsFired = 37;
    P().ShipHp = 3;
    P().Energy = 1;
    P().BlueBombs = 2;
    P().Score = 500000;
    P().HiScore = 600000;
    P().ExHiScore = 600000;
  }
  // The tally frames as they come after the boss: 1011 through 1079.
  void RunThrough() {
    // Each distance is run exactly once, as a bonus belongs to one frame and a repeated frame
    // could pay it twice. RunTally is called without UpdateHud, so its cap on HP and energy does
    // not touch the totals.
    for (int32_t d = 1011; d <= 1079; ++d) {
      P().StageDistance = d;
      RunTally(g);
    }
  }
};

}  // namespace

TEST(Tally, NormalLinesAppearOneAfterAnother) {
  struct Case {
    int32_t d, maxCombo, misses;
    LineList want;
  };
  const std::pair<int32_t, std::string> clear{30, "<<CLEAR BONUS>> HP+1 エナジー+1"};
  // Pairs on both sides of a limit fix where a line starts: nothing at 1009 but the clear line at
  // 1010, and no combo bonus at 499 but one at 500. A bonus not earned leaves its row empty; the
  // later lines keep their own y.
  const Case cases[] = {
      {1009, 500, 0, {}},
      {1010, 500, 0, {clear}},
      {1019, 500, 0, {clear}},
      {1020, 499, 0, {clear, {50, "最大コンボ数：499Combo"}}},
      {1030, 499, 0, {clear, {50, "最大コンボ数：499Combo"}}},
      {1030,
       500,
       0,
       {clear, {50, "最大コンボ数：500Combo"}, {70, "<<COMBO BONUS>> HP+1 エナジー+1"}}},
      {1040, 499, 0, {clear, {50, "最大コンボ数：499Combo"}, {90, "出弾総数：37発"}}},
      {1059,
       499,
       0,
       {clear,
        {50, "最大コンボ数：499Combo"},
        {90, "出弾総数：37発"},
        {110, "　　減点：－3700点"}}},
      {1060,
       500,
       0,
       {clear,
        {50, "最大コンボ数：500Combo"},
        {70, "<<COMBO BONUS>> HP+1 エナジー+1"},
        {90, "出弾総数：37発"},
        {110, "　　減点：－3700点"},
        {130, "<<NoMiss BONUS>> ブルーボム+1"}}},
      {1079,
       499,
       1,
       {clear,
        {50, "最大コンボ数：499Combo"},
        {90, "出弾総数：37発"},
        {110, "　　減点：－3700点"}}},
  };
  for (const Case& c : cases) {
    TallyGame t(false, c.maxCombo, c.misses);
    // The distance is set without running the frames before it, so the lines have to follow from
    // the current state alone.
    t.P().StageDistance = c.d;
    EXPECT_EQ(Lines(t), c.want) << "at " << c.d << " combo " << c.maxCombo;
  }
}

TEST(Tally, ExtraLinesPayInScore) {
  TallyGame t(true, 612, 0);
  t.P().StageDistance = 1060;
  // The combo bonus grows with the combo here, 612 x 1000, where the normal game gives a fixed HP
  // and energy.
  const LineList want = {{30, "<<REST HP BONUS>> +600000"}, {50, "最大コンボ数：612Combo"},
                         {70, "<<COMBO BONUS>> +612000"},   {90, "出弾総数：37発"},
                         {110, "　　減点：－37000点"},      {130, "<<NoMiss BONUS>> +1000000"}};
  EXPECT_EQ(Lines(t), want);
  // A combo of 499 and two misses drop rows 70 and 130, leaving four of the six lines.
  TallyGame low(true, 499, 2);
  low.P().StageDistance = 1079;
  EXPECT_EQ(Lines(low).size(), 4u);
}

TEST(Tally, NormalBonusesOnceEach) {
  struct Case {
    int32_t maxCombo, misses;
    int32_t hp, energy, bombs;
  };
  // Every case starts from 3 HP, 1 energy and 2 bombs. A combo of 900 pays the same as 500.
  const Case cases[] = {
      {499, 1, 4, 2, 2},  // clear bonus only
      {500, 1, 5, 3, 2},  // and the combo bonus
      {499, 0, 4, 2, 3},  // and the no-miss bomb
      {900, 0, 5, 3, 3},
  };
  for (const Case& c : cases) {
    TallyGame t(false, c.maxCombo, c.misses);
    t.RunThrough();
    EXPECT_EQ(t.P().ShipHp, c.hp) << c.maxCombo << "/" << c.misses;
    EXPECT_EQ(t.P().Energy, c.energy) << c.maxCombo << "/" << c.misses;
    EXPECT_EQ(t.P().BlueBombs, c.bombs) << c.maxCombo << "/" << c.misses;
    EXPECT_EQ(t.P().Score, 500000 - 3700);
    EXPECT_EQ(t.P().HiScore, 600000);
  }
}

TEST(Tally, ExtraBonusesGoStraightToTheScore) {
  struct Case {
    int32_t maxCombo, misses, score;
  };
  // The last case comes to 2563000. Even the first, 1063000, passes the extra record of 600000, so
  // the record check below would notice an update.
  const Case cases[] = {
      {499, 1, 500000 + 600000 - 37000},
      {500, 1, 500000 + 600000 + 500000 - 37000},
      {500, 0, 500000 + 600000 + 500000 - 37000 + 1000000},
  };
  for (const Case& c : cases) {
    TallyGame t(true, c.maxCombo, c.misses);
    t.RunThrough();
    EXPECT_EQ(t.P().Score, c.score) << c.maxCombo << "/" << c.misses;
    EXPECT_EQ(t.P().ExHiScore, 600000);  // no records
    EXPECT_EQ(t.P().ShipHp, 3);
    EXPECT_EQ(t.P().BlueBombs, 2);
  }
  // With no combo and no shots, only the HP and no-miss bonuses are paid. The sum, 1001599000,
  // goes past nine digits and still fits an int32_t.
  TallyGame t(true, 0, 0);  // no limit either
  t.P().Score = 999999000;
  t.P().ShotsFired = 0;
  t.RunThrough();
  EXPECT_EQ(t.P().Score, 999999000 + 600000 + 1000000);
}

TEST(Tally, PenaltyCanMakeTheScoreNegative) {
  TallyGame t(false, 0, 1);
  t.P().Score = 1200;
  // The normal bonuses add no points, so the penalty alone takes 1200 down to -2500.
  t.RunThrough();
  EXPECT_EQ(t.P().Score, 1200 - 3700);
}

TEST(BossTime, CountsDownOnlyDuringTheFight) {
  for (const int32_t d : {999, 1000, 1010}) {
    PlayGame t;
    t.P().StageDistance = d;
    t.s().BossTime = 200;
    RunBossTime(t.g);
    EXPECT_EQ(t.s().BossTime, d == 1000 ? 199 : 200) << d;
    EXPECT_EQ(t.P().StageDistance, d);
  }
  PlayGame t;
  t.P().StageDistance = 1000;
  // One frame short of the time-out: 2 becomes 1, so the enemy must survive and no music call may
  // be made.
  t.s().BossTime = 2;
  t.s().EnemyTable[4].Age = 9;
  RunBossTime(t.g);
  EXPECT_EQ(t.g.bak.font.size, 10);
  EXPECT_EQ(t.g.bak.font.style, fsNone);
  EXPECT_EQ(t.s().EnemyTable[4].Age, 9);
  EXPECT_TRUE(t.io.music.empty());
}

TEST(BossTime, TimeOutSweepsEverythingAndStartsTheTally) {
  PlayGame t;
  t.P().StageDistance = 1000;
  t.s().BossTime = 1;
  t.P().Score = 4321;
  for (int i = 0; i < kEnemies; ++i) {
    // Ages 0, 1 and 2 mix entries already at zero with running ones; the boss at index 7 has to go
    // as well, in spite of its HP.
    t.s().EnemyTable[i].Age = i % 3;
    t.s().EnemyTable[i].Hp = 5;
  }
  t.s().EnemyTable[7].Boss = 1;
  t.s().EnemyTable[7].Age = 300;
  t.s().EnemyTable[kEnemies].Age = 4;  // beyond the used part
  for (int i = 0; i < kBullets; i += 7) t.s().EnemyBulletTable[i].Age = 2;
  RunBossTime(t.g);
  EXPECT_EQ(t.s().BossTime, 0);
  for (int i = 0; i < kEnemies; ++i) EXPECT_EQ(t.s().EnemyTable[i].Age, 0) << i;
  EXPECT_EQ(t.s().EnemyTable[kEnemies].Age, 4);
  for (int i = 0; i < kBullets; ++i) EXPECT_EQ(t.s().EnemyBulletTable[i].Age, 0) << i;
  EXPECT_EQ(t.P().StageDistance, 1010);
  EXPECT_EQ(t.io.music, std::vector<std::string>{"not"});
  EXPECT_EQ(t.P().Score, 4321);   // unscored
  EXPECT_EQ(t.LiveSpirits(), 0);  // and no spirits
}

TEST(BossTime, TimeOutEffects) {
  PlayGame t;
  t.P().StageDistance = 1000;
  t.s().BossTime = 0;  // already out: the countdown goes below and is held at 0
  t.s().EnemyBulletTable[3] = te{};
  t.s().EnemyBulletTable[3].Age = 1;
  t.s().EnemyBulletTable[3].X = 33;
  t.s().EnemyBulletTable[3].Y = 44;
  RunBossTime(t.g);
  EXPECT_EQ(t.s().BossTime, 0);
  // The bullet's effect takes slot 1 at the bullet's own position, and the one at (150, 150)
  // follows in slot 2.
  EXPECT_EQ(t.s().EffectKind[1], 2);
  EXPECT_EQ(t.s().EffectX[1], 33);
  EXPECT_EQ(t.s().EffectY[1], 44);
  EXPECT_EQ(t.s().EffectKind[2], 14);
  EXPECT_EQ(t.s().EffectX[2], 150);
  EXPECT_EQ(t.s().EffectY[2], 150);
}

TEST(BossTime, TimeOutThroughFramesThenTheTallyFromTheNextFrame) {
  PlayGame t;
  t.P().StageDistance = 999;
  t.s().BossTime = 3;
  // HP 2 under a maximum of 9 leaves room, so the cap cannot hide the bonus.
  t.P().ShipHp = 2;
  t.P().MaxHp = 9;
  for (int f = 0; f < 3; ++f) UpdateHud(t.g);  // at 1000: 2, 1, then 0 and 1010
  EXPECT_EQ(t.P().StageDistance, 1010);
  for (int f = 0; f < 5; ++f) UpdateHud(t.g);  // 1011 .. 1015
  EXPECT_EQ(t.P().StageDistance, 1015);
  EXPECT_EQ(t.P().ShipHp, 3);  // the clear bonus at 1015
}

// The clear bonus lands in its own frame; the next frame's HUD caps it like any other gift.
TEST(Tally, ClearBonusIsCappedByTheNextFrame) {
  struct Case {
    int32_t force, maxHp, hp, maxEnergy, energy;
    int32_t hpAfter, energyAfter;
  };
  // Third case: HP goes 3 to 4 under a cap of 5 and energy 2 to 3 under 4, so both gifts stay.
  const Case cases[] = {
      {0, 9, 9, 4, 4, 9, 4},   // both full
      {8, 12, 9, 4, 3, 9, 4},  // a cap of 15 still stops at 9
      {0, 5, 3, 4, 2, 4, 3},   // room for both
      {3, 9, 9, 4, 0, 9, 0},   // force 3 keeps no energy
  };
  for (const Case& c : cases) {
    PlayGame t;
    t.SetShip(c.force, c.maxHp, c.hp, c.maxEnergy, c.energy);
    t.P().Misses = 1;
    t.P().StageDistance = 1014;
    // HP and energy may stand one above their cap after this frame, since the bonus comes after
    // the cap has been applied.
    UpdateHud(t.g);  // 1015
    EXPECT_EQ(t.P().ShipHp, c.hp + 1) << "force " << c.force;
    EXPECT_EQ(t.P().Energy, c.energy + 1) << "force " << c.force;
    UpdateHud(t.g);  // 1016
    EXPECT_EQ(t.P().ShipHp, c.hpAfter) << "force " << c.force;
    EXPECT_EQ(t.P().Energy, c.energyAfter) << "force " << c.force;
  }
}

namespace {

bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 300; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace

// What the layer shows: each line written at x 10 on its own row in the frame's text style, and
// the time left at (10, 10) in the small plain face.
TEST(Tally, LinesAndTimeAreWrittenOnTheTextLayer) {
  struct Case {
    bool extra;
    int32_t d, bossTime;
    LineList lines;
  };
  // The time case starts at 57 and expects 56, as the countdown steps before it writes. At 1045
  // the shot count is up but the penalty line is not.
  const Case cases[] = {
      {false, 1045, 0,
       {{30, "<<CLEAR BONUS>> HP+1 エナジー+1"},
        {50, "最大コンボ数：501Combo"},
        {70, "<<COMBO BONUS>> HP+1 エナジー+1"},
        {90, "出弾総数：37発"}}},
      {true, 1062, 0,
       {{30, "<<REST HP BONUS>> +600000"},
        {50, "最大コンボ数：501Combo"},
        {70, "<<COMBO BONUS>> +501000"},
        {90, "出弾総数：37発"},
        {110, "　　減点：－37000点"},
        {130, "<<NoMiss BONUS>> +1000000"}}},
      {false, 1000, 57, {{10, "TIME > 56"}}},
  };
  for (const Case& c : cases) {
    TallyGame t(c.extra, 501, 0);
    t.P().StageDistance = c.d;
    t.s().BossTime = c.bossTime;
    t.s().EnemyTable[1].Age = 5;  // the boss, still there
    Canvas& bak = t.g.bak;
    bak.brush.style = BrushStyle::Clear;
    bak.font.size = 12;
    bak.font.style = fsBold | fsItalic;
    bak.font.color = 0x0000FF;
    // Both copies are taken after the style is set and before anything is drawn, so the expected
    // picture starts from the same surface and font.
    const Canvas blank = bak;
    Canvas want = bak;
    if (c.d == 1000) {
      want.font.size = 10;
      want.font.style = fsNone;
    }
    for (const auto& [y, text] : c.lines) want.TextOut(10, y, text);
    // Without a working font both pictures would stay blank and the comparison at the end would
    // pass while proving nothing.
    ASSERT_FALSE(SamePixels(want, blank)) << "no font to write with";
    // Both functions run in every case, so the comparison also fails if the one whose turn it is
    // not writes something.
    RunTally(t.g);
    RunBossTime(t.g);
    EXPECT_TRUE(SamePixels(bak, want)) << "d " << c.d << (c.extra ? " extra" : "");
  }
}
