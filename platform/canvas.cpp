// The software canvas: shapes, lines, text, bitmap draws, stretched copies and OR transfers,
// with the pen, brush and font state kept between calls. Results follow the window toolkit's
// GDI conventions: boxes include (x1, y1) and exclude (x2, y2), a pen wider than one pixel is
// centred on the outline, line-to leaves out its end point. Everything is clipped.
#include "platform/canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/fonts.h"
#include "platform/raster.h"

namespace {

int FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

int FontState::PixelHeight() const {
  if (height > 0) return height;
  const int pt = size > 0 ? std::min(size, 10000) : 9;  // 9 pt: the form's 12-pixel font
  return (pt * 96 + 36) / 72;                             // rounded, as the toolkit does
}

Canvas::Canvas(const Canvas& o) { *this = o; }

Canvas::Canvas(Canvas&& o) noexcept { *this = std::move(o); }

Canvas& Canvas::operator=(const Canvas& o) {
  if (this == &o) return *this;
  w_ = o.w_;
  h_ = o.h_;
  stamp_ = std::max(stamp_, o.stamp_) + 1;
  px_ = o.px_;
  written_ = o.written_;
  fillColor_ = o.fillColor_;
  clip_ = o.clip_;
  pen = o.pen;
  brush = o.brush;
  font = o.font;
  penX = o.penX;
  penY = o.penY;
  return *this;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this == &o) return *this;
  w_ = std::exchange(o.w_, 0);
  h_ = std::exchange(o.h_, 0);
  stamp_ = std::max(stamp_, o.stamp_) + 1;
  ++o.stamp_;
  px_ = std::move(o.px_);
  o.px_.clear();
  written_ = std::move(o.written_);
  o.written_.clear();
  fillColor_ = o.fillColor_;
  clip_ = std::exchange(o.clip_, Rect{});
  pen = o.pen;
  brush = o.brush;
  font = std::move(o.font);
  penX = o.penX;
  penY = o.penY;
  return *this;
}

void Canvas::SetSize(int w, int h) {
  w_ = w < 0 ? 0 : w;
  h_ = h < 0 ? 0 : h;
  ++stamp_;
  px_.assign(static_cast<size_t>(w_) * h_, 0);
  written_.assign((static_cast<size_t>(h_) >> kBandShift) + 1, 0);
  fillColor_ = 0;
  ResetClip();
}

