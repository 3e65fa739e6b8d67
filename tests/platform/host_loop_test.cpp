// The host loop on a scripted clock: timer and frame pacing, pauses and stalls, the modal
// dialogs' nested loops, Delay, and closing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_clock.h"
#include "platform/headless.h"
#include "platform/host_loop.h"

namespace {

constexpr int kEnter = 13, kSpace = 32, kEsc = 27, kX = 88, kZ = 90, kLeft = 37;

// A loop whose frame pacing works the way the game's does: the deadline moves on even while
// paused, and a frame runs only when not paused.
struct LoopFixture {
  ScriptedEvents src;
  ComponentTable ui;
  HostLoop loop{src, ui};
  double nextFrame = 0;
  bool paused = false;
  std::vector<double> frames, ticks1, ticks2;
  std::vector<int> keysDown, keysUp;

  LoopFixture() {
    loop.on.timer1 = [this] { ticks1.push_back(src.now); };
    loop.on.timer2 = [this] { ticks2.push_back(src.now); };
    loop.on.framePacing = [this] {
      if (FrameDue(nextFrame, src.now) && !paused) frames.push_back(src.now);
      return nextFrame;
    };
    loop.on.keyDown = [this](int k) { keysDown.push_back(k); };
    loop.on.keyUp = [this](int k) { keysUp.push_back(k); };
  }
};

std::vector<double> Gaps(const std::vector<double>& t) {
  std::vector<double> g;
  for (size_t i = 1; i < t.size(); ++i) g.push_back(t[i] - t[i - 1]);
  return g;
}

int CountIn(const std::vector<double>& t, double from, double to) {
  int n = 0;
  for (double v : t) n += v >= from && v < to;
  return n;
}

}  // namespace

TEST(HostLoopPacing, SixSecondsRunHundredEvenFramesAndEvenTicks) {
  LoopFixture f;
  f.loop.RunUntil(6000);
  ASSERT_EQ(f.frames.size(), 100u);
  EXPECT_EQ(f.frames.front(), 0);
  for (double gap : Gaps(f.frames)) EXPECT_EQ(gap, 60);
  ASSERT_EQ(f.ticks1.size(), 119u);  // 50, 100, ... 5950
  for (double gap : Gaps(f.ticks1)) EXPECT_EQ(gap, 50);
  EXPECT_EQ(f.ticks2, f.ticks1);
}

TEST(HostLoopPacing, PauseAndResumeRunNoMissedFrames) {
  LoopFixture f;
  f.loop.on.keyDown = [&](int k) {
    if (k == kSpace) f.paused = !f.paused;
  };
  f.src.Key(1000, kSpace);
  f.src.Key(2500, kSpace);
  f.loop.RunUntil(6000);
  EXPECT_EQ(CountIn(f.frames, 1000, 2500), 0);
  for (double gap : Gaps(f.frames)) EXPECT_GE(gap, 60);
  // The frames go on at the old rhythm: every 60 ms slot outside the pause.
  EXPECT_EQ(f.frames.size(), 100u - 25u);
}

TEST(HostLoopPacing, StallIsNotFollowedByABurst) {
  LoopFixture f;
  bool stalled = false;
  f.loop.on.timer1 = [&] {
    f.ticks1.push_back(f.src.now);
    if (f.src.now >= 1000 && !stalled) {
      stalled = true;
      f.src.now += 700;  // a handler that takes 700 ms
    }
  };
  f.loop.RunUntil(3000);
  for (double gap : Gaps(f.frames)) EXPECT_GE(gap, 60);
  for (double gap : Gaps(f.ticks1)) EXPECT_GE(gap, 50);
  // After the stall the rhythm restarts at once: one frame right away, then every 60 ms.
  EXPECT_EQ(CountIn(f.frames, 1700, 1760), 1);
  EXPECT_EQ(CountIn(f.frames, 1760, 3000), 21);
}

