// Replays: runs played in the form through its ordinary handlers are recorded, kept in
// replays/ and played back to the same state; the keep rules; the strict text form and its
// refusals; `--verify`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "frontend/form.h"
#include "frontend/run_flow.h"
#include "game/frame.h"
#include "game/replay.h"
#include "player/controls.h"
#include "platform/headless.h"
#include "platform/host_loop.h"
#include "support/form_driver.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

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
Replay PatternReplay(uint64_t seed, bool extra, int64_t frames) {
  Replay r = FreshReplay(FreshPlayer(), seed, extra);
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
  r.end.frames = frames + 10;
  return r;
}

ReplayEnd Play(const Replay& r) {
  TestGame t(99);
  BuildForm(t.g);
  return PlayReplay(t.g, r);
}

// A replay whose start holds something in every kind of row and a text of every kind.
Replay BusyReplay() {
  Replay r = PatternReplay(1234567, true, 300);
  r.date = "2026-12-18 19:30:12";
  GameState& s = r.start;
  s.Player.PilotName = "ヴォルマン \"2\" \\ \x01";
  s.Player.Ark = -5;
  s.EnemyTable[3].Age = 7;
  s.EnemyTable[3].Hp = INT32_MIN;
  s.ShotTable[700].X = 9;  // storage past the used part
  s.EffectAge[999] = 2;
  s.EffectText[999] = "LV BONUS+10";
  s.CapsuleCat = {true, 20, -30};
  s.StageMusic = "vice.mid";
  s.rng.state = ~0ull;
  r.events.push_back({299, 'M', 0});
  r.end = {310, 12345, 2, 0xfedcba9876543210ull};
  return r;
}

// One run through the form: the clock, the timers and keys through the ordinary handlers.
void PlayInTheForm(FormDriver& d, const std::function<void()>& start) {
  start();
  FormKeyDown(d.g, VK_Z);
  d.Run(2500);
  FormKeyDown(d.g, VK_LEFT);
  d.Run(600);
  FormKeyUp(d.g, VK_LEFT);
  FormKeyDown(d.g, VK_SPACE);  // a pause: no frames run while it lasts
  d.Run(400);
  FormKeyDown(d.g, VK_SPACE);
  FormKeyDown(d.g, VK_RIGHT);
  d.Run(1200);
  FormKeyUp(d.g, VK_Z);
  d.Run(300);
}

std::vector<std::string> ReplaysIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(folder, ec))
    names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The form's seam with a message box that stays open while the clock runs on behind it, as the
// window's does: `behind` runs the timers.
struct BoxServices : RecordingServices {
  FormDriver& d;
  double openMs;
  explicit BoxServices(FormDriver& driver, double ms) : d(driver), openMs(ms) {}
  void ShowMessage(std::string_view text) override {
    d.io.ShowMessage(text);
    d.Run(openMs);
  }
  double NowMs() override { return d.io.now; }
};

// An EXTRA run played through the form until "GAME CLEAR!!" (shown for 600 ms with frames
// going on behind it) and X; returns the replay written.
Replay ExtraRunToGameClear(FormDriver& d) {
  BoxServices box(d, 600);
  d.g.io = &box;
  Replay r;
  {
    ReplayRecorder rec(d.g);
    extra_bClick(d.g);
    FormKeyDown(d.g, VK_Z);
    for (int i = 0; i < 400 && d.io.messages.empty(); ++i) d.Run(1000);
    EXPECT_EQ(d.io.messages, std::vector<std::string>{"GAME CLEAR!!"});
    d.Run(500);
    FormKeyDown(d.g, VK_X);
    EXPECT_FALSE(rec.Recording());
    const std::vector<std::string> names = ReplaysIn(ReplayFolder(d.g));
    EXPECT_EQ(names.size(), 1u);
    if (!names.empty()) {
      EXPECT_EQ(LoadReplay(ReplayFolder(d.g) + names[0], r), "");
    }
  }
  d.g.io = &d.io;
  return r;
}

// The window's seam over a host loop on a scripted clock, sounds left out.
struct LoopServices : Services {
  HostLoop& loop;
  explicit LoopServices(HostLoop& l) : loop(l) {}
  void PlaySound(int, std::string_view) override {}
  void PlayMusic(std::string_view) override {}
  void Repaint() override { loop.Repaint(); }
  void Delay(int ms) override { loop.Delay(ms); }
  void ShowMessage(std::string_view text) override {
    messages.emplace_back(text);
    loop.ShowMessage(text);
  }
  bool Confirm(std::string_view text) override { return loop.Confirm(text); }
  void ShowNativeError(std::string_view text) override { messages.emplace_back(text); }
  double NowMs() override { return loop.NowMs(); }
  std::vector<std::string> messages;
};


}  // namespace

