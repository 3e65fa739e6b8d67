// The game with nothing beside it but a save: no pictures, no sounds, no music, no name list.
// It says what is missing, then plays without pictures and never crashes.
#include <gtest/gtest.h>

#include "frontend/form.h"
#include "frontend/save.h"
#include "player/controls.h"
#include "support/form_driver.h"
#include "whole/invariants.h"

TEST(EmptyFolders, TheGamePlaysWithOnlyASave) {
  FormDriver d(FormDriver::Deferred{});
  d.folder.Write("dat/my.dat", ShiftJis(FormatProgress(FreshProgress())));
  d.folder.Write("cg/.keep", "");
  d.Create();
  EXPECT_FALSE(d.io.messages.empty());  // the missing name list and pictures are reported
  EXPECT_TRUE(d.g[C::start_box].visible);
  EXPECT_EQ(d.P().Ark, 500);  // the save itself was read

  ASSERT_TRUE(d.Click(C::Label3));
  EXPECT_FALSE(d.g[C::start_box].visible);
  for (int s = 0; s < kSpriteSlots; ++s) EXPECT_FALSE(d.g.s.SpriteBitmaps[s].Loaded()) << s;
  FormKeyDown(d.g, VK_Z);
  for (int i = 0; i < 300; ++i) {
    d.Run(60);
    if (i % 20 == 0) FormKeyDown(d.g, i % 40 ? VK_LEFT : VK_RIGHT);
    const std::string fault = CheckInvariants(d.g);
    ASSERT_TRUE(fault.empty()) << fault;
  }
  EXPECT_GT(d.P().StageDistance, 250);
  FormClose(d.g);
  TestGame again(1, d.folder.path);
  BuildForm(again.g);
  LoadProgress(again.g);  // reports the missing name list again; the save itself reads
  EXPECT_EQ(again.P().PlayCount, 1);
}
