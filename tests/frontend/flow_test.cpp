// The flow of a run through the form: starting from the title and the shop, the run reset, the
// stage end with its zoom, the game clear, and the way back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/form.h"
#include "frontend/run_flow.h"
#include "frontend/save.h"
#include "frontend/sound.h"
#include "frontend/text_file.h"
#include "support/form_driver.h"

namespace {

using Sound = RecordingServices::Sound;

// Both the number and the file name of an entry must match; its place in the list and any repeats
// do not matter.
bool Heard(const RecordingServices& io, Sound s) {
  return std::find(io.sounds.begin(), io.sounds.end(), s) != io.sounds.end();
}

TEST(RunStart, TitleEnterShopEnterRuns) {
  FormDriver f;
  f.Tick();
  f.io.Clear();
  // A leftover flag is planted here, so the 0 checked below can only come from the first Enter,
  // which opens the shop.
  f.s().ExtraStageMode = 1;
  f.Press(VK_RETURN);
  ASSERT_TRUE(f.Shown(C::start_box2));
  EXPECT_EQ(f.s().ExtraStageMode, 0);
  EXPECT_EQ(f.io.music.back(), "cats.mid");
  EXPECT_TRUE(Heard(f.io, {0, "1.wav"}));
  f.Tick();
  f.Press(VK_RETURN);
  EXPECT_FALSE(f.Shown(C::start_box));
  EXPECT_FALSE(f[C::start_box2].visible);
  EXPECT_EQ(f.P().PlayCount, 1);
  EXPECT_EQ(f.io.music.back(), "redstar.mid");
  // The count is taken after the run has begun, so the check covers frames added since then and
  // not the counter's absolute value.
  const int32_t before = f.s().FrameCounter;
  f.Run(600);
  EXPECT_GE(f.s().FrameCounter - before, 9);  // frames run once the title is gone
}

TEST(RunStart, HalfAMinuteOfPlayThenCloseSavesTheRun) {
  FormDriver f;
  f.Press(VK_RETURN);
  f.Run(100);
  f.Press(VK_RETURN);
  // Z is held down across the whole run instead of being pressed once, and it is released before
  // the form closes.
  FormKeyDown(f.g, VK_Z);
  f.Run(30000);
  FormKeyUp(f.g, VK_Z);
  EXPECT_GE(f.s().FrameCounter, 400);
  // EndStage sets ShotsFired back to 0, so the sum also accepts a run that has just entered a new
  // stage: 0 shots with StageIndex 1 still passes.
  EXPECT_GT(f.P().ShotsFired + f.P().StageIndex, 0);
  FormClose(f.g);
  // A second game on the same folder has none of the first one's memory, so the values checked
  // below must have gone through the save file.
  TestGame next(1, f.folder.path);
  ASSERT_TRUE(LoadProgress(next.g));
  EXPECT_EQ(next.P().PlayCount, 1);
  EXPECT_EQ(next.P().Ark, f.P().Ark);
  EXPECT_GE(next.P().Ark, 500);
  // The record file is Shift-JIS while the literals here are UTF-8, so the text is converted
  // before the search.
  const std::string record = ShiftJisToUtf8(f.folder.Read("記録.txt")).value();
  EXPECT_NE(record.find("プレイ回数：1回"), std::string::npos);
}

// Fields are first filled with values that differ from a fresh run's, so a reset that skips one of
// them shows. Others are filled to prove that the reset leaves them alone: the shot table,
// CapsuleCat and CapsuleLevelBonus.
TEST(RunStart, StartClickResetsTheRun) {
  FormDriver f;
  tmy& p = f.P();
  GameState& s = f.s();
  // Type 3 decides two results below: the music is help.mid and LevelBase is 1, where the other
  // types tried in the next test give 10.
  p.ForceType = 3;
  p.BombStock = 4;
  // The combo bar's full value follows from this: with a grace of 200 it is expected to be 250.
  p.ComboGrace = 200;
  p.CatType = 0;
  p.Score = 999;
  p.Level = 7;
  p.StageIndex = 5;
  p.StageDistance = 1080;
  p.Barrier = 3;
  s.Combo = 12;
  s.ExtraStageMode = 1;
  s.GameOver = 1;
  s.AllCleared = 1;
  s.KeyLeft = 1;
  s.EnemyTable[3].Age = 5;
  s.SpiritTable[699].Age = 2;
  s.EnemyBulletTable[0].Age = 9;
  s.ShotTable[4].Age = 3;  // shots stay
  s.CapsuleHp.live = true;
  s.CapsuleCat.live = true;  // stays
  s.CapsuleLevelBonus = {true, 40, 120};  // stays, still falling where it was
  s.BarrierHitCount = 20;
  // Recording starts afresh here, so the exact music and sound lists below hold nothing but what
  // the START click caused.
  f.io.Clear();
  ASSERT_TRUE(f.Click(C::Label3));

  EXPECT_FALSE(f[C::start_box].visible);
  EXPECT_EQ(s.ExtraStageMode, 0);
  EXPECT_EQ(s.StageMusic, "help.mid");
  EXPECT_EQ(f.io.music, std::vector<std::string>{"help.mid"});
  EXPECT_EQ(p.PilotName, "ヴォルマン");
  EXPECT_EQ(p.ShipHp, 3);
  EXPECT_EQ(p.Energy, 2);
  EXPECT_EQ(p.BlueBombs, 4);
  EXPECT_EQ(p.Barrier, 0);
  EXPECT_EQ(f[C::combo_l].maxValue, 250);
  EXPECT_EQ((std::array{p.ShipInvincibleTimer, p.ShipX, p.ShipY}), (std::array{1, 150, 300}));
  EXPECT_EQ((std::array{p.Score, p.Level, p.StageIndex, p.StageDistance, s.Combo}),
            (std::array{0, 0, 0, 0, 0}));
  EXPECT_EQ(s.LevelBase, 1);
  EXPECT_EQ(s.BarrierHitCount, 0);
  EXPECT_EQ(s.EnemyTable[3].Age, 0);
  EXPECT_EQ(s.SpiritTable[699].Age, 0);
  EXPECT_EQ(s.EnemyBulletTable[0].Age, 0);
  EXPECT_EQ(s.ShotTable[4].Age, 3);
  EXPECT_FALSE(s.CapsuleHp.live);
  EXPECT_TRUE(s.CapsuleCat.live);
  EXPECT_TRUE(s.CapsuleLevelBonus.live);
  EXPECT_EQ((std::array{s.CapsuleLevelBonus.x, s.CapsuleLevelBonus.y}), (std::array{40, 120}));
  // The flags are uint8_t, so the expected array names its type; a bare {0, 0, 0} would deduce int
  // and the two arrays would not compare.
  EXPECT_EQ((std::array{s.GameOver, s.AllCleared, s.KeyLeft}), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(p.PlayCount, 1);
  EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{1, "start.wav"}}));
}