// Six seconds at the title: the pacing check moves no deadline (stale, in the past, or moved
// without a frame), so the loop wakes for the timer ticks alone, never once a millisecond.
TEST(HostLoopSleep, TitleWakesOnlyForTheTicks) {
  struct Case {
    const char* name;
    double (*deadline)(double now);
  };
  const Case cases[] = {
      {"never moved", [](double) { return 0.0; }},
      {"just past", [](double now) { return now - 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedEvents src;
    ComponentTable ui;
    HostLoop loop(src, ui);
    int ticks = 0;
    loop.on.timer1 = [&] { ++ticks; };
    loop.on.framePacing = [&] { return c.deadline(src.now); };
    loop.RunUntil(6000);
    EXPECT_EQ(ticks, 119);
    EXPECT_LE(src.wakes.size(), 121u);
    for (double t : src.wakes) EXPECT_EQ(static_cast<int>(t) % 50, 0) << t;
  }
}

// In play the loop wakes at frame deadlines and timer ticks and at nothing else.
TEST(HostLoopSleep, PlayWakesForFramesAndTicksOnly) {
  LoopFixture f;
  f.loop.RunUntil(6000);
  ASSERT_EQ(f.frames.size(), 100u);
  // 119 ticks and 100 frames, 20 of them on a tick (every 300 ms).
  EXPECT_LE(f.src.wakes.size(), 119u + 100u - 20u + 1u);
  for (double t : f.src.wakes)
    EXPECT_TRUE(static_cast<int>(t) % 50 == 0 || static_cast<int>(t) % 60 == 0) << t;
}

// A held key auto-repeats every 33 ms. While frames run, no key wakes the loop: each one waits
// for the next tick or frame (at most a tick), and is handled before that turn's timers, so each
// frame sees exactly the keys that came before it, as if each had been handled on arrival.
TEST(HostLoopSleep, InPlayKeysWaitForTheNextFrameOrTick) {
  LoopFixture f;
  std::vector<double> keyAt;
  for (double t = 1001; t < 3000; t += 33) {
    f.src.Key(t, kZ, true, t > 1001);
    keyAt.push_back(t);
  }
  std::vector<double> handledAt;
  std::vector<size_t> framesBefore;
  f.loop.on.keyDown = [&](int) {
    handledAt.push_back(f.src.now);
    framesBefore.push_back(f.frames.size());
  };
  f.loop.RunUntil(6000);
  ASSERT_EQ(f.frames.size(), 100u);
  EXPECT_LE(f.src.wakes.size(), 119u + 100u - 20u + 1u);
  for (double t : f.src.wakes)
    EXPECT_TRUE(static_cast<int>(t) % 50 == 0 || static_cast<int>(t) % 60 == 0) << t;
  ASSERT_EQ(handledAt.size(), keyAt.size());
  for (size_t i = 0; i < keyAt.size(); ++i) {
    EXPECT_GE(handledAt[i], keyAt[i]);
    EXPECT_LT(handledAt[i], keyAt[i] + 50);
    EXPECT_EQ(framesBefore[i], static_cast<size_t>(CountIn(f.frames, 0, keyAt[i])));
  }
}

// At the title, and behind a dialog in play, a key is answered at the moment it comes, and
// the answered dialog returns then.
TEST(HostLoopSleep, MenusAndDialogsWakeForAKeyAtOnce) {
  {
    SCOPED_TRACE("title");
    LoopFixture f;
    f.loop.on.framePacing = [] { return 0.0; };
    std::vector<double> handledAt;
    f.loop.on.keyDown = [&](int) { handledAt.push_back(f.src.now); };
    f.src.Key(1234, kEnter);
    f.loop.RunUntil(2000);
    EXPECT_EQ(handledAt, std::vector<double>{1234});
  }
  {
    SCOPED_TRACE("dialog in play");
    LoopFixture f;
    bool asked = false, answer = false;
    double answeredAt = 0;
    f.loop.on.timer1 = [&] {
      if (f.src.now < 1000 || asked) return;
      asked = true;
      answer = f.loop.Confirm("Sure?");
      answeredAt = f.src.now;
    };
    f.src.Key(1234, kEnter);
    f.loop.RunUntil(2000);
    EXPECT_TRUE(answer);
    EXPECT_EQ(answeredAt, 1234);
  }
}

// --- presenting ---

// A loop whose one panel changes colour on every frame, as the play field does.
struct ChangingFixture : LoopFixture {
  ChangingFixture() {
    ui.Resize(1);
    ui[0].kind = CompKind::Panel;
    ui[0].x = 10;
    ui[0].y = 20;
    ui[0].w = 30;
    ui[0].h = 40;
    loop.on.framePacing = [this] {
      if (FrameDue(nextFrame, src.now) && !paused) {
        frames.push_back(src.now);
        ui[0].color = 0x010101 * static_cast<Color>(frames.size() % 200 + 1);
        loop.Changed();
      }
      return nextFrame;
    };
  }
};

TEST(HostLoopPresent, EachFrameIsPresentedInTheTurnThatComputedIt) {
  ChangingFixture f;
  f.loop.RunUntil(6000);
  ASSERT_EQ(f.frames.size(), 100u);
  // The ticks change nothing on screen: one present a frame, at the frame's own time.
  EXPECT_EQ(f.src.presentTimes, f.frames);
  ASSERT_EQ(f.src.lastChanged.size(), 1u);
  const Rect r = f.src.lastChanged[0];
  EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{10, 20, 40, 60}));
}

