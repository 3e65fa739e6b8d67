// Where the client picture sits in a window or screen, and how it is scaled there: the
// largest whole scale that fits, letterboxed, drawn nearest neighbour; when not even twice
// the picture fits, a sharp scale that fills the output (nearest neighbour up to the next
// whole scale, then smoothly down). Also the window's size for the scale setting.
#pragma once
#include <cstdint>

enum class ScaleFilter : uint8_t {
  Nearest,  // every client pixel a square of scale × scale output pixels
  Sharp,    // nearest neighbour to `prescale`, then smoothly to w × h
};

struct ClientView {
  double scale = 1;
  int x = 0, y = 0, w = 0, h = 0;  // the picture's place in the output, the rest black
  ScaleFilter filter = ScaleFilter::Nearest;
  int prescale = 1;  // Sharp: the whole scale drawn before smoothing
  static ClientView Fit(int outW, int outH, int clientW, int clientH);
  // Output pixel to client pixel; false outside the picture.
  bool ToClient(int ox, int oy, int& cx, int& cy) const;
};

// The window's inner size for a scale setting: `scale` times the picture, or with 0 the size
// that Fit gives in the usable area (never below the picture's own size).
void WindowSize(int usableW, int usableH, int clientW, int clientH, int scale, int& w, int& h);
