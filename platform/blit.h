// The client picture into a 32-bit window surface at a ClientView, nearest neighbour.
#pragma once
#include <cstdint>

#include "platform/canvas.h"
#include "platform/client_view.h"

// Draws the client picture into a 32-bit output at its view, nearest neighbour, the rest black.
// `swapRB` writes 0x00RRGGBB instead of the picture's 0x00BBGGRR; `alpha` is ORed into each.
void BlitScaled(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                int pitchPixels, bool swapRB, uint32_t alpha);
// Draws only the box r of the client picture at a whole-number view (v.scale >= 1, v.x, v.y
// >= 0, the picture inside the output), as BlitScaled would; the rest of the output is kept.
void BlitBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out,
             int pitchPixels, bool swapRB, uint32_t alpha);
