// The steady frame clock: one frame per period, the deadline advancing from the previous
// deadline, never a burst of catch-up frames after a pause or a stall.
#pragma once

// True when a frame is due at `nowMs`; then moves `nextMs` on. `nextMs` 0 means "due now".
inline bool FrameDue(double& nextMs, double nowMs, double periodMs = 60.0) {
  if (nowMs < nextMs) return false;
  nextMs += periodMs;
  if (nextMs <= nowMs) nextMs = nowMs + periodMs;  // fell behind: restart from now
  return true;
}
