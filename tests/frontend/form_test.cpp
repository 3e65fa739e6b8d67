// The window as built from its design, the start-up sequence, close and destroy.
#include <gtest/gtest.h>

#include <set>

#include "frontend/form_design.h"
#include "platform/image_io.h"
#include "support/form_driver.h"

namespace {

TEST(WindowDesign, EveryComponentOnceWithItsNameAndAParentPanel) {
  std::set<std::string> names;
  // The insert reports false for a name already in the set, so a repeated name fails at its own
  // row.
  for (const DesignRow& r : WindowDesign()) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    // A negative parent means that the component lies directly on the window. Otherwise it is an
    // index into the same table, and it must be lower than the row's own id so that the panel is
    // drawn first.
    if (r.parent >= 0) {
      EXPECT_EQ(WindowDesign()[r.parent].kind, CompKind::Panel) << r.name;
      EXPECT_LT(r.parent, static_cast<int>(r.id)) << r.name << " drawn before its panel";
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(C::kCount));
}

// x and y are counted from the parent panel, not from the window. Label17 at 3, 124 lies in
// start_box3 at 0, 280, which lies in start_box2 at 12, 11, so in the window it is at 15, 415.
struct Placed {
  C::Id id;
  const char* name;
  int parent, x, y, w, h;
  bool visible;
};

TEST(WindowDesign, BuildFormPlacesComponentsWithTheirLooks) {
  FormDriver f;
  const Placed cases[] = {
      {C::cg, "cg", -1, 0, 0, 300, 400, true},
      {C::state_l, "state_l", -1, 312, 12, 157, 185, true},
      {C::lv_bonus_l2, "lv_bonus_l2", -1, 316, 340, 149, 9, true},
      {C::start_box, "start_box", -1, 0, 0, 481, 453, true},
      {C::title_cg, "title_cg", C::start_box, -20, 0, 189, 453, true},
      {C::extra_b, "extra_b", C::start_box, 292, 316, 89, 33, false},
      {C::score_l, "score_l", C::start_box, 0, 396, 481, 53, true},
      {C::start_box2, "start_box2", C::start_box, 12, 11, 465, 429, false},
      {C::cat1, "cat1", C::start_box2, 388, 208, 64, 64, true},
      {C::custom_l12, "custom_l12", C::start_box2, 311, 308, 150, 25, true},
      {C::Label13, "Label13", C::start_box2, 320, 384, 138, 33, true},
      {C::start_box3, "start_box3", C::start_box2, 0, 280, 465, 149, false},
      {C::Label17, "Label17", C::start_box3, 3, 124, 350, 21, true},
      {C::Label25, "Label25", C::start_box4, 3, 120, 298, 25, true},
  };
  for (const Placed& c : cases) {
    const Component& k = f[c.id];
    EXPECT_EQ(k.name, c.name);
    EXPECT_EQ(k.parent, c.parent) << c.name;
    EXPECT_EQ((std::array{k.x, k.y, k.w, k.h}), (std::array{c.x, c.y, c.w, c.h})) << c.name;
    EXPECT_EQ(k.visible, c.visible) << c.name;
  }
  // The component points at the game's own canvas, so it shows what is drawn there without a copy.
  EXPECT_EQ(f[C::cg].view, &f.g.cg);
  EXPECT_FALSE(f[C::bak].visible);
  EXPECT_FALSE(f[C::bak2].visible);

  const Component& menu = f[C::Label3];
  EXPECT_EQ(menu.caption, "START");
  EXPECT_EQ(menu.color, 0x00001Cu);
  EXPECT_EQ(menu.font.color, 0x0000FFu);
  EXPECT_EQ(menu.font.height, 16);
  EXPECT_EQ(menu.font.style, fsBold | fsItalic);
  EXPECT_EQ(menu.align, Align::Center);
  const Component& frame = f[C::Shape6];
  EXPECT_TRUE(frame.rounded);
  EXPECT_EQ(frame.penColor, 0x0000B5u);
  EXPECT_EQ(frame.penWidth, 3);
  EXPECT_EQ(f[C::lv_bonus_l2].foreColor, 0xFF00FFu);
  // Full at 150 before any level-up, so an LV BONUS capsule's 150 frames fill it.
  EXPECT_EQ(f[C::lv_bonus_l2].maxValue, 150);
  EXPECT_EQ(f[C::cat_l].font.face, "ＭＳ ゴシック");
  EXPECT_TRUE(f[C::cat1].stretch);
  EXPECT_EQ(f[C::Label2].caption, "ヴォルマンⅡ");
  EXPECT_EQ(f[C::Label10].caption, "ｽｺｱ初期化");
}

// Clicks and mouse-downs are separate handlers, and a label that reacts to one is tested for that
// one. Plain pictures and texts must have neither.
TEST(WindowDesign, HandlersSitOnTheMenuLabelsOnly) {
  FormDriver f;
  for (C::Id id : {C::Label3, C::extra_b, C::Label10, C::Label19})
    EXPECT_TRUE(f[id].onClick) << f[id].name;
  for (C::Id id : {C::Label12, C::Label4, C::mes_l, C::score_l, C::custom_l1, C::custom_l12,
                   C::ex_b, C::ex_b2, C::Label13, C::Label14, C::Label17, C::Label7, C::Label21,
                   C::Label25, C::Label23})
    EXPECT_TRUE(f[id].onMouseDown) << f[id].name;
  for (C::Id id : {C::cg, C::moji_l, C::Label9, C::state_l, C::cat1, C::cat_l})
    EXPECT_FALSE(f[id].onMouseDown || f[id].onClick) << f[id].name;
}

TEST(FormCreate, StartsOnTheTitleWithItsMusicPicturesAndBackground) {
  FormDriver f;
  EXPECT_TRUE(f.Shown(C::start_box));
  EXPECT_FALSE(f.Shown(C::start_box2));
  EXPECT_EQ(f.io.music, std::vector<std::string>{"ruin.mid"});
  EXPECT_TRUE(f.io.messages.empty());
  EXPECT_EQ(f.P().Ark, 500);  // the save file was read
  EXPECT_EQ(f.s().NameLines[0], "名前1");
  EXPECT_EQ(f.s().NameLines[254], "名前255");
  // Slot 50 is the one slot that start-up leaves uncreated.
  for (int i = 0; i < kSpriteSlots; ++i) EXPECT_EQ(f.s().SpriteCreated[i], i != 50) << i;
  for (int i = 0; i < kBgRects; ++i) {
    EXPECT_EQ(f.s().BgState[i], 1);
    EXPECT_EQ(f.s().BgY[i], -100);
    // A size is 50 plus a draw below 100, so it runs from 50 to 149; x is a draw below 300.
    EXPECT_GE(f.s().BgSize[i], 50);
    EXPECT_LT(f.s().BgSize[i], 150);
    EXPECT_GE(f.s().BgX[i], 0);
    EXPECT_LT(f.s().BgX[i], 300);
  }
  for (C::Id id : {C::title_bak1, C::title_bak2, C::title_bak3, C::title_bak4})
    EXPECT_EQ(f[id].picture.Width(), 189) << f[id].name;
  EXPECT_EQ(f[C::title_cg2].picture.Width(), 150);
  EXPECT_EQ(f[C::cat1].picture.Width(), 30);
}

// The generator's step run backwards: each of its three xor-shifts undone in turn.
uint64_t UndoRightShift(uint64_t y, int k) {
  uint64_t x = y;
  for (int i = 0; i < 64 / k + 1; ++i) x = y ^ (x >> k);
  return x;
}
// The same idea from the other end: the lowest k bits are right at the start and each pass settles
// the next k above them.
uint64_t UndoLeftShift(uint64_t y, int k) {
  uint64_t x = y;
  for (int i = 0; i < 64 / k + 1; ++i) x = y ^ (x << k);
  return x;
}
// The forward step shifts right by 12, left by 25 and right by 27, so the undoing must begin with
// 27 and end with 12.
uint64_t StepBack(uint64_t s) {
  return UndoRightShift(UndoLeftShift(UndoRightShift(s, 27), 25), 12);
}

// Start-up draws from the clock-seeded generator exactly 41 numbers: for each background
// rectangle its size then its x, then the one draw that picks the title pictures. Walking the
// generator back 41 steps from where start-up left it and drawing forward again must give
// every value start-up stored, in that order.
TEST(FormCreate, DrawsEachRectangleSizeThenItsXThenThePictureSet) {
  // The seed changes from run to run and the picture set is a matter of chance, so several runs
  // make it likely that both sets are met.
  for (int run = 0; run < 6; ++run) {
    FormDriver f(FormDriver::Deferred{});
    WriteStartFiles(f.folder);
    BuildForm(f.g);
    FormCreate(f.g);
    // The replay works on a copy, so the form's generator keeps the state that the last comparison
    // needs.
    Rng replay = f.s().rng;
    for (int i = 0; i < 41; ++i) replay.state = StepBack(replay.state);
    for (int i = 0; i < kBgRects; ++i) {
      const int32_t size = 50 + replay.Next(100);
      const int32_t x = replay.Next(300);
      EXPECT_EQ(f.s().BgSize[i], size) << "rectangle " << i;
      EXPECT_EQ(f.s().BgX[i], x) << "rectangle " << i;
    }
    // Only a draw of 0 picks the r pictures, so the t pictures come up three times in four.
    const bool bright = replay.Next(4) != 0;
    // Ending on the same state confirms that the replay made 41 draws: two for each rectangle and
    // one for the pictures.
    EXPECT_EQ(replay.state, f.s().rng.state);
    Canvas t1, r1;
    ASSERT_TRUE(LoadPicture(f.folder / "cg/t1.jpg", t1));
    ASSERT_TRUE(LoadPicture(f.folder / "cg/r1.jpg", r1));
    const Canvas& want = bright ? t1 : r1;
    EXPECT_EQ(f[C::title_bak1].picture.Pixel(90, 200), want.Pixel(90, 200)) << "bright " << bright;
  }
}

TEST(FormCreate, MissingPicturesAndNamesAreReportedAndTheTitleStillWorks) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  // Both t1.jpg and r1.jpg are removed because either set may be drawn; this way a title picture
  // is missing in each case.
  for (const char* p : {"cg/t1.jpg", "cg/r1.jpg", "cg/emblem.jpg", "dat/name.dat"})
    std::filesystem::remove(f.folder / p);
  f.Create();
  // The name file gets one message and the missing pictures share another, which makes two.
  ASSERT_EQ(f.io.messages.size(), 2u);
  EXPECT_NE(f.io.messages[0].find("name.dat"), std::string::npos);
  EXPECT_NE(f.io.messages[1].find("emblem.jpg"), std::string::npos);
  // The searched text is the common end of t1.jpg and r1.jpg, so it matches whichever set was
  // drawn.
  EXPECT_NE(f.io.messages[1].find("1.jpg"), std::string::npos);
  // Everything after the pictures ran, and the title goes on.
  EXPECT_EQ(f.g.bak.Width(), 300);
  EXPECT_EQ(f.P().Ark, 500);
  f.Tick();
  EXPECT_TRUE(f.Click(C::Label12));
  EXPECT_TRUE(f.Shown(C::start_box2));
}