Color Canvas::Pixel(int x, int y) const {
  return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0 : px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::SetPixel(int x, int y, Color c) {
  if (x >= 0 && x < w_ && y >= 0 && y < h_) At(y)[x] = c;
}

void Canvas::Fill(Color c) {
  if (fillColor_ == c) {
    bool changed = false;
    const int band = 1 << kBandShift;
    for (int y = 0; y < h_; y += band)
      if (written_[static_cast<size_t>(y) >> kBandShift]) {
        Color* row = px_.data() + static_cast<size_t>(y) * w_;
        FillPixels(row, row + static_cast<size_t>(std::min(band, h_ - y)) * w_, c);
        changed = true;
      }
    // Nothing written since the same fill: the pixels stay as they were, and so does the stamp.
    if (!changed) return;
  } else {
    FillPixels(px_.data(), px_.data() + px_.size(), c);
  }
  std::fill(written_.begin(), written_.end(), uint8_t{0});
  fillColor_ = c;
  ++stamp_;
}

void Canvas::SetClip(const Rect& r) {
  clip_ = {std::max(0, r.x1), std::max(0, r.y1), std::min(w_, r.x2), std::min(h_, r.y2)};
  if (clip_.x2 < clip_.x1) clip_.x2 = clip_.x1;
  if (clip_.y2 < clip_.y1) clip_.y2 = clip_.y1;
}

void Canvas::Span(int y, int x0, int x1, Color c) {
  if (y < clip_.y1 || y >= clip_.y2) return;
  x0 = std::max(x0, clip_.x1);
  x1 = std::min(x1, clip_.x2);
  if (x0 < x1) FillPixels(At(y) + x0, At(y) + x1, c);
}

void Canvas::FillRect(const Rect& r) {
  if (brush.style == BrushStyle::Clear) return;
  const int y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
  const int x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
  if (CanvasRows::Whole(*this, x1, y1, x2, y2)) return Fill(brush.color);
  for (int y = std::max(y1, clip_.y1); y < std::min(y2, clip_.y2); ++y) Span(y, x1, x2, brush.color);
}

void Canvas::MoveTo(int x, int y) {
  penX = x;
  penY = y;
}

namespace {

// One row of a round pen dot, relative to its centre pixel: columns [x0, x1].
struct DotRow {
  int16_t x0, x1;
};

// The rows of every pen dot, from the top row -(w / 2) to (w - 1) / 2. Odd widths centre on
// the pixel, even ones on its top-left corner. Built once: a pure function of the width.
struct DotTable {
  std::vector<DotRow> rows;
  std::array<uint32_t, kMaxPen + 1> start{};
  DotTable() {
    for (int w = 1; w <= kMaxPen; ++w) {
      start[static_cast<size_t>(w)] = static_cast<uint32_t>(rows.size());
      const double off = (w % 2 == 0) ? 0.5 : 0.0;
      const double r2 = (w / 2.0) * (w / 2.0);
      for (int dy = -(w / 2); dy <= (w - 1) / 2; ++dy) {
        const double fy = dy + off;
        const double hx = std::sqrt(std::max(0.0, r2 - fy * fy));
        // dx + off in [-hx, hx]
        rows.push_back({static_cast<int16_t>(std::ceil(-hx - off)),
                        static_cast<int16_t>(std::floor(hx - off))});
      }
    }
  }
  const DotRow* Of(int w) const { return rows.data() + start[static_cast<size_t>(w)]; }
};

const DotRow* DotRows(int w) {
  static const DotTable table;
  return table.Of(w);
}

}  // namespace

// Cuts a segment to the box [lo, hi] (Liang-Barsky); false when it misses the box.
static bool ClipSegment(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1, double lo, double hiX,
                        double hiY) {
  const double dx = double(x1 - x0), dy = double(y1 - y0);
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ox = double(x0), oy = double(y0);
  x0 = std::llround(ox + t0 * dx);
  y0 = std::llround(oy + t0 * dy);
  x1 = std::llround(ox + t1 * dx);
  y1 = std::llround(oy + t1 * dy);
  return true;
}

namespace {

// The steps of a line from (x, y) to its end, with the surface of w x h and a margin around it
// where a pen dot can still reach in.
struct LineWalk {
  int x, y;
  const int ex, ey, dx, dy, sx, sy, margin, w, h;
  int err = dx - dy;
  LineWalk(int x0, int y0, int x1, int y1, int w, int h, int margin)
      : x(x0), y(y0), ex(x1), ey(y1), dx(std::abs(x1 - x0)), dy(std::abs(y1 - y0)),
        sx(x0 < x1 ? 1 : -1), sy(y0 < y1 ? 1 : -1), margin(margin), w(w), h(h) {}
  bool AtEnd() const { return x == ex && y == ey; }
  // Beyond the surface and its margin in the direction of travel: nothing more draws.
  bool Past() const {
    return (sx > 0 ? x >= w + margin : x < -margin) || (sy > 0 ? y >= h + margin : y < -margin);
  }
  bool Near() const { return x >= -margin && x < w + margin && y >= -margin && y < h + margin; }
  void Step() {
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
};

// A wide pen leaves a round dot at every step, the end point included. The steps on one row
// are consecutive and form a run [left, right], so the dots' union on row r is one span,
//   [min over d of left(r + up - d) + dot[d].x0, max over d of right(r + up - d) + dot[d].x1],
// over the dot's rows d, without gaps: each dot row holds its centre column and neighbouring
// steps are one column apart. Steps beyond the surface need no test: their dots only widen
// spans outside the clip.
// The runs are kept as two arrays of 16-bit columns with empty rows around them, so one vector
// min and max per dot row gives the spans of eight rows at once. Columns are kept relative to
// the clip's left and cut to a reach around it: a run beyond the reach paints the same pixels
// as one at its edge, since its dot cannot touch the clip.
typedef int16_t Lanes __attribute__((vector_size(16)));
constexpr int kLanes = 8;
constexpr int kReach = kMaxPen + 2;    // beyond this, no dot row reaches back into the clip
constexpr int16_t kNoStep = 32000;     // a row without steps: its span stays empty
constexpr int kBand = 30000;           // the widest clip whose columns fit 16 bits with the reach

Lanes Load(const int16_t* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }

// The runs of the rows [base, base + n); rows outside cannot reach the painted rows.
struct LineRuns {
  int16_t* left;
  int16_t* right;
  int base, n;
  int x1, width;  // the clip's columns [x1, x1 + width)
  int16_t Cut(int x) const { return static_cast<int16_t>(std::clamp(x - x1, -kReach, width + kReach)); }
  void Set(int y, int a, int b) {
    const int i = y - base;
    if (i >= 0 && i < n) {
      left[i] = Cut(a);
      right[i] = Cut(b);
    }
  }
  // Empties the rows [from, to) (cut to the kept rows), a vector at a time. Runs are set after
  // this, so emptying a few rows more (never beyond the kept ones) does no harm.
  void Clear(int from, int to) {
    const Lanes none = Lanes{} + kNoStep, back = -none;
    for (int i = std::max(from - base, 0); i < std::min(to - base, n); i += kLanes) {
      const int at = std::min(i, n - kLanes);  // n holds at least one vector
      std::memcpy(left + at, &none, sizeof none);
      std::memcpy(right + at, &back, sizeof back);
    }
  }
};

// Hands each row's run of steps to runs, from the pen position to the end point or to where
// the walk leaves the surface for good (only possible when the end point lies beyond it).
template <bool kMayPass>
void GatherRuns(LineWalk& p, LineRuns& runs) {
  int runY = p.y, runL = p.x, runR = p.x;
  while (!p.AtEnd()) {
    p.Step();
    if (kMayPass && p.Past()) break;
    if (p.y != runY) {
      runs.Set(runY, runL, runR);
      runY = p.y;
      runL = runR = p.x;
    } else {
      runL = std::min(runL, p.x);
      runR = std::max(runR, p.x);
    }
  }
  runs.Set(runY, runL, runR);
}

// A steep line (dy >= dx) moves down or up a row at every step, so each row's run is one
// step. Only the steps on the kept rows are stored, and the walk ends after the last of them.
template <bool kCut>
void GatherSteep(const LineWalk& p, LineRuns& runs) {
  const int top = runs.base + runs.n - 1;
  const int skip = std::max(0, p.sy > 0 ? runs.base - p.y : p.y - top);
  const int last = std::min(p.dy, p.sy > 0 ? top - p.y : p.y - runs.base);
  int x = p.x, err = p.err;
  for (int k = 0; k < skip; ++k) {  // the steps above (or below) the kept rows
    if (2 * err > -p.dy) {
      err -= p.dy;
      x += p.sx;
    }
    err += p.dx;
  }
  int i = p.y + p.sy * skip - runs.base;
  for (int k = skip; k <= last; ++k, i += p.sy) {
    runs.left[i] = runs.right[i] = kCut ? runs.Cut(x) : static_cast<int16_t>(x - runs.x1);
    if (2 * err > -p.dy) {
      err -= p.dy;
      x += p.sx;
    }
    err += p.dx;
  }
}

// Paints the rows [r0, r1) of the dots' union, eight rows at a time.
void PaintRuns(Canvas& c, const LineRuns& runs, const DotRow* dot, int w, int r0, int r1) {
  Lanes dotLeft[kMaxPen], dotRight[kMaxPen];  // each dot row's ends in every lane
  for (int d = 0; d < w; ++d) {
    dotLeft[d] = Lanes{} + dot[d].x0;
    dotRight[d] = Lanes{} + dot[d].x1;
  }
  const Lanes none = Lanes{} + kNoStep, zero = Lanes{}, width = Lanes{} + int16_t(runs.width);
  // Kept apart from the canvas, so the stores to pixels do not make them read again.
  Color* const left = CanvasRows::AtRows(c, r0, r1) - static_cast<ptrdiff_t>(r0) * c.Width() + runs.x1;
  const size_t stride = static_cast<size_t>(c.Width());
  const Color color = c.pen.color;
  for (int r = r0; r < r1; r += kLanes) {
    Lanes lo = none, hi = -none;
    const int i = r + w / 2 - runs.base;  // the run whose dot's top row is row r
    for (int d = 0; d < w; ++d) {
      lo = Min(lo, Load(runs.left + i - d) + dotLeft[d]);
      hi = Max(hi, Load(runs.right + i - d) + dotRight[d]);
    }
    // Both ends cut to the clip's columns, so the length stays within 16 bits.
    lo = Min(Max(lo, zero), width);
    hi = Max(Min(hi + 1, width), zero);
    const Lanes len = hi - lo;
    int16_t a[kLanes], n[kLanes];
    std::memcpy(a, &lo, sizeof a);
    std::memcpy(n, &len, sizeof n);
    const int rows = std::min(kLanes, r1 - r);
    size_t at = static_cast<size_t>(r) * stride;
    for (int k = 0; k < rows; ++k, at += stride)
      FillPixels(left + at + a[k], left + at + a[k] + n[k], color);  // nothing when n <= 0
  }
}

// Draws the line's dots inside the clip's columns [x1, x2) (at most kBand of them).
void DrawWideBand(Canvas& c, LineWalk p, int w, std::vector<int16_t>& buffer, int x1, int x2) {
  const int up = w / 2, down = (w - 1) / 2;
  const int yLo = std::min(p.y, p.ey), yHi = std::max(p.y, p.ey);
  const int r0 = std::max(yLo - up, c.Clip().y1), r1 = std::min(yHi + down + 1, c.Clip().y2);
  if (r0 >= r1) return;
  // Columns run between the ends' too: a line wholly beside the clip leaves nothing.
  if (std::max(p.x, p.ex) + up < x1 || std::min(p.x, p.ex) - up >= x2) return;
  // Runs from the dot reaching row r0 down to row r1 - 1, and the rest of the last group.
  const int n = r1 - r0 + w + kLanes - 2;
  // Grown once to what the tallest line on this surface needs, so play does not allocate.
  if (buffer.size() < 2 * static_cast<size_t>(n))
    buffer.resize(2 * static_cast<size_t>(std::max(n, c.Height() + kMaxPen + kLanes)));
  LineRuns runs{buffer.data(), buffer.data() + n, r0 - down, n, x1, x2 - x1};
  const LineWalk end{p.ex, p.ey, p.ex, p.ey, p.w, p.h, p.margin};
  // Every row from the pen's to the end point's gets its run, unless the walk stops early.
  if (p.dy >= p.dx || end.Near()) {
    runs.Clear(runs.base, yLo);
    runs.Clear(yHi + 1, runs.base + n);
    // A line within the reach needs no cutting: its columns lie between its ends'.
    const bool within = runs.Cut(p.x) == p.x - x1 && runs.Cut(p.ex) == p.ex - x1;
    if (p.dy >= p.dx) within ? GatherSteep<false>(p, runs) : GatherSteep<true>(p, runs);
    else GatherRuns<false>(p, runs);  // no step can be past the surface
  } else {
    runs.Clear(runs.base, runs.base + n);
    GatherRuns<true>(p, runs);
  }
  PaintRuns(c, runs, DotRows(w), w, r0, r1);
}

void DrawWideLine(Canvas& c, const LineWalk& p, int w, std::vector<int16_t>& buffer) {
  for (int x1 = c.Clip().x1; x1 < c.Clip().x2; x1 += kBand)
    DrawWideBand(c, p, w, buffer, x1, std::min(x1 + kBand, c.Clip().x2));
}

// Wide lines of the bullets' streaks, beams and sparks come back with the same walk again and
// again: the spans of the dots' union (those the gathering above paints before the clip cuts
// them) are kept per line shape, its run and pen width, relative to its start point, in a
// two-way table of one thread. The spans lie in a ring that new shapes write over from the
// oldest on: a shape is found while its spans are still there.
constexpr int kKeptPen = 8, kKeptRun = 120;
struct LineSpan {
  int8_t a, b;  // columns [a, b]
};
struct LineShape {
  uint32_t key = 0;  // 0: empty
  int16_t first = 0;  // the first row relative to the start point's
  uint8_t count = 0;  // rows
  int8_t left = 0, right = 0;  // the outermost columns any row paints
  uint64_t at = 0;  // where its spans begin, counted in spans ever written to the ring
};
void KeepLine(LineShape& e, uint32_t key, int dx, int dy, int w);

struct KeptLines {
  static constexpr uint64_t kRing = 1 << 17;
  static_assert(kKeptRun + kKeptPen / 2 < INT8_MAX && kKeptRun + kKeptPen <= UINT8_MAX, "spans fit");
  LineShape shapes[8192];
  LineSpan ring[kRing];
  uint64_t head = 0;  // spans written so far
  const LineSpan* Spans(const LineShape& e) const { return ring + e.at % kRing; }
  // Two ways a set: a new shape takes the first, the first moves to the second.
  const LineShape& Find(uint32_t key, int dx, int dy, int w) {
    LineShape* set = shapes + ((key * 0x9E3779B1u) >> 20 << 1);
    if (Holds(set[0], key)) return set[0];
    if (Holds(set[1], key)) return set[1];
    set[1] = set[0];
    KeepLine(set[0], key, dx, dy, w);
    return set[0];
  }
  bool Holds(const LineShape& e, uint32_t key) const { return e.key == key && head - e.at <= kRing; }
  // Room for n spans in a row, from the oldest on.
  LineSpan* Take(LineShape& e, int n) {
    if (head % kRing + n > kRing) head += kRing - head % kRing;
    e.at = head;
    head += n;
    return ring + e.at % kRing;
  }
};
KeptLines keptLines;  // the process's own: the game paints on one thread

void KeepLine(LineShape& e, uint32_t key, int dx, int dy, int w) {
  const int yLo = std::min(0, dy), rows = std::abs(dy) + 1;
  int runL[kKeptRun + 1], runR[kKeptRun + 1];  // each row's steps, from row yLo on
  runL[-yLo] = runR[-yLo] = 0;
  for (LineWalk p(0, 0, dx, dy, 0, 0, 0); !p.AtEnd();) {
    const int lastY = p.y;
    p.Step();
    int& l = runL[p.y - yLo];
    int& r = runR[p.y - yLo];
    l = p.y != lastY ? p.x : std::min(l, p.x);
    r = p.y != lastY ? p.x : std::max(r, p.x);
  }
  const DotRow* dot = DotRows(w);
  e.key = key;
  e.first = static_cast<int16_t>(yLo - w / 2);
  e.count = static_cast<uint8_t>(rows + w - 1);
  LineSpan* out = keptLines.Take(e, e.count);
  int left = INT_MAX, right = INT_MIN;
  for (int k = 0; k < e.count; ++k) {
    int lo = INT_MAX, hi = INT_MIN;
    for (int d = std::max(0, k - rows + 1); d <= std::min(w - 1, k); ++d) {  // the steps' row k - d
      lo = std::min(lo, runL[k - d] + dot[d].x0);
      hi = std::max(hi, runR[k - d] + dot[d].x1);
    }
    out[k] = {static_cast<int8_t>(lo), static_cast<int8_t>(hi)};
    left = std::min(left, lo);
    right = std::max(right, hi);
  }
  e.left = static_cast<int8_t>(left);
  e.right = static_cast<int8_t>(right);
}

// Paints a kept line shape from its start point (x0, y0), cut to the clip.
void PaintKeptLine(Canvas& c, const LineShape& e, const LineSpan* span, int x0, int y0) {
  const Rect& clip = c.Clip();
  const int top = y0 + e.first;
  const int k0 = std::max(0, clip.y1 - top), k1 = std::min<int>(e.count, clip.y2 - top);
  if (k0 >= k1) return;
  const Color color = c.pen.color;
  const ptrdiff_t stride = c.Width();
  Color* row = CanvasRows::AtRows(c, top + k0, top + k1);
  if (x0 + e.left >= clip.x1 && x0 + e.right < clip.x2) {
    for (int k = k0; k < k1; ++k, row += stride)
      FillPixels(row + x0 + span[k].a, row + x0 + span[k].b + 1, color);
    return;
  }
  for (int k = k0; k < k1; ++k, row += stride) {
    const int a = std::max(x0 + span[k].a, clip.x1), b = std::min(x0 + span[k].b, clip.x2 - 1);
    if (a <= b) FillPixels(row + a, row + b + 1, color);
  }
}

// Draws a wide line from its kept shape; false when its pen or run is too big to keep.
bool DrawKeptLine(Canvas& c, int x0, int y0, int x1, int y1, int w) {
  const int dx = x1 - x0, dy = y1 - y0;
  if (w > kKeptPen || std::max(std::abs(dx), std::abs(dy)) > kKeptRun) return false;
  const uint32_t key = uint32_t(dx + 128) | uint32_t(dy + 128) << 8 | uint32_t(w) << 16;
  const LineShape& e = keptLines.Find(key, dx, dy, w);
  PaintKeptLine(c, e, keptLines.Spans(e), x0, y0);
  return true;
}

}  // namespace

void Canvas::LineTo(int x, int y) {
  const int x0 = penX, y0 = penY;
  penX = x;
  penY = y;
  PaintLine(x0, y0, x, y);
}

void Canvas::PaintLine(int fromX, int fromY, int toX, int toY) {
  const int w = PenWidth(pen.width);
  int64_t x0 = fromX, y0 = fromY;
  int64_t x1 = toX, y1 = toY;
  // Far-away end points are brought near first, so the walk below stays short.
  constexpr int64_t kFar = 1 << 15;
  if (std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) > kFar &&
      !ClipSegment(x0, y0, x1, y1, -kMaxPen - 2.0, w_ + kMaxPen + 2.0, h_ + kMaxPen + 2.0))
    return;
  // The walk runs in int: the end points were brought near above.
  LineWalk p(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
             w_, h_, w + 1);
  if (w == 1) {
    for (; !p.AtEnd() && !p.Past(); p.Step())  // a thin line leaves out its end point
      if (p.x >= clip_.x1 && p.x < clip_.x2 && p.y >= clip_.y1 && p.y < clip_.y2)
        At(p.y)[p.x] = pen.color;
    return;
  }
  if (!DrawKeptLine(*this, p.x, p.y, p.ex, p.ey, w)) DrawWideLine(*this, p, w, lineRuns_);
}

int Canvas::FontIndex() const {
  FontMemo& m = fontMemo_;
  const std::string& face = font.face;
  if (!m.faceKnown || face.size() != m.faceLen || std::memcmp(face.data(), m.face, m.faceLen) != 0) {
    m.faceIndex = GlyphCache::Shared().FaceFor(face);
    m.faceKnown = face.size() <= sizeof m.face;
    m.fontKnown = false;
    if (m.faceKnown) {
      m.faceLen = static_cast<uint8_t>(face.size());
      std::memcpy(m.face, face.data(), face.size());
    }
  }
  if (!m.fontKnown || font.size != m.size || font.height != m.height || font.style != m.style) {
    m.font = GlyphCache::Shared().FontFor(m.faceIndex, font.PixelHeight(), font.style);
    m.fontKnown = true;
    m.size = font.size;
    m.height = font.height;
    m.style = font.style;
  }
  return m.font;
}

int Canvas::PlaceGlyphs(int x, int y, std::string_view utf8, PlacedGlyph* out, int& count,
                        int& width) const {
  GlyphCache& cache = GlyphCache::Shared();
  const int f = FontIndex();
  width = count = 0;
  if (f < 0) return -1;
  int penx = x;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t ch = NextCodepoint(utf8, i);
    if (ch < 0x20) continue;
    const Glyph* g = cache.Get(f, ch);
    if (g->runs > 0) {
      // Glyphs of runs of six pixels or less on average are drawn pixel by pixel: a pixel costs
      // a store, a run a fill.
      if (g->dots <= 6 * g->runs && int64_t{g->h} * w_ <= INT32_MAX) cache.Dots(*g, w_);
      out[count++] = {g, penx + g->ox, y + g->oy};
    }
    penx += g->advance;
  }
  width = penx - x;
  return cache.CellHeight(f);
}