// Each row differs from type 0 in what its type changes: 2 sets WidePickup, 3 lowers LevelBase to
// 1, and 5 turns a stock of one bomb into three. Type 8 gives the same four values as type 0.
TEST(RunStart, ForceTypesSetMusicBombsAndPickup) {
  struct Case {
    int32_t force;
    const char* music;
    int32_t bombs;
    uint8_t wide;
    int32_t levelBase;
  };
  const Case cases[] = {{0, "redstar.mid", 1, 0, 10}, {2, "2.mid", 1, 1, 10},
                        {3, "help.mid", 1, 0, 1},     {4, "victory.mid", 1, 0, 10},
                        {5, "redstar.mid", 3, 0, 10}, {8, "redstar.mid", 1, 0, 10}};
  for (const Case& c : cases) {
    // A new driver for each row keeps one type's settings from reaching the next. The type and the
    // stock must be set before SelectCat, which works out the run's values from them.
    FormDriver f;
    f.P().ForceType = c.force;
    f.P().BombStock = 1;
    SelectCat(f.g, 0);
    EXPECT_EQ(f.s().StageMusic, c.music) << c.force;
    EXPECT_EQ(f.P().BlueBombs, c.bombs) << c.force;
    EXPECT_EQ(f.s().WidePickup, c.wide) << c.force;
    EXPECT_EQ(f.s().LevelBase, c.levelBase) << c.force;
  }
}

