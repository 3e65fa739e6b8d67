// The title screen: the picture strip, EXTRA's threshold, the records and cat status texts and
// the menu entries that open and close the shop.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/title.h"
#include "support/alloc_watch.h"
#include "support/form_driver.h"

namespace {

// What the strip image shows: its own picture, or the title picture it shows as it is.
const Canvas& StripShown(FormDriver& f) {
  const Component& strip = f[C::title_cg];
  return strip.view ? *strip.view : strip.picture;
}

TEST(TitleStrip, FlashesThePicturesAtTheirStepsAndRestartsAt54) {
  FormDriver f;
  // Give each title picture its own colour to see which one is drawn.
  const Color colours[] = {0x000011, 0x000022, 0x000033, 0x000044};
  for (int i = 0; i < 4; ++i)
    f[static_cast<C::Id>(C::title_bak1 + i)].picture = SolidPicture(189, 453, colours[i]);
  struct Step {
    int before;  // TitleFrame before the tick
    Color seen;  // the strip's colour after it (0: black)
    int after;
  };
  const Step steps[] = {{-1, 0x000011, 0}, {3, 0x000022, 4}, {6, 0x000011, 7}, {1, 0x000033, 2},
                        {2, 0x000044, 3},  {4, 0, 5},         {52, 0x000022, 53}, {53, 0, 0},
                        {999, 0x000011, 0}, {100, 0, 101}};
  for (const Step& s : steps) {
    f.s().TitleFrame = s.before;
    TitleTick(f.g);
    EXPECT_EQ(StripShown(f).Pixel(100, 200), s.seen) << "from " << s.before;
    EXPECT_EQ(f.s().TitleFrame, s.after) << "from " << s.before;
  }
}

// Two whole cycles from a fresh start: the picture of every step, 0 for black. The step 54
// turns back to 0 without drawing, so title_bak1's step 0 is seen only once, at the very start.
TEST(TitleStrip, TwoCyclesShowEveryStepsPicture) {
  FormDriver f;
  const Color colours[] = {0x000000, 0x000011, 0x000022, 0x000033, 0x000044};
  for (int i = 0; i < 4; ++i)
    f[static_cast<C::Id>(C::title_bak1 + i)].picture = SolidPicture(189, 453, colours[i + 1]);
  // Steps 0 .. 53, ten to a group.
  const std::string cycle =
      "1034200120" "0340102034" "0120340102" "0304302141" "2043021340" "1002";
  ASSERT_EQ(cycle.size(), 54u);
  std::string expected, seen;
  for (int round = 0; round < 2; ++round)
    for (int step = round == 0 ? 0 : 1; step <= 54; ++step)
      expected += step == 54 ? '0' : cycle[step];
  f.s().TitleFrame = -1;
  for (size_t tick = 0; tick < expected.size(); ++tick) {
    TitleTick(f.g);
    const Color c = StripShown(f).Pixel(100, 200);
    const auto* hit = std::find(std::begin(colours), std::end(colours), c);
    seen += static_cast<char>('0' + (hit - std::begin(colours)));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(f.s().TitleFrame, 0);
}

// A picture smaller than the strip is drawn at its corner over black, and the next black step
// clears it.
TEST(TitleStrip, ASmallPictureIsDrawnOverBlack) {
  FormDriver f;
  f[C::title_bak1].picture = SolidPicture(100, 50, 0x123456);
  f.s().TitleFrame = 6;  // step 7 shows title_bak1
  TitleTick(f.g);
  const Canvas& shown = StripShown(f);
  ASSERT_EQ(shown.Width(), 189);
  EXPECT_EQ(shown.Pixel(99, 49), 0x123456u);
  EXPECT_EQ(shown.Pixel(100, 49), 0u);
  EXPECT_EQ(shown.Pixel(99, 50), 0u);
  TitleTick(f.g);  // step 8: title_bak2, still empty
  TitleTick(f.g);  // step 9: black
  EXPECT_EQ(StripShown(f).Pixel(10, 10), 0u);
}

// A black step after a black one leaves the strip as it was, stamp and all, so the window has
// nothing to send again; the next picture changes it.
TEST(TitleStrip, ABlackStepAfterABlackOneChangesNothing) {
  FormDriver f;
  for (int i = 0; i < 4; ++i)
    f[static_cast<C::Id>(C::title_bak1 + i)].picture = SolidPicture(189, 453, 0x000011);
  f.s().TitleFrame = 4;
  TitleTick(f.g);  // step 5: black after a picture
  const Canvas* shown = &StripShown(f);
  const uint64_t stamp = shown->Stamp();
  TitleTick(f.g);  // step 6: black again
  EXPECT_EQ(&StripShown(f), shown);
  EXPECT_EQ(StripShown(f).Stamp(), stamp);
  TitleTick(f.g);  // step 7: title_bak1
  EXPECT_EQ(StripShown(f).Pixel(100, 200), 0x000011u);
}

TEST(TitleStrip, ExtraAppearsFromAHiScoreOf20Million) {
  FormDriver f;
  // The order matters: the last row comes after EXTRA was shown, so it checks that a tick hides
  // the entry again and does not only reveal it.
  for (auto [hi, shown] : {std::pair{19999999, false}, {20000000, true}, {0, false}}) {
    f.P().HiScore = hi;
    f.Tick();
    EXPECT_EQ(f.Shown(C::extra_b), shown) << hi;
  }
}

TEST(MenuTexts, RecordsAndArkTextsExact) {
  FormDriver f;
  tmy& p = f.P();
  p.Score = 1230;
  p.HiScore = 45600;
  p.BestCombo = 78;
  p.PlayCount = 9;
  // A negative record must be printed with its sign, neither clamped to 0 nor hidden.
  p.ExHiScore = -5;
  p.Ark = 321;
  f.Tick();
  EXPECT_EQ(f[C::score_l].caption,
            "前スコア：1230pt. / 最高スコア：45600pt.\r最高コンボ：78Combo / プレイ回数：9回 "
            "ExHiｽｺｱ：-5pt.");
  EXPECT_EQ(f[C::cat_l2].caption, "★スピリット > 321Ark");
}

// Every field gets a value that can be recognised in the text. LevelUpStep 1 becomes Rank19, Speed
// 3 three stars and BombStock 2 two Φ signs. Device 3 is checked only here, as the table test
// below stops at 2.
TEST(MenuTexts, CatStatusTextExact) {
  FormDriver f;
  tmy& p = f.P();
  p.ForceType = 8;
  p.MaxHp = 4;
  p.MaxEnergy = 2;
  p.ScoreRate = 3;
  p.LevelUpStep = 1;
  p.CatType = 0;
  p.Speed = 3;
  p.BombStock = 2;
  p.ShotSpeed = 12;
  p.MaxBarrier = 8;
  p.ComboGrace = 160;
  p.Device = 3;
  f.Tick();
  EXPECT_EQ(f[C::cat_l].caption,
            "★ヴォルマン ≪ZORBEL FORCE TYPE≫\r"
            "世界に散らばる赤き刻印の猫\r\r"
            "最大HP > 4\r"
            "最大MP > 2\r\r"
            "　　　　得点倍率 > x3\r"
            "レベルアップ速度 > SSS (Rank19)\r"
            "　　　　　安定性 > アルマタイプ(倍率+1,コンボ猶予+50)\r\r"
            "　　　スピード > ★★★\r"
            "　　　　　ボム > ΦΦ\r\r"
            "　　　弾の速さ > 12Km/h\r"
            "　　最大バリア > 8Lv\r"
            " Combo解消猶予 > 160microsec. 対金光線ﾊﾞﾘｱ装置");
}

TEST(MenuTexts, TablesOfTheStatusText) {
  const std::pair<int32_t, const char*> ranks[] = {
      {0, "SSS (Rank20)"}, {1, "SSS (Rank19)"}, {2, "SS (Rank18)"}, {3, "S (Rank17)"},
      {4, "A (Rank16)"},   {6, "B (Rank14)"},   {8, "C (Rank12)"},  {10, "D (Rank10)"},
      {11, "E (Rank9)"},   {16, "F (Rank4)"},   {20, "F (Rank0)"},  {21, "H (Rank-1)"},
      {-1, "H (Rank21)"},
  };
  for (auto [step, text] : ranks) {
    std::string t = "x";
    AppendLevelRank(t, step);
    EXPECT_EQ(t, std::string("x") + text) << step;
  }
  const std::pair<int32_t, const char*> cats[] = {
      {0, "アルマタイプ(倍率+1,コンボ猶予+50)"}, {1, "ルインタイプ"}, {2, "ルインタイプ+1"},
      {3, "ロビンタイプ"}, {4, "ロビンタイプ+1"}, {99, "ロビンタイプ+1"}, {100, ""}, {-1, ""}};
  for (auto [cat, text] : cats) EXPECT_EQ(CatTypeText(cat), text) << cat;
  const std::pair<int32_t, const char*> forces[] = {
      {0, ""}, {2, "≪D.MOSK FORCE TYPE≫"}, {3, "≪HELP FORCE TYPE≫"}, {4, "≪VICTORY FORCE TYPE≫"},
      {5, "≪SEACRET BUTY FORCE TYPE≫"}, {8, "≪ZORBEL FORCE TYPE≫"}, {1, ""}};
  for (auto [force, text] : forces) EXPECT_EQ(ForceTypeText(force), text) << force;
  EXPECT_EQ(DeviceText(1), "吸着装置");
  EXPECT_EQ(DeviceText(2), "LB装置");
  EXPECT_EQ(DeviceText(0), "");
}

TEST(MenuTexts, EmptyStarsAndBombsLeaveTheirLinesBare) {
  FormDriver f;
  f.P().Speed = 0;
  f.P().BombStock = 0;
  f.P().CatType = 100;
  std::string t = "left from before";
  CatStatusText(f.g, t);
  EXPECT_EQ(t.rfind("★ヴォルマン", 0), 0u);
  EXPECT_NE(t.find("　　　スピード > \r"), std::string::npos);
  EXPECT_NE(t.find("　　　　　ボム > \r"), std::string::npos);
  EXPECT_NE(t.find("　　　　　安定性 > \r"), std::string::npos);
}

// The title's ticks build their texts in the captions' kept room and flash the strip without
// a copy: once the texts have their size, a tick allocates nothing.
TEST(MenuTexts, TicksAtTheTitleDoNotAllocate) {
  FormDriver f;
  f.P().Speed = 5;
  f.P().BombStock = 3;
  for (int i = 0; i < 60; ++i) f.Tick();  // a whole strip cycle: every caption at its size
  AllocWatch::count = 0;
  AllocWatch::on = true;
  for (int i = 0; i < 120; ++i) f.Tick();
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 0);
}

TEST(MenuTexts, OnlyWhileTheTitleIsShown) {
  FormDriver f;
  f.Tick();
  // The first tick has already written the starting 500Ark. With start_box hidden, the new Ark
  // value must not reach the label and the strip's frame must stand still.
  f[C::start_box].visible = false;
  f.P().Ark = 777;
  const int frame = f.s().TitleFrame;
  f.Tick();
  EXPECT_EQ(f[C::cat_l2].caption, "★スピリット > 500Ark");
  EXPECT_EQ(f.s().TitleFrame, frame);
}

TEST(TitleMenu, CustomOpensTheShopAndBackClosesIt) {
  FormDriver f;
  // Drops whatever was recorded while the form was set up, so the lists below hold only what the
  // three clicks caused.
  f.io.Clear();
  ASSERT_TRUE(f.Click(C::Label12));
  EXPECT_TRUE(f.Shown(C::start_box2));
  ASSERT_TRUE(f.Click(C::Label13));
  EXPECT_FALSE(f.Shown(C::start_box2));
  ASSERT_TRUE(f.Click(C::score_l));
  EXPECT_EQ(f.io.sounds, (std::vector<RecordingServices::Sound>{
                             {0, "1.wav"}, {0, "1.wav"}, {0, "3.wav"}}));
  EXPECT_EQ(f.io.music, (std::vector<std::string>{"cats.mid", "ruin.mid"}));
}

TEST(TitleMenu, TheOpenShopCoversTheMenuLabels) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label12));
  // Click returns false for a label that cannot be reached, and StoryPage staying 0 shows that no
  // handler ran behind the shop.
  for (C::Id id : {C::Label4, C::Label3, C::Label10, C::Label19, C::mes_l})
    EXPECT_FALSE(f.Click(id)) << f[id].name;
  EXPECT_EQ(f.s().StoryPage, 0);
  EXPECT_TRUE(f.Shown(C::start_box2));
}

}  // namespace