void Canvas::PaintGlyphs(const PlacedGlyph* glyphs, int count, Color ink, bool solid, Color bg,
                         const Rect& box) {
  if (solid)
    for (int row = std::max(box.y1, clip_.y1); row < std::min(box.y2, clip_.y2); ++row)
      Span(row, box.x1, box.x2, bg);
  const GlyphCache& cache = GlyphCache::Shared();
  for (const PlacedGlyph* p = glyphs, *last = glyphs + count; p != last; ++p) {
    const Glyph* g = p->glyph;
    const GlyphRun* run = cache.Runs(*g);
    const GlyphRun* end = run + g->runs;
    const int gx = p->x, gy = p->y;
    if (gx >= clip_.x1 && int64_t{gx} + g->w <= clip_.x2 && gy >= clip_.y1 &&
        int64_t{gy} + g->h <= clip_.y2) {
      // The whole glyph is inside the clip (as most are): its runs need no cutting.
      Color* const at = AtRows(gy, gy + g->h) + gx;
      if (const int32_t* const dot = cache.LaidOutDots(*g, w_)) {
        uint32_t k = 0;
        for (; g->dots - k >= 4; k += 4) {
          at[dot[k]] = ink;
          at[dot[k + 1]] = ink;
          at[dot[k + 2]] = ink;
          at[dot[k + 3]] = ink;
        }
        for (; k < g->dots; ++k) at[dot[k]] = ink;
        continue;
      }
      for (; run != end; ++run) {
        Color* const row = at + static_cast<size_t>(run->y) * w_;
        FillPixels(row + run->x0, row + run->x1, ink);
      }
      continue;
    }
    for (; run != end; ++run) {
      const int row = gy + run->y;
      if (row < clip_.y1 || row >= clip_.y2) continue;
      const int x0 = std::max(gx + run->x0, clip_.x1), x1 = std::min(gx + run->x1, clip_.x2);
      if (x0 < x1) FillPixels(At(row) + x0, At(row) + x1, ink);
    }
  }
}

