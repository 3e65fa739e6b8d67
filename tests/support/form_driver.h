// A headless form for tests: the window built and created as at start-up, then driven by
// clicks on components, key presses and the clock (Timer1, the frame pacing, Timer2).
#pragma once
#include <string>

#include "frontend/form.h"
#include "frontend/shop.h"
#include "game/frame.h"
#include "player/controls.h"
#include "support/frontend_files.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

// The folder the driver's game runs in: a temporary one with the start-up files, unless the
// test has filled one itself.
struct DriverFolder {
  TempFolder folder;
  explicit DriverFolder(bool withFiles) {
    if (withFiles) WriteStartFiles(folder);
  }
};

struct FormDriver : DriverFolder, TestGame {
  // Builds the form and runs FormCreate; the generator is then put back on the fixed seed.
  explicit FormDriver(bool withFiles = true, uint64_t seed = 1)
      : DriverFolder(withFiles), TestGame(seed, folder.path) {
    BuildForm(g);
    FormCreate(g);
    g.s.rng.Seed(seed);
  }
  // A driver whose folder the test fills first; call Create() when it is ready.
  struct Deferred {};
  explicit FormDriver(Deferred) : DriverFolder(false), TestGame(1, folder.path) {}
  void Create(uint64_t seed = 1) {
    BuildForm(g);
    FormCreate(g);
    g.s.rng.Seed(seed);
  }

  Component& operator[](C::Id id) { return g[id]; }
  bool Shown(C::Id id) const { return g.ui.Shown(id); }

  // A press of the mouse on the middle of a component, as the window delivers it: to the
  // topmost shown component there, mouse down, then click. Returns false (and does nothing)
  // when that is not the component asked for: hidden, covered, or without a handler.
  bool Click(C::Id id) {
    int cx = 0, cy = 0;
    g.ui.ClientPos(id, cx, cy);
    const int x = cx + g[id].w / 2, y = cy + g[id].h / 2;
    return g.ui.HitTest(x, y) == id && ClickAt(x, y) == id;
  }
  // Returns the component that took the press, or -1.
  int ClickAt(int cx, int cy) {
    const int hit = g.ui.HitTest(cx, cy);
    if (hit < 0) return -1;
    Component& c = g.ui[hit];
    if (c.onMouseDown) c.onMouseDown();
    if (c.onClick) c.onClick();
    return hit;
  }

  void Press(int key) {
    FormKeyDown(g, key);
    FormKeyUp(g, key);
  }

  // Advances the clock by ms, firing the two 50 ms timers and the frame check on the way.
  void Run(double ms) {
    const double end = io.now + ms;
    while (io.now + 10 <= end) {
      const auto before = static_cast<int64_t>(io.now) / 50;
      io.now += 10;
      FramePacing(g);
      if (static_cast<int64_t>(io.now) / 50 != before) {  // a 50 ms tick has come
        Timer1Timer(g);
        Timer2Timer(g);
      }
    }
    io.now = end;
  }
  void Tick() {  // one 50 ms tick of both timers
    Timer1Timer(g);
    Timer2Timer(g);
  }
};
