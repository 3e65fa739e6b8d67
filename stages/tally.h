// Boss time limit and the stage-clear tally.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/game.h"
#include "core/text.h"

void RunTally(Game& g);     // block 4, StageDistance 1010 and above
void RunBossTime(Game& g);  // block 5, StageDistance exactly 1000

// The tally lines shown at the current distance (all at x 10), from the current fields.
struct TallyLine {
  int32_t y = 0;
  ShortText text;
};
struct TallyLines {
  std::array<TallyLine, 6> line;
  int count = 0;
};
void CollectTallyLines(const Game& g, TallyLines& out);