PlacedGlyph* Canvas::PlacedRoom(size_t n) {
  static std::vector<PlacedGlyph> placed;
  if (placed.size() < n) placed.resize(std::max<size_t>(n, 256));
  return placed.data();
}

// Like the toolkit's text out, this leaves the pen position at the text's right end.
void Canvas::TextOut(int x, int y, std::string_view utf8) {
  penX = x;
  penY = y;
  PlacedGlyph* placed = PlacedRoom(utf8.size());
  int count = 0, width = 0;
  const int height = PlaceGlyphs(x, y, utf8, placed, count, width);
  if (height < 0) return;
  penX = x + width;
  PaintGlyphs(placed, count, font.color, brush.style == BrushStyle::Solid, brush.color,
              {x, y, x + width, y + height});
}

void Canvas::TextOutCentred(int cx, int cy, std::string_view utf8) {
  PlacedGlyph* placed = PlacedRoom(utf8.size());
  int count = 0, width = 0;
  const int height = PlaceGlyphs(0, 0, utf8, placed, count, width);
  const int x = cx - width / 2, y = cy - std::max(height, 0) / 2;
  penX = x;
  penY = y;
  if (height < 0) return;
  for (PlacedGlyph* p = placed; p != placed + count; ++p) {
    p->x += x;
    p->y += y;
  }
  penX = x + width;
  PaintGlyphs(placed, count, font.color, brush.style == BrushStyle::Solid, brush.color,
              {x, y, x + width, y + height});
}

