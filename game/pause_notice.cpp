// The pause notice, looked at after every key event and tick.
#include "game/pause_notice.h"

#include "game/frame.h"

void UpdatePauseNotice(Game& g, HostLoop& loop) {
  if (g.s.Paused == 0 || TitleShown(g)) {
    loop.HideOverlay(OverlaySlot::Pause);
    return;
  }
  int x = 0, y = 0;
  g.ui.ClientPos(C::cg, x, y);
  loop.ShowOverlay(OverlaySlot::Pause, "PAUSE", x + g[C::cg].w / 2, y + g[C::cg].h / 2);
}
