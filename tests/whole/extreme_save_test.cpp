// Edited saves at the ends of int32: every integer line 2147483647, or -2147483648, loaded,
// held, then played: the title's texts, START, 200 frames with the keys of play, a hit on the
// ship, the close. Every invariant holds, no text runs away, and in the sanitizer build no
// arithmetic on a saved value overflows.
#include <gtest/gtest.h>

#include <limits>

#include "frontend/form.h"
#include "frontend/save.h"
#include "player/controls.h"
#include "player/damage.h"
#include "support/form_driver.h"
#include "whole/invariants.h"

namespace {

// No caption of the window needs more than a few hundred bytes; a runaway one would be huge.
size_t LongestCaption(Game& g) {
  size_t n = 0;
  for (int id = 0; id < C::kCount; ++id) n = std::max(n, g[static_cast<C::Id>(id)].caption.size());
  return n;
}

// Runs until `frames` more frames have run, pressing the keys of play along the way (X only
// while the run lasts: after it, X leaves for the title).
void Play(FormDriver& d, int frames) {
  const int keys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_X, VK_C};
  for (int done = 0, turn = 0; done < frames; ++turn) {
    ASSERT_FALSE(d.Shown(C::start_box)) << "back on the title after " << done << " frames";
    const int32_t before = d.g.s.FrameCounter;
    const int key = keys[turn % 6] == VK_X && d.g.s.GameOver ? VK_Z : keys[turn % 6];
    FormKeyDown(d.g, key);
    d.Run(60);
    FormKeyUp(d.g, key);
    done += (d.g.s.FrameCounter - before + 1000) % 1000;
    ASSERT_EQ(CheckInvariants(d.g), "") << "after " << done << " frames";
  }
}

TEST(ExtremeSave, EveryLineAtAnEndOfInt32IsHeldAndPlays) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  for (const int32_t value : {kMax, kMin}) {
    FormDriver d(FormDriver::Deferred{});
    WriteStartFiles(d.folder);
    std::string file;
    for (int line = 1; line <= 37; ++line) file += (line == 3 ? "" : std::to_string(value)) + "\r\n";
    d.folder.Write("dat/my.dat", file);
    d.Create();
    EXPECT_EQ(d.io.messages.size(), 1u) << value;  // the held lines, told once
    const std::string told = d.io.messages.empty() ? "" : d.io.messages.back();
    EXPECT_NE(told.find("26行目: " + std::to_string(value)), std::string::npos) << told;
    EXPECT_EQ(d.P().Ark, value);  // any Ark is usable
    d.Tick();
    EXPECT_TRUE(d.Click(C::Label12));  // the shop and its status texts
    d.Tick();
    EXPECT_LT(LongestCaption(d.g), 1000u) << value;
    d.Press(VK_RETURN);  // START
    ASSERT_FALSE(d.Shown(C::start_box)) << value;
    EXPECT_EQ(d.P().PlayCount, value == kMax ? kMax : kMin + 1);
    FormKeyDown(d.g, VK_Z);
    Play(d, 200);
    DamageShip(d.g, 0);  // the first hit, whatever it came to in play
    d.P().BlueBombs = kMax;  // a run field no save reaches, drawn all the same
    Play(d, 5);
    EXPECT_LT(LongestCaption(d.g), 1000u) << value;
    d.io.Clear();
    testing::internal::CaptureStderr();
    FormClose(d.g);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(d.io.nativeErrors.empty());
    // What was held is what was saved: the next start tells nothing.
    TestGame again(1, d.folder.path);
    BuildForm(again.g);
    EXPECT_TRUE(LoadProgress(again.g));
    EXPECT_TRUE(again.io.messages.empty()) << again.io.messages.front();
  }
}

}  // namespace