int Canvas::TextWidth(std::string_view utf8) const {
  GlyphCache& cache = GlyphCache::Shared();
  const int f = FontIndex();
  if (f < 0) return 0;
  int width = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t ch = NextCodepoint(utf8, i);
    if (ch >= 0x20) width += cache.Get(f, ch)->advance;
  }
  return width;
}

int Canvas::TextHeight(std::string_view) const {
  GlyphCache& cache = GlyphCache::Shared();
  return cache.CellHeight(FontIndex());
}

const Color* Canvas::SourceOf(const Canvas& src, const Rect& block, size_t& stride) {
  if (&src != this) {
    stride = static_cast<size_t>(src.w_);
    return src.px_.data() + static_cast<size_t>(block.y1) * stride + block.x1;
  }
  // Only the block is copied: a zoom reads just the middle of the field.
  stride = static_cast<size_t>(block.x2 - block.x1);
  if (scratch_.size() < static_cast<size_t>(w_) * h_) scratch_.resize(static_cast<size_t>(w_) * h_);
  for (int y = block.y1; y < block.y2; ++y)
    std::memcpy(scratch_.data() + static_cast<size_t>(y - block.y1) * stride,
                px_.data() + static_cast<size_t>(y) * w_ + block.x1, stride * sizeof(Color));
  return scratch_.data();
}

