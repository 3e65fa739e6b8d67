// A paint draws again only the boxes whose components changed; the window must still end up
// showing exactly the picture a full repaint gives, over a session of every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/frame_clock.h"
#include "platform/headless.h"
#include "platform/host_loop.h"

namespace {

constexpr int kEnter = 13;
const Rect kWhole{0, 0, HostLoop::kClientW, HostLoop::kClientH};

// Keeps its own window picture from the presented boxes alone, and at every wait (the end of
// each loop turn) checks it against a full repaint of the loop's components.
struct CheckingEvents : ScriptedEvents {
  const HostLoop* loop = nullptr;
  Canvas window{HostLoop::kClientW, HostLoop::kClientH};
  Canvas full{HostLoop::kClientW, HostLoop::kClientH};
  int checks = 0, mismatches = 0;

  void Present(const Canvas& client, const std::vector<Rect>& changed) override {
    ScriptedEvents::Present(client, changed);
    for (const Rect& r : changed)
      for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) window.Row(y)[x] = client.Row(y)[x];
  }
  void WaitUntil(double ms) override {
    if (loop) Check();
    ScriptedEvents::WaitUntil(ms);
  }
  void SleepUntil(double ms) override {
    if (loop) Check();
    ScriptedEvents::SleepUntil(ms);
  }
  void Check() {
    loop->DrawClient(full, kWhole);
    ++checks;
    for (int y = 0; y < full.Height(); ++y)
      for (int x = 0; x < full.Width(); ++x)
        if (window.Row(y)[x] != full.Row(y)[x] || loop->Client().Row(y)[x] != full.Row(y)[x]) {
          ADD_FAILURE() << "at " << now << " ms the window differs from a full repaint at (" << x
                        << ", " << y << ")";
          ++mismatches;
          return;
        }
  }
};

enum Id {
  kUnder, kPanel, kWrapped, kAuto, kField, kOver, kGauge, kShape, kButton, kStrip, kLines, kCount
};

Component Make(CompKind kind, int parent, int x, int y, int w, int h, Color color) {
  Component k;
  k.kind = kind;
  k.parent = parent;
  std::tie(k.x, k.y, k.w, k.h) = std::tie(x, y, w, h);
  k.color = color;
  return k;
}

struct Session {
  CheckingEvents src;
  ComponentTable ui{kCount};
  HostLoop loop{src, ui};
  Canvas field{120, 160};
  double nextFrame = 0;
  int frames = 0;
  size_t step = 0;
  std::vector<std::function<void()>> steps;  // one a tick

  Session() {
    ui[kUnder] = Make(CompKind::Label, -1, 4, 30, 60, 40, 0x884400);  // half under the field
    ui[kUnder].caption = std::string("under");
    ui[kPanel] = Make(CompKind::Panel, -1, 200, 20, 200, 150, 0x336699);
    ui[kPanel].bevel = true;
    ui[kWrapped] = Make(CompKind::Label, kPanel, 10, 10, 120, 60, 0xEEEEEE);
    ui[kWrapped].wordWrap = true;
    ui[kWrapped].caption = std::string("a caption that wraps over lines");
    ui[kAuto] = Make(CompKind::Label, kPanel, 150, 100, 10, 10, 0);
    ui[kAuto].autoSize = true;
    ui[kAuto].transparent = true;
    ui[kAuto].font.color = 0xFFFFFF;
    ui[kAuto].caption = std::string("x1");
    ui[kField] = Make(CompKind::Image, -1, 20, 40, 120, 160, 0);
    ui[kField].view = &field;
    ui[kOver] = Make(CompKind::Label, -1, 30, 60, 100, 20, 0);
    ui[kOver].transparent = true;
    ui[kOver].font.color = 0x00FFFF;
    ui[kOver].caption = std::string("SCORE 0");
    ui[kGauge] = Make(CompKind::Gauge, -1, 20, 220, 200, 10, 0);
    ui[kGauge].progress = 30;
    ui[kShape] = Make(CompKind::Shape, -1, 250, 250, 60, 40, 0x00FF00);
    ui[kShape].penWidth = 3;
    ui[kShape].penColor = 0xFF0000;
    ui[kButton] = Make(CompKind::Button, -1, 300, 380, 90, 30, 0);
    ui[kButton].caption = std::string("OK");
    ui[kStrip] = Make(CompKind::Image, -1, 420, 0, 40, 453, 0);
    ui[kStrip].picture.SetSize(40, 453);
    // The score panel's kind of label: lines of which a frame changes one or two, in a bold
    // italic font whose ink passes its rows, over the panel's lower edge.
    ui[kLines] = Make(CompKind::Label, -1, 300, 150, 110, 120, 0x202040);
    ui[kLines].align = Align::Right;
    ui[kLines].font.height = 14;
    ui[kLines].font.style = fsBold | fsItalic;
    ui[kLines].font.color = 0xFFFFFF;
    ui[kLines].caption = std::string("HP:3\rSCORE 0\r\rgjpqy 1\rlast");
    src.loop = &loop;

    loop.on.timer1 = [this] {
      if (step < steps.size()) steps[step++]();
    };
    // The play field: a frame every 60 ms draws a block that moves down.
    loop.on.framePacing = [this] {
      if (FrameDue(nextFrame, src.now)) {
        ++frames;
        field.Fill(0x101010);
        field.brush.color = 0x8080FF;
        field.brush.style = BrushStyle::Solid;
        field.FillRect({10, frames % 150, 40, frames % 150 + 12});
        loop.Changed();
      }
      return nextFrame;
    };
  }
};

}  // namespace

