// The pen width rule shared by the canvas's shapes and lines.
#pragma once

constexpr int kMaxPen = 255;  // wider pens draw at this width

// Width 0 (or less) draws as 1.
inline int PenWidth(int w) { return w <= 0 ? 1 : (w > kMaxPen ? kMaxPen : w); }