void Canvas::Draw(int x, int y, const Canvas& src, bool transparent, Color transparentColor) {
  const int sw = src.w_, sh = src.h_;
  const int x0 = std::max(x, clip_.x1), x1 = std::min<int64_t>(int64_t{x} + sw, clip_.x2);
  const int y0 = std::max(y, clip_.y1), y1 = std::min<int64_t>(int64_t{y} + sh, clip_.y2);
  if (x0 >= x1 || y0 >= y1) return;
  size_t stride = 0;
  const Color* s = SourceOf(src, {x0 - x, y0 - y, x1 - x, y1 - y}, stride);
  const int n = x1 - x0;
  for (int py = y0; py < y1; ++py) {
    const Color* in = s + static_cast<size_t>(py - y0) * stride;
    Color* out = At(py) + x0;
    if (!transparent) {
      std::memcpy(out, in, static_cast<size_t>(n) * sizeof(Color));
      continue;
    }
    for (int i = 0; i < n; ++i)
      if (in[i] != transparentColor) out[i] = in[i];
  }
}

namespace {

// out[i] = in[map[i]] for n pixels, four at a time.
void GatherPixels(Color* out, const Color* in, const int* map, int n) {
  int i = 0;
  for (; n - i >= 4; i += 4) {
    out[i] = in[map[i]];
    out[i + 1] = in[map[i + 1]];
    out[i + 2] = in[map[i + 2]];
    out[i + 3] = in[map[i + 3]];
  }
  for (; i < n; ++i) out[i] = in[map[i]];
}

// One row of a stretch: n pixels through the map, or a straight copy when the widths match.
void StretchRow(Color* out, const Color* in, const int* map, int n, bool sameWidth) {
  if (sameWidth)
    std::memcpy(out, in + map[0], static_cast<size_t>(n) * sizeof(Color));
  else
    GatherPixels(out, in, map, n);
}

// The destination columns [x0, x1) of a stretch from the source columns r1 + [0, sw) onto
// d1 + [0, dw): the nearest source column for each, in map. The map is monotonic, so the columns
// reading inside a source srcW wide are one run [a, b) (empty when a >= b); the rest read black.
void MapColumns(std::vector<int>& map, int x0, int x1, int64_t d1, int64_t dw, int r1,
                int64_t sw, int srcW, int& a, int& b) {
  map.resize(static_cast<size_t>(x1 - x0));
  a = x1;
  b = x0;
  for (int x = x0; x < x1; ++x) {
    const int sx = r1 + FloorDiv((2 * (x - d1) + 1) * sw, 2 * dw);
    map[x - x0] = sx;
    if (sx >= 0 && sx < srcW) {
      a = std::min(a, x);
      b = x + 1;
    }
  }
}

}  // namespace

