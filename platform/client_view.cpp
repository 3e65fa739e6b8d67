// The scale decision: whole scales where they fit twice or more, a sharp fill below that.
#include "platform/client_view.h"

#include <algorithm>
#include <cmath>

// Takes the smaller of the two axis ratios as the scale and centres the picture; ToClient undoes
// that placement and WindowSize reuses it. Sizes of zero or less give an empty view, where
// ToClient always fails.
ClientView ClientView::Fit(int outW, int outH, int clientW, int clientH) {
  ClientView v;
  if (clientW <= 0 || clientH <= 0 || outW <= 0 || outH <= 0) return v;
  const int whole = std::min(outW / clientW, outH / clientH);
  const double exact = std::min(static_cast<double>(outW) / clientW,
                                static_cast<double>(outH) / clientH);
  // Output 1000 x 700 and client 640 x 480 give whole 1, exact 1.458: Sharp, prescale 2, picture
  // 933 x 700 at x 33.
  if (whole >= 2 || exact == whole) {
    v.scale = whole;
  } else {
    v.scale = exact;
    v.filter = ScaleFilter::Sharp;
    v.prescale = std::max(1, static_cast<int>(std::ceil(exact)));
  }
  v.w = std::clamp(static_cast<int>(std::lround(clientW * v.scale)), 1, outW);
  v.h = std::clamp(static_cast<int>(std::lround(clientH * v.scale)), 1, outH);
  v.x = (outW - v.w) / 2;
  v.y = (outH - v.h) / 2;
  return v;
}

bool ClientView::ToClient(int ox, int oy, int& cx, int& cy) const {
  // Checked before the casts, which truncate toward zero and would turn -0.5 into pixel 0.
  if (ox < x || oy < y || ox >= x + w || oy >= y + h) return false;
  cx = static_cast<int>((ox - x) / scale);
  cy = static_cast<int>((oy - y) / scale);
  return true;
}

void WindowSize(int usableW, int usableH, int clientW, int clientH, int scale, int& w, int& h) {
  w = clientW;
  h = clientH;
  if (scale >= 1) {
    w = clientW * scale;
    h = clientH * scale;
    return;
  }
  const ClientView v = ClientView::Fit(usableW, usableH, clientW, clientH);
  // At 1 or below the client size stands, even if it exceeds the usable area.
  if (v.scale > 1) {
    w = v.w;
    h = v.h;
  }
}