TEST(Replay, TextFormRoundTripsEveryField) {
  const Replay r = BusyReplay();
  const std::string text = FormatReplay(r);
  Replay back;
  ASSERT_EQ(ParseReplay(text, back), "");
  EXPECT_EQ(FormatReplay(back), text);
  EXPECT_EQ(StateHash(back.start), StateHash(r.start));
  EXPECT_EQ(back.start.Player.PilotName, r.start.Player.PilotName);
  EXPECT_EQ(back.start.EnemyTable[3].Hp, INT32_MIN);
  EXPECT_EQ(back.start.ShotTable[700].X, 9);
  EXPECT_EQ(back.start.EffectText[999], "LV BONUS+10");
  EXPECT_TRUE(back.start.CapsuleCat.live);
  EXPECT_EQ(back.start.rng.state, ~0ull);
  EXPECT_TRUE(back.extra);
  EXPECT_EQ(back.date, r.date);
  EXPECT_EQ(back.events, r.events);
  EXPECT_EQ(back.end, r.end);
  // Line ends turned into CR LF on the way still read.
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ParseReplay(crlf, back), "");
}

TEST(Replay, RefusedFilesSayWhichLineIsWrong) {
  const std::string good = FormatReplay(BusyReplay());
  auto lineOf = [&](std::string_view start) {
    const size_t at = good.find("\n" + std::string(start));
    return std::count(good.begin(), good.begin() + static_cast<long>(at) + 1, '\n') + 1;
  };
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::string events = good.substr(0, good.find("\nevents ") + 1);
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", "line 1: the file ends here: it was cut short"},
      {"not a replay", "hello\n", "line 1: this is not a replay of the game"},
      {"old format", "vorman2-replay 1 5 0\nヴォルマン\n", "line 1: replay format 1; this game reads format 2"},
      {"other game version", replaced("game 1.8\n", "game 1.7\n"),
       "line 2: recorded by version 1.7 of the game; this is version 1.8"},
      {"cut short in the state", good.substr(0, good.find("\nPlayer.Score ") + 1),
       "line " + std::to_string(lineOf("Player.Score ")) + ": the file ends here: it was cut short"},
      {"cut short in a line", good.substr(0, good.find("\nPlayer.Score ") + 9),
       "line " + std::to_string(lineOf("Player.Score ")) + ": the last line has no end: the file was cut short"},
      {"cut short before the check", good.substr(0, good.find("\ncheck ") + 1),
       "line " + std::to_string(lineOf("check ")) + ": the file ends here: it was cut short"},
      {"a word for a number", replaced("\nPlayer.Ark -5\n", "\nPlayer.Ark lots\n"),
       "line " + std::to_string(lineOf("Player.Ark ")) + ": \"lots\" is not a whole number"},
      {"a field out of place", replaced("\nPlayer.Ark -5\n", "\nPlayer.Arc -5\n"),
       "line " + std::to_string(lineOf("Player.Ark ")) + ": expected the field Player.Ark"},
      {"a flag out of range", replaced("\nPaused 0\n", "\nPaused 300\n"),
       "line " + std::to_string(lineOf("Paused ")) + ": 300 is out of range"},
      {"an unclosed text", replaced("\nStageMusic \"vice.mid\"\n", "\nStageMusic \"vice.mid\n"),
       "line " + std::to_string(lineOf("StageMusic ")) + ": a text has no closing quote"},
      {"an unknown event", events + "events 1\n12 Q 90\n",
       "line " + std::to_string(lineOf("events ") + 1) + ": an event is D, U or M"},
      {"events out of order", events + "events 2\n50 D 90\n10 U 90\n",
       "line " + std::to_string(lineOf("events ") + 2) + ": events must come in the order of their frames"},
      {"a well-formed edit", replaced("\nPlayer.Ark -5\n", "\nPlayer.Ark 99999\n"),
       "line " + std::to_string(lineOf("check ")) + ": the check does not match the lines above: the file was changed"},
      {"lines after the end", good + "more\n",
       "line " + std::to_string(lineOf("check ") + 1) + ": nothing may follow the check line"},
  };
  for (const Case& c : cases) {
    Replay r;
    EXPECT_EQ(ParseReplay(c.text, r), c.message) << c.what;
  }
  TempFolder dir;
  dir.Write("old.replay", "vorman2-replay 1 5 0\n");
  Replay r;
  EXPECT_EQ(LoadReplay(dir / "old.replay", r),
            dir / "old.replay" + ": line 1: replay format 1; this game reads format 2");
  EXPECT_EQ(LoadReplay(dir / "none.replay", r), dir / "none.replay" + ": cannot be read");
}