void Canvas::StretchCopy(const Rect& dst, const Canvas& src, const Rect& srcRect) {
  Rect d = dst, r = srcRect;
  // A box given right to left (or bottom to top) on one side only mirrors the picture.
  if (d.x1 > d.x2) {
    std::swap(d.x1, d.x2);
    std::swap(r.x1, r.x2);
  }
  if (d.y1 > d.y2) {
    std::swap(d.y1, d.y2);
    std::swap(r.y1, r.y2);
  }
  const int64_t dw = int64_t{d.x2} - d.x1, dh = int64_t{d.y2} - d.y1;
  const int64_t sw = int64_t{r.x2} - r.x1, sh = int64_t{r.y2} - r.y1;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  const int x0 = std::max(d.x1, clip_.x1), x1 = std::min(d.x2, clip_.x2);
  const int y0 = std::max(d.y1, clip_.y1), y1 = std::min(d.y2, clip_.y2);
  if (x0 >= x1 || y0 >= y1) return;
  map_.reserve(static_cast<size_t>(w_));  // once for every width the clip can have
  int a = 0, b = 0;
  MapColumns(map_, x0, x1, d.x1, dw, r.x1, sw, src.w_, a, b);
  auto rowOf = [&](int y) { return r.y1 + FloorDiv((2 * (int64_t{y} - d.y1) + 1) * sh, 2 * dh); };
  const int top = std::max(0, std::min(rowOf(y0), rowOf(y1 - 1)));
  const int bottom = std::min(src.h_, std::max(rowOf(y0), rowOf(y1 - 1)) + 1);
  if (a >= b || top >= bottom) {  // nothing inside the source: all black
    for (int y = y0; y < y1; ++y) FillPixels(At(y) + x0, At(y) + x1, 0);
    return;
  }
  // The block of the source read, and the map made relative to its left column.
  const int left = std::min(map_[a - x0], map_[b - 1 - x0]);
  const int right = std::max(map_[a - x0], map_[b - 1 - x0]) + 1;
  for (int x = a; x < b; ++x) map_[x - x0] -= left;
  size_t stride = 0;
  const Color* s = SourceOf(src, {left, top, right, bottom}, stride);
  const int* map = map_.data() + (a - x0);
  int lastSy = -1;  // a row reading the same source row as the one above is a copy of it
  for (int y = y0; y < y1; ++y) {
    const int sy = rowOf(y);
    Color* out = At(y);
    if (sy < 0 || sy >= src.h_) {
      FillPixels(out + x0, out + x1, 0);
      lastSy = -1;
    } else if (sy == lastSy) {
      std::memcpy(out + x0, At(y - 1) + x0, static_cast<size_t>(x1 - x0) * sizeof(Color));
    } else {
      lastSy = sy;
      FillPixels(out + x0, out + a, 0);
      StretchRow(out + a, s + static_cast<size_t>(sy - top) * stride, map, b - a, sw == dw);
      FillPixels(out + b, out + x1, 0);
    }
  }
}

