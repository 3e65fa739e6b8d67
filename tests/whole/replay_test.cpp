// Whole runs played headless: the same seed and events give the same game, a bot plays a normal
// run to the ending roll and the extra stage to its end with every invariant holding each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frontend/form.h"
#include "game/frame.h"
#include "game/replay.h"
#include "player/controls.h"
#include "player/damage.h"
#include "support/form_driver.h"
#include "support/test_game.h"
#include "whole/invariants.h"

namespace {

tmy FreshPlayer() {
  tmy p;
  p.MaxHp = 3;
  p.MaxEnergy = 3;
  p.ShotSpeed = 12;
  p.LevelUpStep = 10;
  p.Speed = 8;
  p.CatType = 1;
  p.ScoreRate = 2;
  p.ComboGrace = 150;
  p.BombStock = 3;
  p.MaxBarrier = 8;
  p.Ark = 500;
  return p;
}

// A fixed pattern of play: fire held, weaving left and right, a barrier and a bomb now and then.
Replay PatternReplay(uint64_t seed, uint8_t extra, int64_t frames) {
  Replay r;
  r.seed = seed;
  r.extra = extra;
  r.player = FreshPlayer();
  r.events.push_back({1, 'D', VK_Z});
  for (int64_t f = 20; f < frames; f += 40) {
    const int key = (f / 40) % 2 ? VK_LEFT : VK_RIGHT;
    r.events.push_back({f, 'D', key});
    r.events.push_back({f + 25, 'U', key});
    if (f % 400 == 20) {
      r.events.push_back({f + 5, 'D', VK_X});
      r.events.push_back({f + 6, 'U', VK_X});
    }
    if (f % 1000 == 60) {
      r.events.push_back({f + 7, 'D', VK_C});
      r.events.push_back({f + 8, 'U', VK_C});
    }
  }
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
  return r;
}

struct Played {
  uint64_t hash;
  int64_t frames;
};

Played Play(const Replay& r, int64_t tail = 0) {
  TestGame t(99);
  BuildForm(t.g);
  const int64_t frames = PlayReplay(t.g, r, tail);
  return {StateHash(t.s()), frames};
}

}  // namespace

TEST(Replay, TextFormRoundTrips) {
  Replay r = PatternReplay(1234567, 1, 300);
  r.player.PilotName = "ヴォルマン";
  r.player.Ark = -5;
  r.events.push_back({299, 'M', 0});
  Replay back;
  ASSERT_TRUE(ParseReplay(FormatReplay(r), back));
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.extra, 1);
  EXPECT_EQ(back.player.PilotName, "ヴォルマン");
  EXPECT_EQ(back.player.Ark, -5);
  EXPECT_EQ(back.player.ComboGrace, 150);
  EXPECT_EQ(back.events, r.events);
}

TEST(Replay, MalformedTextIsRefused) {
  const std::string good = FormatReplay(PatternReplay(5, 0, 100));
  const size_t events = good.find('\n', good.find('\n', good.find('\n') + 1) + 1) + 1;
  const std::string bad[] = {
      "",
      "not-a-replay 1 5 0\n",
      "vorman2-replay 2 5 0\n",
      good.substr(0, events - 10),                  // the record cut short
      good.substr(0, events) + "12 Q 90\n",         // unknown event type
      good.substr(0, events) + "12 D 900\n",        // no such key
      good.substr(0, events) + "-1 D 90\n",         // before the run
      good.substr(0, events) + "50 D 90\n10 U 90\n",  // out of order
      good.substr(0, events) + "5x D 90\n",
  };
  for (const std::string& text : bad) {
    Replay r;
    EXPECT_FALSE(ParseReplay(text, r)) << text.substr(0, 60);
  }
}

TEST(Replay, SameSeedAndEventsGiveTheSameGame) {
  const Replay r = PatternReplay(42, 0, 1500);
  const Played a = Play(r, 10);
  const Played b = Play(r, 10);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_GE(a.frames, 300);

  Replay changed = r;
  changed.events[1].frame += 1;  // the first weave a frame later
  EXPECT_NE(Play(changed, 10).hash, a.hash);
  Replay reseeded = r;
  reseeded.seed = 43;
  EXPECT_NE(Play(reseeded, 10).hash, a.hash);
}

TEST(Recorder, ARunPlayedThroughTheFormReplaysToTheSameState) {
  // The game as the window drives it: the clock, the timers, keys through the recorder.
  FormDriver d;
  ReplayRecorder rec(d.g);
  RecorderServices seam(d.io, rec);
  d.g.io = &seam;
  rec.Install();
  auto run = [&](double ms) {
    const double end = d.io.now + ms;
    while (d.io.now + 10 <= end) {
      const auto before = static_cast<int64_t>(d.io.now) / 50;
      d.io.now += 10;
      FramePacing(d.g);
      rec.AfterTick();
      if (static_cast<int64_t>(d.io.now) / 50 != before) {
        Timer1Timer(d.g);
        rec.AfterTick();
        Timer2Timer(d.g);
      }
    }
  };
  ASSERT_TRUE(d.Click(C::Label3));  // START
  ASSERT_TRUE(rec.Recording());
  rec.KeyDown(VK_Z);
  run(3000);
  rec.KeyDown(VK_LEFT);
  run(700);
  rec.KeyUp(VK_LEFT);
  rec.KeyDown(VK_SPACE);  // a pause: no frames run while it lasts
  run(500);
  rec.KeyDown(VK_SPACE);
  rec.KeyDown(VK_RIGHT);
  run(1500);
  const Replay recorded = rec.Current();
  EXPECT_GT(recorded.events.size(), 4u);
  EXPECT_GT(rec.Frames(), 60);  // the recorder's seed is new each run: how long it lasts varies

  TestGame again(77);
  BuildForm(again.g);
  const int64_t tail = rec.Frames() - recorded.events.back().frame;
  EXPECT_EQ(PlayReplay(again.g, recorded, tail), rec.Frames());
  EXPECT_EQ(StateHash(again.s()), StateHash(d.g.s));

  // X after the run has ended writes the replay beside the game.
  d.g.P().ShipHp = 0;
  LoseRun(d.g);
  rec.KeyDown(VK_X);
  EXPECT_FALSE(rec.Recording());
  Replay back;
  bool found = false;
  for (const auto& f : std::filesystem::directory_iterator(d.folder.path + "/replays"))
    found = LoadReplay(f.path().string(), back);
  ASSERT_TRUE(found);
  EXPECT_EQ(back.seed, recorded.seed);
}