TEST(Replay, SameStartAndEventsGiveTheSameGame) {
  const Replay r = PatternReplay(42, false, 1500);
  const ReplayEnd a = Play(r);
  EXPECT_EQ(Play(r), a);
  EXPECT_GE(a.frames, 300);  // until the ship is lost and X leads to the title

  Replay changed = r;
  changed.events[1].frame += 1;  // the first weave a frame later
  EXPECT_NE(Play(changed).hash, a.hash);
  Replay leftover = r;
  leftover.start.EffectNext = 250;  // the effect ring where an earlier run left it
  EXPECT_NE(Play(leftover).hash, a.hash);
}

TEST(Recorder, RunsPlayedInTheFormReplayToTheirState) {
  FormDriver d;
  ReplayRecorder rec(d.g);
  const std::string folder = ReplayFolder(d.g);

  // The first run of the session, from the title's START; Y ends it, X leads to the title.
  PlayInTheForm(d, [&] { ASSERT_TRUE(d.Click(C::Label3)); });
  ASSERT_TRUE(rec.Recording());
  FormKeyDown(d.g, VK_Y);
  d.Run(200);
  ASSERT_EQ(d.g.s.GameOver, 1);
  FormKeyDown(d.g, VK_X);
  ASSERT_TRUE(d.g[C::start_box].visible);
  const uint64_t firstEnd = StateHash(d.g.s);
  EXPECT_FALSE(rec.Recording());
  ASSERT_EQ(ReplaysIn(folder).size(), 1u);

  // The second, from Enter in the shop, begins with what the first left on the field.
  PlayInTheForm(d, [&] {
    FormKeyDown(d.g, VK_RETURN);
    FormKeyUp(d.g, VK_RETURN);
    ASSERT_TRUE(d.g[C::start_box2].visible);
    FormKeyDown(d.g, VK_RETURN);
  });
  ASSERT_TRUE(rec.Recording());
  const GameState& start = rec.Current().start;
  EXPECT_EQ(start.GameOver, 1);
  EXPECT_TRUE(std::any_of(start.EffectAge.begin(), start.EffectAge.end(), [](int a) { return a; }));
  const uint64_t secondEnd = StateHash(d.g.s);
  const std::string written = rec.Finish();  // as the window's close does
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> names = ReplaysIn(folder);
  ASSERT_EQ(names.size(), 2u);

  // Each file played in another game gives the state its run ended in.
  std::vector<uint64_t> hashes;
  for (const std::string& name : names) {
    Replay r;
    ASSERT_EQ(LoadReplay(folder + name, r), "");
    EXPECT_GT(r.end.frames, 60);
    TestGame again(77);
    BuildForm(again.g);
    const ReplayEnd end = PlayReplay(again.g, r);
    EXPECT_EQ(end, r.end) << name;
    EXPECT_EQ(StateHash(again.s()), r.end.hash);
    hashes.push_back(end.hash);
  }
  EXPECT_EQ(std::count(hashes.begin(), hashes.end(), firstEnd) +
                std::count(hashes.begin(), hashes.end(), secondEnd),
            2);
  EXPECT_NE(firstEnd, secondEnd);
}

TEST(Recorder, KeepsTheLastTwentyRunsAndEveryNewHiScore) {
  TempFolder dir;
  dir.Write("replays/mine.replay", "a run the player named");
  const std::string folder = dir / "replays/";
  Replay r = PatternReplay(1, false, 50);
  std::vector<std::string> kept;
  for (int i = 0; i < 30; ++i) {
    char date[32];
    std::snprintf(date, sizeof date, "2026-12-%02d 10:00:00", i + 1);
    r.date = date;
    r.end.score = 1000 * i;
    r.end.stage = i % 7;
    const bool record = i == 2 || i == 5;
    std::string path;
    ASSERT_EQ(KeepReplay(folder, r, record, &path), "");
    EXPECT_EQ(path, folder + ReplayFileName(r, record));
    if (record || i >= 10) kept.push_back(ReplayFileName(r, record));
  }
  kept.push_back("mine.replay");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(ReplaysIn(folder), kept);
  EXPECT_EQ(kept.front(), "2026-12-03_10-00-00_stage3_2000_hi.replay");
  // Two runs in one second keep both.
  std::string path;
  ASSERT_EQ(KeepReplay(folder, r, false, &path), "");
  EXPECT_EQ(path, folder + "2026-12-30_10-00-00_stage2_29000-2.replay");
}

TEST(Recorder, AFolderThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  FormDriver d;
  d.folder.Write("replays", "a file where the folder should be");
  ReplayRecorder rec(d.g);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(d.Click(C::Label3));
    d.Run(300);
    EXPECT_EQ(rec.Finish(), "");
    d.g[C::start_box].visible = true;
  }
  ASSERT_EQ(std::count_if(d.io.messages.begin(), d.io.messages.end(),
                          [](const std::string& m) { return m.starts_with("リプレイを保存できませんでした。"); }),
            1);
}