TEST(RunStart, OnlyCatZeroStartsARun) {
  FormDriver f;
  f.io.Clear();
  // With cat 1 the call must have no effect on the title, the play count or the music.
  SelectCat(f.g, 1);
  EXPECT_TRUE(f[C::start_box].visible);
  EXPECT_EQ(f.P().PlayCount, 0);
  EXPECT_TRUE(f.io.music.empty());
}

TEST(RunStart, ExtraThenNormalGivesNormalValues) {
  FormDriver f;
  // The extra_b label is hidden in the design and Click fails on a hidden label, so the high score
  // is raised and a tick run before it is clicked.
  f.P().HiScore = 20000000;
  f.Tick();
  ASSERT_TRUE(f.Click(C::extra_b));
  EXPECT_EQ(f.s().ExtraStageMode, 1);
  EXPECT_EQ(f.s().StageMusic, "vice.mid");
  EXPECT_EQ(f.io.music.back(), "vice.mid");
  EXPECT_EQ((std::array{f.P().Level, f.P().ShipHp, f.P().Energy}), (std::array{50, 10, 10}));

  ReturnToTitle(f.g);
  EXPECT_TRUE(f[C::start_box].visible);
  // Going back to the title asks for "not" and does not start the title's own ruin.mid again.
  EXPECT_EQ(f.io.music.back(), "not");
  ASSERT_TRUE(f.Click(C::Label3));
  EXPECT_EQ(f.s().ExtraStageMode, 0);
  EXPECT_EQ(f.s().StageMusic, "redstar.mid");
  EXPECT_EQ((std::array{f.P().Level, f.P().ShipHp, f.P().Energy}), (std::array{0, 3, 2}));
  // The extra stage counts as a play too, so the two starts give 2.
  EXPECT_EQ(f.P().PlayCount, 2);
}

