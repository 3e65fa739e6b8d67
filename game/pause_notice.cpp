// The pause notice, looked at after every key event and tick.
#include "game/pause_notice.h"

#include "game/frame.h"

void ShowPauseNotice(const Game& g, HostLoop& loop, bool shown) {
  if (!shown) {
    loop.HideOverlay(OverlaySlot::Pause);
    return;
  }
  const Component& cg = g.ui[C::cg];
  int x = 0, y = 0;
  g.ui.ClientPos(C::cg, x, y);
  loop.ShowOverlay(OverlaySlot::Pause, "PAUSE", x + cg.w / 2, y + cg.h / 2);
}

void UpdatePauseNotice(Game& g, HostLoop& loop) {
  ShowPauseNotice(g, loop, g.s.Paused != 0 && !TitleShown(g));
}