TEST(FormClose, SavesAndAFailedSaveIsReported) {
  FormDriver f;
  f.P().Ark = 1234;
  FormClose(f.g);
  EXPECT_TRUE(f.io.messages.empty());
  // The line breaks on both sides make this match a whole line, so 1234 inside a longer number
  // would not pass.
  EXPECT_NE(f.folder.Read("dat/my.dat").find("\r\n1234\r\n"), std::string::npos);
  EXPECT_TRUE(f.folder.Exists("記録.txt"));

  // Without its folder my.dat cannot be written, which forces the save to fail.
  std::filesystem::remove_all(f.folder / "dat");
  // The capture must begin before the close, or the text written to stderr would be missed.
  testing::internal::CaptureStderr();
  FormClose(f.g);  // the folder is gone: reported outside the closing window, and closing goes on
  EXPECT_NE(testing::internal::GetCapturedStderr().find("my.dat"), std::string::npos);
  EXPECT_TRUE(f.io.messages.empty());
  ASSERT_EQ(f.io.nativeErrors.size(), 1u);
  EXPECT_NE(f.io.nativeErrors[0].find("my.dat"), std::string::npos);
  // Destroying the form after the failed save must still release the sprites, with every created
  // flag back to false.
  FormDestroy(f.g);
  for (int i = 0; i < kSpriteSlots; ++i) EXPECT_FALSE(f.s().SpriteCreated[i]);
}

}  // namespace