void Canvas::SrcPaint(int dx, int dy, int w, int h, const Canvas& src, int sx, int sy) {
  if (w <= 0 || h <= 0) return;
  // Source pixels outside the source are black and leave the destination as it is.
  int64_t x0 = std::max<int64_t>(dx, clip_.x1), x1 = std::min<int64_t>(int64_t{dx} + w, clip_.x2);
  int64_t y0 = std::max<int64_t>(dy, clip_.y1), y1 = std::min<int64_t>(int64_t{dy} + h, clip_.y2);
  x0 = std::max<int64_t>(x0, int64_t{dx} - sx);
  x1 = std::min<int64_t>(x1, int64_t{dx} - sx + src.w_);
  y0 = std::max<int64_t>(y0, int64_t{dy} - sy);
  y1 = std::min<int64_t>(y1, int64_t{dy} - sy + src.h_);
  if (x0 >= x1 || y0 >= y1) return;
  const int bx = static_cast<int>(x0 - dx + sx), by = static_cast<int>(y0 - dy + sy);
  size_t stride = 0;
  const Color* s = SourceOf(src, {bx, by, bx + static_cast<int>(x1 - x0), by + static_cast<int>(y1 - y0)}, stride);
  const bool blackRowsPass = &src != this && src.fillColor_ == 0;
  for (int64_t y = y0; y < y1; ++y) {
    if (blackRowsPass && src.Plain(by + static_cast<int>(y - y0))) continue;
    const Color* in = s + static_cast<size_t>(y - y0) * stride;
    Color* out = At(static_cast<int>(y)) + x0;
    OrPixels(out, in, x1 - x0);
  }
}

Color Bitmap::TransparentColor() const {
  return mode == TransparentMode::Fixed ? transparentColor : canvas.Pixel(0, canvas.Height() - 1);
}

void Bitmap::DrawOn(Canvas& dst, int x, int y) const {
  if (Loaded()) dst.Draw(x, y, canvas, transparent, TransparentColor());
}