TEST(HostLoopPresent, AnUnchangedPictureIsPresentedOnce) {
  LoopFixture f;
  f.src.Key(1000, kZ);  // input repaints, but the picture stays the same
  f.loop.RunUntil(6000);
  EXPECT_EQ(f.src.presents, 1);
  ASSERT_EQ(f.src.lastChanged.size(), 1u);
  EXPECT_EQ(f.src.lastChanged[0].x2, HostLoop::kClientW);
  EXPECT_EQ(f.src.lastChanged[0].y2, HostLoop::kClientH);
}

// --- dialogs ---

struct DialogCase {
  const char* name;
  DialogKind kind;
  std::vector<HostEvent> input;  // arriving 100 ms apart from t = 300
  bool answer;
};

class HostLoopDialog : public testing::TestWithParam<DialogCase> {};

HostEvent KeyEv(int vk, bool repeat = false) { return {HostEventKind::KeyDown, vk, repeat, 0, 0}; }
HostEvent MouseEv(HostEventKind k, int x, int y) { return {k, 0, false, x, y}; }

TEST_P(HostLoopDialog, NestedLoopKeepsTimersAndKeepsKeysFromTheForm) {
  const DialogCase& c = GetParam();
  LoopFixture f;
  bool answered = false, answer = false;
  double returnedAt = -1;
  f.loop.on.keyDown = [&](int k) {
    f.keysDown.push_back(k);
    if (k != kZ) return;
    if (c.kind == DialogKind::Confirm) {
      answer = f.loop.Confirm("Sure?");
    } else {
      f.loop.ShowMessage("GAME CLEAR!!");
      answer = true;
    }
    answered = true;
    returnedAt = f.src.now;
  };
  f.src.Key(200, kZ);
  f.src.Key(250, kX);  // reaches the dialog, not the form
  double t = 300;
  for (HostEvent e : c.input) {
    f.src.At(t, e);
    t += 100;
  }
  f.src.Key(t + 200, kLeft);  // after the dialog: the form again
  f.loop.RunUntil(t + 400);

  ASSERT_TRUE(answered);
  EXPECT_EQ(answer, c.answer);
  EXPECT_GE(returnedAt, t - 100);
  EXPECT_EQ(f.keysDown, (std::vector<int>{kZ, kLeft}));
  // Timers and frames went on behind the dialog.
  EXPECT_GE(CountIn(f.ticks1, 200, returnedAt), static_cast<int>((returnedAt - 200) / 50) - 1);
  EXPECT_GE(CountIn(f.frames, 200, returnedAt), static_cast<int>((returnedAt - 200) / 60) - 1);
  EXPECT_EQ(f.loop.TopDialog(), nullptr);
}

