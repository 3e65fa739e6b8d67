// "PAUSE" over the play field while a run is paused, drawn by the window layer on the client
// picture (never into the game's surfaces), and gone on resume or back at the title.
#include <gtest/gtest.h>

#include "game/pause_notice.h"
#include "platform/headless.h"
#include "support/form_driver.h"

namespace {

constexpr int kSpace = 32;
constexpr Color kNoticeFrame = 0xC0C0C0;

// Pixels of the notice's frame colour within 60 × 30 of the field's middle (150, 200).
int NoticePixels(const Canvas& c) {
  int n = 0;
  for (int y = 170; y < 230; ++y)
    for (int x = 90; x < 210; ++x) n += c.Pixel(x, y) == kNoticeFrame;
  return n;
}

TEST(PauseNotice, ShownOverTheFieldWhilePausedAndGoneOnResume) {
  FormDriver d;
  ASSERT_TRUE(d.Click(C::Label3));  // START
  ASSERT_FALSE(TitleShown(d.g));
  ScriptedEvents src;
  HostLoop loop(src, d.g.ui);
  // Wired as the game's main does.
  loop.on.timer1 = [&] {
    Timer1Timer(d.g);
    UpdatePauseNotice(d.g, loop);
  };
  loop.on.framePacing = [&] {
    FramePacing(d.g);
    return d.g.s.NextFrameTime;
  };
  loop.on.keyDown = [&](int key) {
    FormKeyDown(d.g, key);
    UpdatePauseNotice(d.g, loop);
  };
  loop.on.keyUp = [&](int key) { FormKeyUp(d.g, key); };
  src.Key(500, kSpace);
  src.Key(520, kSpace, false);
  src.Key(1500, kSpace);
  src.Key(1520, kSpace, false);

  loop.RunUntil(400);
  ASSERT_NE(src.lastPicture, nullptr);
  EXPECT_EQ(NoticePixels(*src.lastPicture), 0);

  loop.RunUntil(1000);
  ASSERT_EQ(d.g.s.Paused, 1);
  EXPECT_GT(NoticePixels(*src.lastPicture), 50);
  ASSERT_NE(d[C::cg].view, nullptr);
  EXPECT_EQ(NoticePixels(*d[C::cg].view), 0) << "drawn into the play field";

  loop.RunUntil(2000);
  ASSERT_EQ(d.g.s.Paused, 0);
  EXPECT_EQ(NoticePixels(*src.lastPicture), 0);

  // Paused, then back at the title: no notice over the title panel.
  src.Key(2100, kSpace);
  loop.RunUntil(2300);
  EXPECT_GT(NoticePixels(*src.lastPicture), 50);
  d[C::start_box].visible = true;
  loop.RunUntil(2500);
  EXPECT_EQ(NoticePixels(*src.lastPicture), 0);
}

}  // namespace