// After the extra stage a normal start plays its force type's music and gets back e0.bmp.
TEST(RunStart, ExtraThenNormalGivesTheForceTypeMusicAndTheNormalSprites) {
  // With Deferred the form is not created yet, so the picture files can be written first and are
  // there when Create loads the sprites.
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  SaveBmp(f.folder / "cg/e0.bmp", SolidPicture(20, 20, 0x00FF00));
  SaveBmp(f.folder / "cg/ea.bmp", SolidPicture(20, 20, 0xFF0000));
  f.Create();
  f.P().ForceType = 4;
  f.P().HiScore = 20000000;
  f.Tick();
  ASSERT_TRUE(f.Click(C::extra_b));
  EXPECT_EQ(f.s().SpriteBitmaps[0].canvas.Pixel(1, 1), 0xFF0000u);
  // The run has to be over for X to lead back to the title.
  f.s().GameOver = 1;
  f.Press(VK_X);
  ASSERT_TRUE(f[C::start_box].visible);
  f.Press(VK_RETURN);
  // The first Enter opened the shop, which plays cats.mid; clearing here leaves just the run's own
  // music in the list.
  f.io.Clear();
  f.Press(VK_RETURN);
  EXPECT_EQ(f.s().ExtraStageMode, 0);
  EXPECT_EQ(f.io.music, std::vector<std::string>{"victory.mid"});
  EXPECT_EQ(f.s().StageMusic, "victory.mid");
  EXPECT_EQ(f.s().SpriteBitmaps[0].canvas.Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ((std::array{f.P().Level, f.P().StageIndex, f.P().ShipHp, f.P().Energy}),
            (std::array{0, 0, 3, 2}));
  f.Run(100);  // the first heads-up update holds them to the caps of a fresh save
  EXPECT_EQ((std::array{f.P().ShipHp, f.P().Energy}), (std::array{1, 1}));
}

TEST(RunStart, SpritesLoadFromTheirFilesAndTheExtraStageSwapsSlotZero) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  SaveBmp(f.folder / "cg/e0.bmp", SolidPicture(20, 20, 0x00FF00));
  SaveBmp(f.folder / "cg/e46.bmp", SolidPicture(40, 40, 0x0000FF));
  SaveBmp(f.folder / "cg/ea.bmp", SolidPicture(20, 20, 0xFF0000));
  f.Create();
  // The slot gets a known picture after creation, so the second LoadSprites shows that a missing
  // file leaves the slot's old canvas in place.
  f.s().SpriteBitmaps[5].canvas = SolidPicture(4, 4, 0x123456);  // e5.bmp is missing
  LoadSprites(f.g);
  const Bitmap& e0 = f.s().SpriteBitmaps[0];
  EXPECT_EQ(e0.canvas.Pixel(1, 1), 0x00FF00u);
  EXPECT_TRUE(e0.transparent);
  // The picture is green all over, so a transparent colour of black cannot have been picked up
  // from its pixels.
  EXPECT_EQ(e0.TransparentColor(), 0x000000u);
  EXPECT_EQ(f.s().SpriteBitmaps[46].canvas.Width(), 40);
  EXPECT_EQ(f.s().SpriteBitmaps[5].canvas.Pixel(0, 0), 0x123456u);  // kept as it was
  // LoadSprites chooses between e0.bmp and ea.bmp by this flag, so it must be set before the call.
  f.s().ExtraStageMode = 1;
  LoadSprites(f.g);
  EXPECT_EQ(f.s().SpriteBitmaps[0].canvas.Pixel(1, 1), 0xFF0000u);
}

// The ship's picture of a run follows its speed: my.bmp up to 9, my2.bmp from 10.
TEST(RunStart, TheShipPictureFollowsTheSpeed) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  SaveBmp(f.folder / "cg/my.bmp", SolidPicture(30, 30, 0x00FF00));
  SaveBmp(f.folder / "cg/my2.bmp", SolidPicture(30, 30, 0xFF0000));
  f.Create();
  // The speeds go up past the limit and then back to 9, so the picture has to be chosen anew at
  // each start; a one-way switch to my2.bmp would fail on the last pair.
  for (auto [speed, colour] : {std::pair{5, 0x00FF00u}, {9, 0x00FF00u}, {10, 0xFF0000u},
                               {20, 0xFF0000u}, {9, 0x00FF00u}}) {
    f.P().Speed = speed;
    ASSERT_TRUE(f.Click(C::Label3)) << speed;
    EXPECT_EQ(f.s().SpriteBitmaps[kShipSprite].canvas.Pixel(15, 15), colour) << speed;
    // START lies on the title, which the run has hidden, so the title must come back before the
    // next click.
    ReturnToTitle(f.g);
  }
}

TEST(EndStage, ZoomsIn61PacedStepsThenBeginsTheNextStage) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label3));
  tmy& p = f.P();
  p.StageIndex = 2;
  p.StageDistance = 1080;
  p.Misses = 3;
  p.ShotsFired = 40;
  f.s().LevelBonus = 6;
  f.s().StageMaxCombo = 90;
  f.io.Clear();
  f.io.delayed = 0;
  EndStage(f.g);
  EXPECT_EQ(f.io.repaints, 61);
  // Each of the 61 steps repaints once and waits 10, which makes 610.
  EXPECT_EQ(f.io.delayed, 610);
  EXPECT_EQ(p.StageIndex, 3);
  // These counters belong to a single stage, so the next one must begin with all of them at 0.
  EXPECT_EQ((std::array{p.StageDistance, p.Misses, p.ShotsFired, f.s().LevelBonus,
                        f.s().StageMaxCombo}),
            (std::array{0, 0, 0, 0, 0}));
  EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{1, "start.wav"}}));
  // The size is asserted first because the next line reads element 0, which an empty list does not
  // have. The piece is drawn at random, so it is compared with StageMusic and not with a fixed
  // name.
  ASSERT_EQ(f.io.music.size(), 1u);
  EXPECT_EQ(f.io.music[0], f.s().StageMusic);
  EXPECT_TRUE(f.io.messages.empty());
}