// Button centres of the dialogs the loop opens (the layout is the dialog's own).
int Centre(DialogKind k, int i, bool wantX) {
  const Dialog d(k, k == DialogKind::Confirm ? "Sure?" : "GAME CLEAR!!", 481, 453);
  const Rect b = d.Button(i);
  return wantX ? (b.x1 + b.x2) / 2 : (b.y1 + b.y2) / 2;
}
int Cx(DialogKind k, int i) { return Centre(k, i, true); }
int Cy(DialogKind k, int i) { return Centre(k, i, false); }

const DialogKind kConfirm = DialogKind::Confirm, kMessage = DialogKind::Message;
INSTANTIATE_TEST_SUITE_P(
    Answers, HostLoopDialog,
    testing::Values(
        DialogCase{"EnterIsYes", kConfirm, {KeyEv(kEnter)}, true},
        DialogCase{"SpaceIsYes", kConfirm, {KeyEv(kSpace)}, true},
        DialogCase{"EscIsNo", kConfirm, {KeyEv(kEsc)}, false},
        DialogCase{"RepeatIgnored", kConfirm, {KeyEv(kEnter, true), KeyEv(kEsc)}, false},
        DialogCase{"OtherKeysIgnored", kConfirm, {KeyEv(kZ), KeyEv(kLeft), KeyEv(kEnter)}, true},
        DialogCase{"ClickYes",
                   kConfirm,
                   {MouseEv(HostEventKind::MouseDown, Cx(kConfirm, 0), Cy(kConfirm, 0)),
                    MouseEv(HostEventKind::MouseUp, Cx(kConfirm, 0), Cy(kConfirm, 0))},
                   true},
        DialogCase{"ClickNo",
                   kConfirm,
                   {MouseEv(HostEventKind::MouseDown, Cx(kConfirm, 1), Cy(kConfirm, 1)),
                    MouseEv(HostEventKind::MouseUp, Cx(kConfirm, 1), Cy(kConfirm, 1))},
                   false},
        DialogCase{"DragOffYesThenEsc",
                   kConfirm,
                   {MouseEv(HostEventKind::MouseDown, Cx(kConfirm, 0), Cy(kConfirm, 0)),
                    MouseEv(HostEventKind::MouseUp, 2, 2), KeyEv(kEsc)},
                   false},
        DialogCase{"MessageEnter", kMessage, {KeyEv(kEnter)}, true},
        DialogCase{"MessageClickOk",
                   kMessage,
                   {MouseEv(HostEventKind::MouseDown, Cx(kMessage, 0), Cy(kMessage, 0)),
                    MouseEv(HostEventKind::MouseUp, Cx(kMessage, 0), Cy(kMessage, 0))},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostLoopDialogs, KeyHeldByTheFormIsReleasedAfterTheDialog) {
  LoopFixture f;
  f.loop.on.timer1 = [&] {
    if (f.src.now == 300) f.loop.ShowMessage("GAME CLEAR!!");
  };
  f.src.Key(100, kLeft);
  f.src.Key(400, kLeft, false);  // released while the box is up
  f.src.Key(600, kEnter);
  f.src.Key(650, kEnter, false);
  f.loop.RunUntil(1000);
  EXPECT_EQ(f.keysDown, (std::vector<int>{kLeft}));
  EXPECT_EQ(f.keysUp, (std::vector<int>{kLeft, kEnter}));
}

TEST(HostLoopDialogs, DialogInsideADialogTakesTheInputFirst) {
  LoopFixture f;
  std::vector<bool> answers;
  f.loop.on.timer1 = [&] {
    if (f.src.now == 100) answers.push_back(f.loop.Confirm("outer"));
    if (f.src.now == 200) answers.push_back(f.loop.Confirm("inner"));
  };
  f.src.Key(300, kEsc);    // the inner one: No
  f.src.Key(400, kEnter);  // then the outer one: Yes
  f.loop.RunUntil(600);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(HostLoopDialogs, PictureIsShownWhileTheDialogIsOpen) {
  ChangingFixture f;
  f.loop.on.timer1 = [&] {
    if (f.src.now == 100) f.loop.ShowMessage("GAME CLEAR!!");
  };
  f.src.Key(500, kEnter);
  f.loop.RunUntil(600);
  // The frames go on behind the box, and each reaches the screen.
  EXPECT_GE(CountIn(f.frames, 150, 450), 5);
  for (double t : f.frames) EXPECT_GE(CountIn(f.src.presentTimes, t, t + 0.5), 1) << t;
}

TEST(HostLoopDialogs, CloseDuringADialogAnswersNoAndEndsTheLoop) {
  LoopFixture f;
  int asked = 0;
  std::vector<bool> answers;
  f.loop.on.timer1 = [&] {
    if (f.src.now != 100) return;
    ++asked;
    answers.push_back(f.loop.Confirm("first"));
    answers.push_back(f.loop.Confirm("second"));  // closing: answered No at once
  };
  f.src.CloseAt(300);
  f.loop.Run();
  EXPECT_TRUE(f.loop.Closing());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_LT(f.src.now, 400);
}

// --- Delay ---

TEST(HostLoopDelay, WaitsWithoutTimersAndHandsInputOnAfterwards) {
  LoopFixture f;
  double delayEnd = -1;
  std::vector<double> keyTimes;
  f.loop.on.keyDown = [&](int k) {
    f.keysDown.push_back(k);
    keyTimes.push_back(f.src.now);
    if (k != kZ) return;
    f.loop.Delay(400);
    delayEnd = f.src.now;
  };
  f.src.Key(100, kZ);
  f.src.Key(200, kX);  // arrives during the delay
  f.loop.RunUntil(800);
  EXPECT_EQ(delayEnd, 500);
  EXPECT_EQ(CountIn(f.ticks1, 101, 500), 0);
  EXPECT_EQ(CountIn(f.frames, 101, 500), 0);
  EXPECT_EQ(f.keysDown, (std::vector<int>{kZ, kX}));
  ASSERT_EQ(keyTimes.size(), 2u);
  EXPECT_GE(keyTimes[1], 500);
}

TEST(HostLoopDelay, CloseEndsADelayAtOnce) {
  LoopFixture f;
  double end = -1;
  f.loop.on.timer1 = [&] {
    if (f.src.now != 100) return;
    f.loop.Delay(5000);
    end = f.src.now;
  };
  f.src.CloseAt(300);
  f.loop.Run();
  EXPECT_EQ(end, 300);
}

// At the title the close is taken at once; in play at the next tick or frame, like a key.
TEST(HostLoop, CloseEventEndsRun) {
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "play" : "title");
    LoopFixture f;
    if (!play) f.loop.on.framePacing = [] { return 0.0; };
    f.src.CloseAt(1234);
    f.loop.Run();
    EXPECT_TRUE(f.loop.Closing());
    EXPECT_EQ(f.src.now, play ? 1250 : 1234);
  }
}

// A notice is drawn over the client picture from the next paint, and the loop wakes to take it
// away when its time is over, even with no timer or frame in between.
TEST(HostLoopOverlays, ANoticeShowsOverThePictureAndGoesAtItsTime) {
  ScriptedEvents src;
  ComponentTable ui;
  HostLoop loop{src, ui};
  auto lit = [&] {
    int n = 0;
    for (int y = 180; y < 260; ++y)
      for (int x = 180; x < 300; ++x) n += loop.Client().Pixel(x, y) != 0;
    return n;
  };
  loop.RunUntil(10);
  EXPECT_EQ(lit(), 0);
  loop.ShowOverlay(OverlaySlot::Volume, "SOUND 80%", 240, 220, 1010);
  loop.Turn();
  EXPECT_GT(lit(), 100);
  loop.RunUntil(1000);
  EXPECT_GT(lit(), 100);
  const int before = src.presents;
  loop.RunUntil(1020);
  EXPECT_EQ(lit(), 0);
  EXPECT_GT(src.presents, before);

  loop.ShowOverlay(OverlaySlot::Pause, "PAUSE", 240, 220);  // until hidden
  loop.RunUntil(5000);
  EXPECT_GT(lit(), 50);
  loop.HideOverlay(OverlaySlot::Pause);
  loop.Turn();
  EXPECT_EQ(lit(), 0);
}
