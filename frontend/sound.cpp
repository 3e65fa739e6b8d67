// The stage music draw: one of eight pieces for each stage after the first.
#include "frontend/sound.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 8> kStageMusic = {
    "1.mid", "newpower.mid", "trueearth.mid", "hito.mid",
    "hosi.mid", "vormant.mid", "redstar.mid", "vice.mid",
};
}  // namespace

void ChooseStageMusic(Game& g) {
  g.s.StageMusic = kStageMusic[static_cast<size_t>(Random(g, 8)) % kStageMusic.size()];
  PlayMusic(g, g.s.StageMusic);
}
