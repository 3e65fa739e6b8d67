// One game: its state, its three play surfaces, the window's components and the seam to the
// outside world. Every procedure of the game takes a Game&, so tests can run many at once.
#pragma once
#include <string>

#include "core/form_ids.h"
#include "core/game_state.h"
#include "platform/canvas.h"
#include "platform/components.h"
#include "platform/services.h"

// What the replay recorder hears of the game: a run about to start (before its entry changes
// anything), the form's key events, every frame run and the return to the title. The game wing
// fills it in and hands it down here; null when nothing listens.
class RunLog {
 public:
  virtual ~RunLog() = default;
  virtual void RunStarting(bool extra) = 0;  // extra: the EXTRA label, else START or Enter
  virtual void Key(bool down, int key) = 0;
  virtual void Frame() = 0;
  virtual void RunEnded() = 0;
};

struct Game {
  GameState s;
  Canvas cg{300, 400};    // the visible play field
  Canvas bak{300, 400};   // text and effect layer
  Canvas bak2{300, 400};  // small-objects layer
  ComponentTable ui{C::kCount};
  Services* io = nullptr;
  RunLog* log = nullptr;
  std::string dataDir;  // the game's own cg/ and dat/ are here; ends in '/'
  std::string userDir;  // the player's dat/my.dat, 記録.txt and replays/; ends in '/'
  // The save could not be opened or read at start-up: it is left as it is, and the close
  // writes beside it.
  bool keepUnreadableSave = false;

  Component& operator[](C::Id id) { return ui[id]; }
  tmy& P() { return s.Player; }
};

// Uniform 0 .. n-1 from the game's generator; n <= 0 gives 0.
inline int32_t Random(Game& g, int32_t n) { return g.s.rng.Next(n); }

inline void PlaySound(Game& g, int channel, std::string_view name) {
  if (g.io) g.io->PlaySound(channel, name);
}
inline void PlayMusic(Game& g, std::string_view name) {
  if (g.io) g.io->PlayMusic(name);
}
