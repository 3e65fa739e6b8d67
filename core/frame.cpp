// Placeholder until this wing is built: links, does nothing.
#include "core/frame.h"

void Timer1Timer(Game&) {}
void FramePacing(Game&) {}
bool TitleShown(Game&) { return false; }
void UpdateHud(Game&) {}
void RunFrame(Game&) {}
void UpdateBackgroundRects(Game&) {}
void AutoFire(Game&) {}