TEST(EndStage, ZoomStretchesTheMiddleOfTheField) {
  FormDriver f;
  // The field is black but for columns 0 to 9, so any white left at the edge would mean that the
  // zoom copied from the field's far left.
  f.g.cg.Fill(0x000000);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 10; ++x) f.g.cg.SetPixel(x, y, 0xFFFFFF);  // a white band left
  f.P().StageIndex = 0;
  EndStage(f.g);
  // The band lies outside the copied rectangle, so it is gone after the first step.
  EXPECT_EQ(f.g.cg.Pixel(0, 200), 0x000000u);
}

// Stage 5 is not the last: its end begins stage 6 with a drawn piece and no game clear.
TEST(EndStage, StageFiveLeadsToStageSixWithNewMusic) {
  // The draw is random, so the test accepts any of the eight pieces that ChooseStageMusic can
  // pick.
  const std::set<std::string> pieces = {"1.mid",    "newpower.mid", "trueearth.mid", "hito.mid",
                                        "hosi.mid", "vormant.mid",  "redstar.mid",   "vice.mid"};
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label3));
  f.P().StageIndex = 5;
  f.P().StageDistance = 1080;
  f.io.Clear();
  EndStage(f.g);
  EXPECT_EQ(f.P().StageIndex, 6);
  EXPECT_EQ(f.P().StageDistance, 0);
  EXPECT_TRUE(f.io.messages.empty());
  EXPECT_EQ((std::array{f.s().GameOver, f.s().AllCleared}), (std::array<uint8_t, 2>{0, 0}));
  ASSERT_EQ(f.io.music.size(), 1u);
  EXPECT_EQ(f.io.music[0], f.s().StageMusic);
  EXPECT_EQ(pieces.count(f.s().StageMusic), 1u) << f.s().StageMusic;
  EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{1, "start.wav"}}));
}

// Clearing stage 6 still moves StageIndex on to 7, where the roll runs, but it sets GameOver and
// AllCleared together and leaves the ship with no hit points.
TEST(EndStage, StageSixClearsTheGameAndStartsTheEndingRoll) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label3));
  f.P().StageIndex = 6;
  f.io.Clear();
  EndStage(f.g);
  EXPECT_EQ(f.io.messages, std::vector<std::string>{"GAME CLEAR!!"});
  EXPECT_EQ(f.P().StageIndex, 7);
  EXPECT_EQ(f.P().StageDistance, 0);
  EXPECT_EQ((std::array{f.s().GameOver, f.s().AllCleared}), (std::array<uint8_t, 2>{1, 1}));
  EXPECT_EQ((std::array{f.P().ShipHp, f.P().ShipInvincibleTimer}), (std::array{0, 0}));
  EXPECT_EQ(f.io.music, std::vector<std::string>{"end.mid"});
}

