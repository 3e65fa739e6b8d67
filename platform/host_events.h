// What the host loop needs from a window system: input events in client coordinates, a clock,
// a wait that ends early when an event arrives, and a way to show the client picture.
// The SDL window implements it; tests use a scripted source with a clock they control.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

enum class HostEventKind : uint8_t {
  KeyDown,    // key = virtual-key code; repeat set for the keyboard's auto-repeat
  KeyUp,
  MouseDown,  // x, y in client pixels (left button)
  MouseUp,
  Close,      // window close button, SIGINT, SIGTERM
  Audio,      // the mixer finished a wave or a piece of music
  Option,     // a host key of the settings (key = its Binding): volume, mute
};

struct HostEvent {
  HostEventKind kind = HostEventKind::Close;
  int key = 0;
  bool repeat = false;
  int x = 0, y = 0;
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // The next pending event, if any; never waits.
  virtual bool Poll(HostEvent& e) = 0;
  // Sleeps until the clock reaches `ms` or an event arrives, whichever is first.
  virtual void WaitUntil(double ms) = 0;
  // Sleeps until the clock reaches `ms`; events that arrive meanwhile wait for the next Poll.
  // Waking early is allowed, so a source that cannot tell the two may wait as above.
  virtual void SleepUntil(double ms) { WaitUntil(ms); }
  // Milliseconds on a steady clock.
  virtual double NowMs() = 0;
  // Shows the client picture; `changed` holds the boxes that differ from the picture shown
  // before (the whole picture the first time), and nothing else needs showing again. The
  // picture stays as it is until the next present, so it may be shown again from there.
  virtual void Present(const Canvas& client, const std::vector<Rect>& changed) = 0;
};