TEST(ClientRepaint, TrackedPaintsShowWhatAFullRepaintShows) {
  Session s;
  auto& ui = s.ui;
  HostLoop& loop = s.loop;
  CheckingEvents& src = s.src;
  s.steps = {
      [&] {},  // nothing but the field changes
      [&] { ui[kOver].caption = std::string("SCORE 12345"); },
      [&] { ui[kOver].caption = std::string("SCORE 12345"); },  // the same again
      [&] { ui[kOver].font.color = 0xFF00FF; },
      [&] { ui[kWrapped].color = 0x202020; },
      [&] { ui[kWrapped].caption = std::string("shorter"); },
      [&] { ui[kAuto].caption = std::string("a much longer caption than before"); },  // clipped by its panel
      [&] { ui[kAuto].caption = std::string("x"); },
      [&] { ui[kWrapped].visible = false; },
      [&] { ui[kWrapped].visible = true; },
      [&] { ui[kPanel].visible = false; },  // its children go with it
      [&] { ui[kWrapped].caption = std::string("changed while hidden"); },
      [&] { ui[kPanel].visible = true; },
      [&] { ui[kPanel].x = 180; },  // moves with its children
      [&] { ui[kGauge].progress = 75; },
      [&] { ui[kUnder].color = 0x448800; },
      [&] { ui[kField].x = 40; },  // no longer over the label
      [&] { ui[kField].x = 20; },
      [&] { ui[kGauge].maxValue = 0; },
      [&] { ui[kShape].penWidth = 1; ui[kShape].rounded = true; },
      [&] { ui[kShape].y = 200; },  // now over the gauge
      [&] { ui[kButton].caption = std::string("NEXT"); },
      [&] { ui[kLines].caption = std::string("HP:3\rSCORE 12345\r\rgjpqy 1\rlast"); },
      [&] { ui[kLines].caption = std::string("HP:3\rSCORE 12345\r\rgjpqy 22\rlast"); },
      [&] { ui[kLines].caption = std::string("WWWWWWWWWWWW\rSCORE 1\r|\rgjpqy 22\rlast"); },
      [&] { ui[kLines].caption = std::string("HP:3\rSCORE 1\r|\rgjpqy 22\rjjjj"); },
      [&] { ui[kLines].caption = std::string("two\rlines"); },  // another count: all of it
      [&] { ui[kLines].caption = std::string("two\r\nlines"); },  // the same lines
      [&] { ui[kStrip].picture.Fill(0x00AA00); },
      [&] { ui[kStrip].picture.SetPixel(5, 400, 0xFFFFFF); },
      [&] { ui[kStrip].picture.Fill(0x00AA00); },
      [&] { s.field.SetSize(100, 100); },  // a picture smaller than its bounds
      [&] { s.field.SetSize(120, 160); },
      [&] { ui[kField].view = nullptr; },  // an empty picture
      [&] { ui[kField].view = &s.field; },
      [&] { ui[kField].visible = false; },
      [&] { ui[kField].visible = true; },
      [&] { loop.ShowOverlay(OverlaySlot::Pause, "PAUSE", 80, 120); },
      [&] { ui[kOver].caption = std::string("under the notice"); },
      [&] { loop.HideOverlay(OverlaySlot::Pause); },
      [&] { loop.ShowOverlay(OverlaySlot::Volume, "VOLUME 5", 240, 100, src.now + 200); },
      [&] {},
      [&] {},
      [&] {},
      [&] {},  // the notice has run out by now
      [&] {
        src.Key(src.now + 400, kEnter);
        loop.ShowMessage("GAME OVER");  // the field and the steps go on under it
      },
      [&] { ui[kOver].caption = std::string("behind the dialog"); },
      [&] { ui[kGauge].progress = 10; },
      [&] {},
      [&] {},
      [&] {},
      [&] {},
      [&] {},
      [&] {},
      [&] {},
      [&] { ui[kOver].visible = false; },
  };
  loop.RunUntil(50.0 * static_cast<double>(s.steps.size() + 4));
  EXPECT_EQ(s.step, s.steps.size());
  EXPECT_GT(src.checks, 80);
  EXPECT_EQ(src.mismatches, 0);
}

// A label whose caption changes one line presents that line's rows (and half a line around
// them), not the whole label.
TEST(ClientRepaint, AChangedLinePresentsItsRowsAlone) {
  Session s;
  s.loop.on.framePacing = nullptr;
  s.steps = {[] {}, [&] { s.ui[kLines].caption = std::string("HP:3\rSCORE 7\r\rgjpqy 1\rlast"); },
             [] {}};
  s.loop.RunUntil(200);
  EXPECT_EQ(s.src.mismatches, 0);
  ASSERT_EQ(s.src.presents, 2);
  ASSERT_EQ(s.src.lastChanged.size(), 1u);
  const Rect r = s.src.lastChanged[0];
  EXPECT_EQ(r.x1, 300);
  EXPECT_EQ(r.x2, 410);
  EXPECT_GT(r.y1, 150);   // not from the label's top
  EXPECT_LT(r.y2, 230);   // nor to its bottom (270)
  EXPECT_LT(r.y2 - r.y1, 40);
}

// Ticks that change nothing draw nothing and present nothing; a changed gauge presents its box
// alone, not the whole picture.
TEST(ClientRepaint, OnlyChangesArePresented) {
  Session s;
  s.loop.on.framePacing = nullptr;  // no play field frames
  s.steps = {[] {}, [] {}, [&] { s.ui[kGauge].progress = 90; }, [] {}, [] {}};
  s.loop.RunUntil(300);
  EXPECT_EQ(s.src.mismatches, 0);
  ASSERT_EQ(s.src.presents, 2);  // the first picture, then the gauge
  ASSERT_EQ(s.src.lastChanged.size(), 1u);
  const Rect r = s.src.lastChanged[0];
  EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{20, 220, 220, 230}));
}