// The ending roll is stage 7: its first frame records it, and the record file says stage 8.
TEST(EndStage, TheEndingRollIsRecordedAsTheEighthStage) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label3));
  f.P().StageIndex = 6;
  // The best stage starts one below the roll's, so a 7 can only come from a frame of the roll
  // itself.
  f.P().BestStage = 6;
  EndStage(f.g);
  const int32_t frames = f.s().FrameCounter;
  f.Run(200);
  // At least one frame must have run, or the BestStage check that follows would say nothing about
  // the roll.
  ASSERT_GT(f.s().FrameCounter, frames);
  EXPECT_EQ(f.P().BestStage, 7);
  // X waits for the roll's hundredth frame.
  f.Press(VK_X);
  EXPECT_FALSE(f[C::start_box].visible);
  FormClose(f.g);
  const std::string record = ShiftJisToUtf8(f.folder.Read("記録.txt")).value();
  // StageIndex counts from 0 and the record from 1, so a best stage of 7 is written as 8.
  EXPECT_NE(record.find("最高到達ステージ：8面\r\n"), std::string::npos) << record;
}

// Unlike the clear after stage 6, this end leaves AllCleared at 0, stays on stage 0 and starts no
// music, so no ending roll follows.
TEST(EndStage, TheExtraStageEndsWithGameClear) {
  FormDriver f;
  f.P().HiScore = 20000000;
  f.Tick();
  ASSERT_TRUE(f.Click(C::extra_b));
  f.io.Clear();
  EndStage(f.g);
  EXPECT_EQ(f.io.messages, std::vector<std::string>{"GAME CLEAR!!"});
  EXPECT_EQ(f.s().GameOver, 1);
  EXPECT_EQ(f.s().AllCleared, 0);
  EXPECT_EQ(f.P().StageIndex, 0);
  EXPECT_EQ(f.P().ShipHp, 0);
  EXPECT_TRUE(f.io.music.empty());
}

TEST(ReturnToTitle, XAfterTheRunShowsTheTitleWithoutItsMusic) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label3));
  f.s().GameOver = 1;
  f.s().SubFireState = 2;
  f.io.Clear();
  f.Press(VK_X);
  ASSERT_TRUE(f[C::start_box].visible);
  EXPECT_EQ(f.s().SubFireState, 0);
  EXPECT_EQ(f.io.music, std::vector<std::string>{"not"});
  const int32_t frames = f.s().FrameCounter;
  // The same kind of wait lets frames pass during play, so an unchanged counter means that the
  // title holds the game still.
  f.Run(300);
  EXPECT_EQ(f.s().FrameCounter, frames);  // no frames behind the title
}

TEST(StageMusic, EachDrawPicksItsPiece) {
  const char* pieces[] = {"1.mid",      "newpower.mid", "trueearth.mid", "hito.mid",
                          "hosi.mid",   "vormant.mid",  "redstar.mid",   "vice.mid"};
  TestGame t;
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) {
    // The copy is taken before the call, since drawing advances the generator. The copy's draw
    // then foretells the piece: a draw of 2 must give trueearth.mid.
    Rng copy = t.s().rng;
    const int32_t draw = copy.Next(8);
    ChooseStageMusic(t.g);
    EXPECT_EQ(t.s().StageMusic, pieces[draw]);
    EXPECT_EQ(t.io.music.back(), t.s().StageMusic);
    seen.insert(t.s().StageMusic);
  }
  // In 400 even draws the chance of missing one of the eight pieces is next to nothing.
  EXPECT_EQ(seen.size(), 8u);
}

// A draw of the piece already playing starts it again from its beginning.
TEST(StageMusic, TheSamePieceDrawnAgainIsPlayedAgain) {
  TestGame t;
  int repeats = 0;
  for (int i = 0; i < 100; ++i) {
    const std::string before = t.s().StageMusic;
    const size_t plays = t.io.music.size();
    ChooseStageMusic(t.g);
    // Every call must add exactly one entry to the music list, even when the piece is the one
    // already chosen.
    ASSERT_EQ(t.io.music.size(), plays + 1);
    // The comparison adds 1 for a repeat and 0 otherwise. With one chance in eight per draw, about
    // twelve repeats are expected in 100.
    repeats += t.s().StageMusic == before;
  }
  EXPECT_GT(repeats, 0);
}

}  // namespace