TEST(Verify, MatchingEndGivesZeroAnotherOneARefusedFileTwo) {
  TempFolder dir;
  Replay r = PatternReplay(7, false, 200);
  r.end = Play(r);
  dir.Write("good.replay", FormatReplay(r));
  r.end.hash ^= 1;
  dir.Write("other.replay", FormatReplay(r));
  dir.Write("bad.replay", "vorman2-replay 9\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(VerifyReplay(dir / "good.replay", VORMAN_BUILD_DIR "/"), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("state hash: "), std::string::npos) << out;
  EXPECT_NE(out.find("matches the recorded end"), std::string::npos) << out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(VerifyReplay(dir / "other.replay", VORMAN_BUILD_DIR "/"), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("differs"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(VerifyReplay(dir / "bad.replay", VORMAN_BUILD_DIR "/"), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 1: replay format 9"), std::string::npos);
}

// One long run through "GAME CLEAR!!", played back headless and then watched in the window.
TEST(Watch, ARunThroughAMessageBoxPlaysBackHeadlessAndInTheWindow) {
  FormDriver recorded;
  const Replay r = ExtraRunToGameClear(recorded);
  ASSERT_TRUE(std::any_of(r.events.begin(), r.events.end(),
                          [](const ReplayEvent& e) { return e.type == 'M'; }));
  TestGame again(5);
  BuildForm(again.g);
  EXPECT_EQ(PlayReplay(again.g, r), r.end);
  EXPECT_EQ(again.io.messages, std::vector<std::string>{"GAME CLEAR!!"});

  // In the window: at the game's pace, paused by space, the box closed at its frame, and at
  // the end the player's own state back.
  FormDriver d;
  ScriptedEvents events;
  HostLoop loop(events, d.g.ui);
  LoopServices seam(loop);
  d.g.io = &seam;
  d.g.s.NextFrameTime = 0;
  ReplayRecorder rec(d.g);
  ReplayWatch watch(d.g, loop, r);
  loop.on.timer1 = [&] { watch.Active() ? watch.Timer1() : Timer1Timer(d.g); };
  loop.on.framePacing = [&] {
    if (watch.Active()) return watch.FramePacing();
    FramePacing(d.g);
    return d.g.s.NextFrameTime;
  };
  loop.on.keyDown = [&](int key) { watch.Active() ? watch.KeyDown(key) : FormKeyDown(d.g, key); };
  const uint64_t own = StateHash(d.g.s);
  const std::string ownSave = d.folder.Read("dat/my.dat");

  watch.Begin();
  EXPECT_FALSE(d.g[C::start_box].visible);
  loop.RunUntil(6000);
  EXPECT_NEAR(d.g.s.FrameCounter, 100, 2);  // one frame in 60 ms
  events.Key(6000, VK_SPACE);  // paused for ten seconds
  events.Key(16000, VK_SPACE);
  loop.RunUntil(15000);
  EXPECT_TRUE(watch.Paused());
  EXPECT_NEAR(d.g.s.FrameCounter, 100, 2);
  while (watch.Active() && events.now < 400000) loop.Turn();
  EXPECT_FALSE(watch.Active());
  // "GAME CLEAR!!" was shown in the window's box and closed at its frame: the run ended as
  // recorded.
  EXPECT_EQ(seam.messages, std::vector<std::string>{"GAME CLEAR!!"});
  EXPECT_EQ(watch.Reached(), r.end);
  EXPECT_EQ(loop.TopDialog(), nullptr);
  EXPECT_TRUE(d.g[C::start_box].visible);
  EXPECT_EQ(StateHash(d.g.s), own);
  EXPECT_TRUE(ReplaysIn(ReplayFolder(d.g)).empty());  // watching records nothing
  EXPECT_EQ(d.folder.Read("dat/my.dat"), ownSave);
}

TEST(Watch, EscStopsTheReplay) {
  FormDriver d;
  ScriptedEvents events;
  HostLoop loop(events, d.g.ui);
  LoopServices seam(loop);
  d.g.io = &seam;
  const Replay r = PatternReplay(3, false, 500);
  ReplayWatch watch(d.g, loop, r);
  loop.on.timer1 = [&] { watch.Active() ? watch.Timer1() : Timer1Timer(d.g); };
  loop.on.keyDown = [&](int key) { watch.Active() ? watch.KeyDown(key) : FormKeyDown(d.g, key); };
  const uint64_t own = StateHash(d.g.s);
  watch.Begin();
  events.Key(2990, 27);  // between two ticks, so the title has not moved on when we look
  loop.RunUntil(2900);
  EXPECT_TRUE(watch.Active());
  EXPECT_GT(d.g.s.FrameCounter, 40);
  loop.RunUntil(2995);
  EXPECT_FALSE(watch.Active());
  EXPECT_TRUE(d.g[C::start_box].visible);
  EXPECT_EQ(StateHash(d.g.s), own);
}
