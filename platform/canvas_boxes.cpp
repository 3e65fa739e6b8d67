// Rectangles, ellipses and rounded rectangles of the canvas: a box with rounded corners, its
// outline drawn with the pen (centred on the outermost pixels, round where the box is) and its
// inside with the brush. Each row's pixels follow from the box's edges in floating point;
// shapes drawn again and again (bullets, debris, beams) keep their rows in a cache, and the
// smallest (dots, sparks) a list of their pixels.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster.h"

namespace {

// The inset of a rounded corner of radii rx, ry at depth dy into the corner.
double CornerInset(double rx, double ry, double dy) {
  const double t = dy / ry;
  return rx * (1 - std::sqrt(std::max(0.0, 1 - t * t)));
}

// Horizontal extent of a box with rounded corners at the row whose centre is py; false when
// the row misses it. Box edges X1..X2, Y1..Y2 and radii are in continuous coordinates.
struct RoundBox {
  double X1, Y1, X2, Y2, rx, ry;
  double top = Y1 + ry, bottom = Y2 - ry;  // rows between these have no inset
  bool Misses(double py) const { return X1 > X2 || py < Y1 || py > Y2; }
  bool Straight(double py) const { return X1 <= X2 && py >= top && py <= bottom; }
  double Inset(double py) const {
    const double dy = py < top ? top - py : (py > bottom ? py - bottom : 0);
    return dy > 0 && ry > 0 ? CornerInset(rx, ry, dy) : 0;
  }
  bool Row(double py, double& left, double& right) const {
    if (Misses(py)) return false;
    const double inset = Inset(py);
    left = X1 + inset;
    right = X2 - inset;
    return left < right;  // a row touching the outline at one point only stays empty
  }
};

// The outline and the inside of a box with pen width w; rx, ry as the box's corners.
std::pair<RoundBox, RoundBox> OutlineOf(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w,
                                        double rx, double ry) {
  const double half = w / 2.0;
  // The outline's path runs through the centres of the box's outermost pixels.
  const double prx = std::max(0.0, rx - 0.5), pry = std::max(0.0, ry - 0.5);
  const double X1 = double(x1), Y1 = double(y1), X2 = double(x2), Y2 = double(y2);
  return {{X1 + 0.5 - half, Y1 + 0.5 - half, X2 - 0.5 + half, Y2 - 0.5 + half, prx + half, pry + half},
          {X1 + 0.5 + half, Y1 + 0.5 + half, X2 - 0.5 - half, Y2 - 0.5 - half,
           std::max(0.0, prx - half), std::max(0.0, pry - half)}};
}

// ceil and floor of a value already inside the int range.
int CeilInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}
int FloorInt(double v) {
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}

// Pixels whose centres lie in [left, right], kept within [lo - 1, hi] so they fit an int.
void PixelSpan(double left, double right, int lo, int hi, int& x0, int& x1) {
  x0 = CeilInt(std::clamp(left - 0.5, lo - 1.0, double(hi)));
  x1 = FloorInt(std::clamp(right - 0.5, lo - 1.0, double(hi)));
}

// The pixels of one row of a box: the outline's [a, b] and the inside [ia, ib]; nothing when
// a > b, no inside when ia > ib.
struct RowSpans {
  int a = 0, b = -1, ia = 0, ib = -1;
};

RowSpans SpansAt(const RoundBox& outer, const RoundBox& inner, double py, int lo, int hi) {
  RowSpans s;
  double l, r;
  if (!outer.Row(py, l, r)) return s;
  PixelSpan(l, r, lo, hi, s.a, s.b);
  s.ia = s.b + 1;
  s.ib = s.b;
  if (inner.Row(py, l, r)) {
    PixelSpan(l, r, lo, hi, s.ia, s.ib);
    s.ia = std::max(s.ia, s.a);
    s.ib = std::min(s.ib, s.b);
  }
  return s;
}

// Paints a row's spans, moved right by dx, cut to the clip.
struct RowPainter {
  const Rect& clip;
  Color pen, brush;
  bool fill;
  // A row's spans cut to the clip, as up to three fills [a, b): the inside, the pen's sides
  // (the whole row once when the brush is the pen's colour).
  struct Fills {
    int n = 0;
    int a[3], b[3];
    Color color[3];
    void Add(int x0, int x1, Color col, const Rect& clip) {  // [x0, x1] inclusive
      x0 = std::max(x0, clip.x1);
      x1 = std::min(x1, clip.x2 - 1);
      if (x0 > x1) return;
      a[n] = x0;
      b[n] = x1 + 1;
      color[n++] = col;
    }
  };
  Fills FillsOf(const RowSpans& s) const {
    Fills f;
    if (s.a > s.b) return f;
    if (s.ia > s.ib || (fill && pen == brush)) {
      f.Add(s.a, s.b, pen, clip);
      return f;
    }
    if (fill) f.Add(s.ia, s.ib, brush, clip);
    f.Add(s.a, s.ia - 1, pen, clip);
    f.Add(s.ib + 1, s.b, pen, clip);
    return f;
  }
  void Fill(Color* row, const Fills& f) const {
    for (int k = 0; k < f.n; ++k) FillPixels(row + f.a[k], row + f.b[k], f.color[k]);
  }
  void operator()(Color* row, const RowSpans& s, int dx) const {
    Fill(row, FillsOf({s.a + dx, s.b + dx, s.ia + dx, s.ib + dx}));
  }
};

RowPainter PainterOf(const Canvas& c) {
  return {c.Clip(), c.pen.color, c.brush.color, c.brush.style == BrushStyle::Solid};
}

// True when this row's pixel edges move exactly with the box, for any whole-pixel move up to
// kShiftLimit: either the inset is a multiple of 0.5 (every sum is exact), or the edges lie
// well clear of pixel centres, beyond the rounding a far position adds.
constexpr int64_t kShiftLimit = 1 << 20;
bool Near(int v) {  // |v| < kShiftLimit, in unsigned arithmetic that cannot overflow
  return static_cast<uint32_t>(v) + uint32_t{kShiftLimit - 1} < uint32_t{2 * kShiftLimit - 1};
}
bool MovesExactly(const RoundBox& box, double py) {
  if (box.Misses(py)) return true;
  const double inset = box.Inset(py);
  if (2 * inset == std::floor(2 * inset)) return true;
  const double l = box.X1 + inset, r = box.X2 - inset;
  auto clear = [](double v) { return std::fabs(v - std::nearbyint(v)) > 0x1p-28; };
  return clear(l - 0.5) && clear(r - 0.5) && std::fabs(r - l) > 0x1p-28;
}

// The rows of a cached shape, from its first row on, relative to its box's top-left corner:
// Off holds a column offset, Rows the most rows kept.
template <typename Off, int Rows, int Dots>
struct ShapeRows {
  struct Row {
    Off a, b, ia, ib;
  };
  uint64_t key;    // 0: empty
  bool movable;    // the rows hold at any position within kShiftLimit
  bool fewDots;    // at most Dots pixels: drawn pixel by pixel
  bool fewPenDots;  // at most Dots pixels of the pen's: drawn so with a clear brush
  int16_t first;   // first row relative to the box's top
  uint16_t count;
  Off left, right;  // the outermost columns any row paints
  // The pixels of a shape with few dots, as offsets from its first row's column 0 laid out for
  // surfaces dotStride wide (0: not yet): the pen's first, then the brush's when all fit.
  uint16_t dotStride;
  uint8_t penDots, brushDots;
  std::array<int16_t, Dots> dots;
  Row rows[Rows];
};

// Direct-mapped by shape; they hold values of a pure function only. The process's own (the game
// paints on one thread), trivially built and all zero at start. Small shapes (bullets, debris, dots: many sizes of growing effects in a busy frame) and
// tall or wide ones (beams, rings) are kept apart so the small entries stay small.
template <typename Off, int Rows, int Width, int Pen, int Entries, bool SecondSighting, int Dots>
struct ShapeCache {
  static_assert(Width + Pen + 4 < std::numeric_limits<Off>::max(), "row offsets fit Off");
  using Shape = ShapeRows<Off, Rows, Dots>;
  static bool Fits(int64_t w, int64_t h, int pen) { return w <= Width && h <= Rows && pen <= Pen; }
  Shape& Slot(uint64_t key) { return entries[(key * 0x9E3779B97F4A7C15ull) >> 54 & (Entries - 1)]; }
  // Large shapes are kept from their second sighting on: a ring that grows every frame would
  // otherwise cost a whole table of rows each time for nothing.
  bool Admit(const Shape& e, uint64_t key) {
    if (!SecondSighting) return true;
    uint64_t& seen = lastSeen[&e - entries];
    if (seen == key) return true;
    seen = key;
    return false;
  }
  Shape entries[Entries];
  uint64_t lastSeen[SecondSighting ? Entries : 1];
};
using SmallShapes = ShapeCache<int8_t, 64, 96, 16, 1024, false, 80>;
using LargeShapes = ShapeCache<int16_t, 512, 1024, 64, 32, true, 0>;
SmallShapes smallShapes;
LargeShapes largeShapes;
static_assert(std::is_trivially_copyable_v<SmallShapes> && std::is_trivially_copyable_v<LargeShapes>,
              "forgotten by clearing");

// The first row a box's outline may touch, and the row after its last.
std::pair<int64_t, int64_t> RowRange(const RoundBox& outer) {
  return {static_cast<int64_t>(std::floor(outer.Y1)) - 1, static_cast<int64_t>(std::ceil(outer.Y2)) + 1};
}

// Works out the rows of a w x h box with pen width pen and corner radii rx, ry into e.
template <typename Shape>
[[gnu::noinline]] bool Build(Shape& e, uint64_t key, int64_t w, int64_t h, int pen, double rx, double ry) {
  using Off = decltype(e.left);
  const auto [outer, inner] = OutlineOf(0, 0, w, h, pen, rx, ry);
  const auto [first, end] = RowRange(outer);
  if (end - first > static_cast<int64_t>(std::size(e.rows))) return false;
  e.key = key;
  e.movable = true;
  e.first = static_cast<int16_t>(first);
  e.count = static_cast<uint16_t>(end - first);
  int left = INT_MAX, right = -1;
  for (int k = 0; k < e.count; ++k) {
    const double py = static_cast<double>(first + k) + 0.5;
    const RowSpans s = SpansAt(outer, inner, py, -2000, 2000);
    e.rows[k] = {static_cast<Off>(s.a), static_cast<Off>(s.b), static_cast<Off>(s.ia),
                 static_cast<Off>(s.ib)};
    if (s.a <= s.b) {
      left = std::min(left, s.a);
      right = std::max(right, s.b);
    }
    e.movable = e.movable && MovesExactly(outer, py) && MovesExactly(inner, py);
  }
  e.left = static_cast<Off>(left == INT_MAX ? 0 : left);
  e.right = static_cast<Off>(right);
  // Rows above and below the outline paint nothing: leave them out.
  int skip = 0;
  while (skip < e.count && e.rows[skip].a > e.rows[skip].b) ++skip;
  int count = e.count;
  while (count > skip && e.rows[count - 1].a > e.rows[count - 1].b) --count;
  std::copy(e.rows + skip, e.rows + count, e.rows);
  e.first = static_cast<int16_t>(e.first + skip);
  e.count = static_cast<uint16_t>(count - skip);
  int64_t pixels = 0, inside = 0;
  for (int k = 0; k < e.count; ++k) {
    pixels += e.rows[k].b - e.rows[k].a + 1;
    inside += std::max(0, e.rows[k].ib - e.rows[k].ia + 1);
  }
  e.fewDots = pixels <= static_cast<int64_t>(e.dots.size());
  e.fewPenDots = pixels - inside <= static_cast<int64_t>(e.dots.size());
  e.dotStride = 0;  // no dots until they are laid out
  e.penDots = e.brushDots = 0;
  return true;
}

// Lays out the pixels of a few-dot shape for surfaces stride wide.
template <typename Shape>
void LayOutDots(Shape& e, int stride) {
  int n = 0;
  auto add = [&](int k, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) e.dots[n++] = static_cast<int16_t>(k * stride + x);
  };
  for (int k = 0; k < e.count; ++k) {
    const auto& r = e.rows[k];
    if (r.ia > r.ib) {
      add(k, r.a, r.b);
    } else {
      add(k, r.a, r.ia - 1);
      add(k, r.ib + 1, r.b);
    }
  }
  e.penDots = static_cast<uint8_t>(n);
  for (int k = 0; k < e.count && e.fewDots; ++k) add(k, e.rows[k].ia, e.rows[k].ib);
  e.brushDots = static_cast<uint8_t>(n - e.penDots);
  e.dotStride = static_cast<uint16_t>(stride);
}

// True when a shape is drawn pixel by pixel on surfaces stride wide, with the brush or without:
// its dots are kept and their offsets fit an int16_t. They are laid out for that width on first
// use, so a shape laid out for the surface's width has its pen's dots.
template <typename Shape>
bool ByDots(Shape& e, int stride, bool fill) {
  if (e.dotStride != stride) {
    if (!e.fewPenDots || int64_t{stride} * e.count + 128 > INT16_MAX) return false;
    LayOutDots(e, stride);
  }
  return !fill || e.fewDots;
}

// Sets the n pixels at base + dot[k] to col, four at a time.
inline void StoreDots(Color* base, const int16_t* dot, int n, Color col) {
  int k = 0;
  for (; n - k >= 4; k += 4) {
    base[dot[k]] = col;
    base[dot[k + 1]] = col;
    base[dot[k + 2]] = col;
    base[dot[k + 3]] = col;
  }
  for (; k < n; ++k) base[dot[k]] = col;
}

// Draws a few-dot shape laid out for the canvas's width whose pixels all lie inside the clip, its
// first row at row top (with the brush only when all its dots are kept). The counts are read
// before the stores, which the compiler must otherwise assume may change them.
template <typename Shape>
void PaintDots(Canvas& c, const Shape& e, int x1, int top, Color pen, Color brush, bool fill) {
  const int penDots = e.penDots, brushDots = fill ? e.brushDots : 0;
  const int16_t* const dots = e.dots.data();
  Color* base = CanvasRows::AtRows(c, top, top + e.count) + x1;
  StoreDots(base, dots, penDots, pen);
  StoreDots(base, dots + penDots, brushDots, brush);
}

// The cached rows of a w x h box with pen width pen and corner ellipses of rx2 x ry2 (twice
// the radii, at most the box) that fits the cache; nullptr when it is not kept.
template <typename Cache>
typename Cache::Shape* RowsOf(Cache& cache, int64_t w, int64_t h, int pen, int64_t rx2,
                                    int64_t ry2) {
  const uint64_t key = 1 | uint64_t(pen) << 1 | uint64_t(w) << 9 | uint64_t(h) << 20 |
                       uint64_t(rx2) << 31 | uint64_t(ry2) << 42;
  typename Cache::Shape& e = cache.Slot(key);
  if (e.key == key) return &e;
  if (!cache.Admit(e, key)) return nullptr;
  return Build(e, key, w, h, pen, rx2 / 2.0, ry2 / 2.0) ? &e : nullptr;
}

// Paints a cached shape whose columns all lie inside the clip: the spans need no cutting.
template <typename Shape>
[[gnu::noinline]] void PaintInside(Canvas& c, const Shape& shape, int x1, int top, int k0, int k1,
                                   Color pen, Color brush, bool fill) {
  if (k0 >= k1) return;
  const ptrdiff_t stride = c.Width();  // kept apart: the fills below may alias the canvas
  Color* row = CanvasRows::AtRows(c, top + k0, top + k1) + x1;
  const auto* r = shape.rows + k0;
  const auto* const end = shape.rows + k1;
  if (fill && pen == brush) {  // one colour: every row whole
    for (; r != end; ++r, row += stride) FillPixels(row + r->a, row + r->b + 1, pen);
    return;
  }
  for (; r != end; ++r, row += stride) {
    if (r->ia > r->ib) {
      FillPixels(row + r->a, row + r->b + 1, pen);  // nothing when a > b
    } else if (!fill) {
      FillPixels(row + r->a, row + r->ia, pen);
      FillPixels(row + r->ib + 1, row + r->b + 1, pen);
    } else if (r->ib - r->ia < 8) {
      // A narrow inside: the whole row with the pen, then the inside over it, is one store less.
      FillPixels(row + r->a, row + r->b + 1, pen);
      FillPixels(row + r->ia, row + r->ib + 1, brush);
    } else {
      FillPixels(row + r->ia, row + r->ib + 1, brush);
      FillPixels(row + r->a, row + r->ia, pen);
      FillPixels(row + r->ib + 1, row + r->b + 1, pen);
    }
  }
}

// Paints the rows [k0, k1) of a kept shape that the clip's columns cut.
template <typename Shape>
[[gnu::noinline]] void PaintCut(Canvas& c, const Shape& shape, int x1, int top, int k0, int k1) {
  const RowPainter paint = PainterOf(c);
  for (int k = k0; k < k1; ++k) {
    const auto& r = shape.rows[k];
    paint(CanvasRows::At(c, top + k), {r.a, r.b, r.ia, r.ib}, x1);
  }
}

// Draws a box from the cache when its shape is kept there and moves exactly; false otherwise.
template <typename Cache>
bool DrawCached(Canvas& c, Cache& cache, int x1, int y1, int64_t w, int64_t h, int pen,
                int64_t rx2, int64_t ry2) {
  auto* shape = RowsOf(cache, w, h, pen, rx2, ry2);
  if (!shape || !shape->movable) return false;
  const Rect& clip = c.Clip();
  const int top = y1 + shape->first;
  const bool fill = c.brush.style == BrushStyle::Solid;
  const bool columnsInside = x1 + shape->left >= clip.x1 && x1 + shape->right < clip.x2;
  if (columnsInside && top >= clip.y1 && top + shape->count <= clip.y2) {  // as most are
    if (ByDots(*shape, c.Width(), fill))
      PaintDots(c, *shape, x1, top, c.pen.color, c.brush.color, fill);
    else
      PaintInside(c, *shape, x1, top, 0, shape->count, c.pen.color, c.brush.color, fill);
    return true;
  }
  const int k0 = std::max(0, clip.y1 - top), k1 = std::min<int>(shape->count, clip.y2 - top);
  if (columnsInside)
    PaintInside(c, *shape, x1, top, k0, k1, c.pen.color, c.brush.color, fill);
  else
    PaintCut(c, *shape, x1, top, k0, k1);
  return true;
}

// A rectangle's rows between its pen's round corners fall in three bands, the pen's rows above
// the inside, the rows through it and the pen's rows below, and the rows of a band share their
// spans: they are cut to the clip once and filled down the band. The corners' rows are worked
// out one by one, each lower one at its mirror row as any box.
void DrawRectangle(Canvas& c, int x1, int y1, int x2, int y2, int pen) {
  const RowPainter paint = PainterOf(c);
  // Named references, not a structured binding: the lambdas below capture them.
  const std::pair<RoundBox, RoundBox> outline = OutlineOf(x1, y1, x2, y2, pen, 0, 0);
  const RoundBox& outer = outline.first;
  const RoundBox& inner = outline.second;
  const Rect& clip = c.Clip();
  // The rows whose centres lie in [from, to], cut to the clip's rows.
  auto rows = [&clip](double from, double to) {
    const auto first = static_cast<int64_t>(std::ceil(from - 0.5));
    const auto end = static_cast<int64_t>(std::floor(to - 0.5)) + 1;
    return std::pair<int, int>{static_cast<int>(std::clamp<int64_t>(first, clip.y1, clip.y2)),
                               static_cast<int>(std::clamp<int64_t>(end, clip.y1, clip.y2))};
  };
  const auto [top, bottom] = rows(outer.Y1, outer.Y2);
  auto [s0, s1] = rows(outer.top, outer.bottom);  // the rows beside the pen's straight sides
  s0 = std::clamp(s0, top, bottom);
  s1 = std::clamp(s1, s0, bottom);
  auto [in0, in1] = inner.X1 <= inner.X2 ? rows(inner.Y1, inner.Y2) : std::pair<int, int>{s1, s1};
  in0 = std::clamp(in0, s0, s1);
  in1 = std::clamp(in1, in0, s1);
  const int64_t mirror = int64_t{y1} + y2 - 1;  // row y mirrors row mirror - y
  auto corner = [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const double py = static_cast<double>(std::min<int64_t>(y, mirror - y)) + 0.5;
      paint(CanvasRows::At(c, y), SpansAt(outer, inner, py, clip.x1, clip.x2), 0);
    }
  };
  const int64_t stride = c.Width();
  auto band = [&](int from, int to) {
    if (from >= to) return;
    const RowPainter::Fills f = paint.FillsOf(SpansAt(outer, inner, from + 0.5, clip.x1, clip.x2));
    Color* row = CanvasRows::AtRows(c, from, to);
    for (int y = from; y < to; ++y, row += stride) paint.Fill(row, f);
  };
  corner(top, s0);
  band(s0, in0);
  band(in0, in1);
  band(in1, s1);
  corner(s1, bottom);
}

// The spans of the rows drawn so far in the box being drawn (grown once, then reused).
std::vector<RowSpans> mirrorRows;

// Works out a box's rows one by one and paints them: a shape not kept.
[[gnu::noinline]] void DrawAfresh(Canvas& c, int x1, int y1, int x2, int y2, int pen, double rx,
                                  double ry) {
  const RowPainter paint = PainterOf(c);
  const Rect& clip = c.Clip();
  const auto [outer, inner] = OutlineOf(x1, y1, x2, y2, pen, rx, ry);
  const auto [first, end] = RowRange(outer);
  const int top = static_cast<int>(std::max<int64_t>(clip.y1, first));
  const int bottom = static_cast<int>(std::min<int64_t>(clip.y2, end));
  // Rows with straight sides share their spans: inside the inner box, or outside it. The
  // box is alike above and below its middle, so a lower row takes the spans of its mirror row.
  RowSpans straight, edge;
  bool haveStraight = false, haveEdge = false;
  const int64_t mirror = int64_t{y1} + y2 - 1;  // row y mirrors row mirror - y
  if (bottom > top && mirrorRows.size() < static_cast<size_t>(bottom - top))
    mirrorRows.resize(static_cast<size_t>(std::max(bottom - top, c.Height())));  // once a surface
  for (int y = top; y < bottom; ++y) {
    // A lower row whose mirror row was cut away by the clip is worked out at that row too, so
    // each row comes out the same whatever the clip.
    const int64_t up = mirror - y;
    const double py = double(up < y ? up : y) + 0.5;
    RowSpans s;
    if (up < y && up >= top) {
      s = mirrorRows[static_cast<size_t>(up - top)];
    } else if (outer.Straight(py) && inner.Straight(py)) {
      if (!haveStraight) straight = SpansAt(outer, inner, py, clip.x1, clip.x2);
      haveStraight = true;
      s = straight;
    } else if (outer.Straight(py) && inner.Misses(py)) {
      if (!haveEdge) edge = SpansAt(outer, inner, py, clip.x1, clip.x2);
      haveEdge = true;
      s = edge;
    } else {
      s = SpansAt(outer, inner, py, clip.x1, clip.x2);
    }
    mirrorRows[static_cast<size_t>(y - top)] = s;
    paint(CanvasRows::At(c, y), s, 0);
  }
}

// The boxes that are not small shapes drawn from their cache: rectangles too big for it by
// bands (one of one colour over the whole surface is a whole fill), large shapes from their
// cache, and the rest worked out afresh. A small shape that does not move exactly is worked out
// afresh: it must not take a large shape's place.
[[gnu::noinline]] void DrawOtherBox(Canvas& c, int x1, int y1, int x2, int y2, int64_t w, int64_t h,
                                    int pen, int64_t rx2, int64_t ry2, bool small, bool near) {
  if (rx2 == 0 && ry2 == 0 && !small) {
    if (c.brush.style == BrushStyle::Solid && c.pen.color == c.brush.color &&
        CanvasRows::Whole(c, x1, y1, x2, y2))
      return c.Fill(c.brush.color);
    return DrawRectangle(c, x1, y1, x2, y2, pen);
  }
  if (near && !small && LargeShapes::Fits(w, h, pen) &&
      DrawCached(c, largeShapes, x1, y1, w, h, pen, rx2, ry2))
    return;
  DrawAfresh(c, x1, y1, x2, y2, pen, rx2 / 2.0, ry2 / 2.0);
}

// Outline with the pen and fill with the brush of a box whose corners are rounded by ellipses
// of cornerW x cornerH, cut to the box (0 for a rectangle, the whole box for an ellipse).
// Most boxes of a frame are small shapes kept in the cache: they take the short way.
void DrawRoundBox(Canvas& c, int x1, int y1, int x2, int y2, int64_t cornerW, int64_t cornerH) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int right = std::max(x1, x2), bottom = std::max(y1, y2);
  const int64_t w = int64_t{right} - left, h = int64_t{bottom} - top;
  if (w == 0 || h == 0) return;
  const int pen = PenWidth(c.pen.width);
  const int64_t rx2 = std::min(cornerW, w), ry2 = std::min(cornerH, h);
  const bool small = SmallShapes::Fits(w, h, pen);
  const bool near = Near(left) && Near(top);
  if (small && near && DrawCached(c, smallShapes, left, top, w, h, pen, rx2, ry2)) return;
  DrawOtherBox(c, left, top, right, bottom, w, h, pen, rx2, ry2, small, near);
}

}  // namespace

void Canvas::Rectangle(int x1, int y1, int x2, int y2) { DrawRoundBox(*this, x1, y1, x2, y2, 0, 0); }

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  DrawRoundBox(*this, x1, y1, x2, y2, INT64_MAX, INT64_MAX);
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int ew, int eh) {
  DrawRoundBox(*this, x1, y1, x2, y2, std::llabs(int64_t{ew}), std::llabs(int64_t{eh}));
}

void Canvas::ForgetKeptBoxes() {
  std::memset(static_cast<void*>(&smallShapes), 0, sizeof smallShapes);
  std::memset(static_cast<void*>(&largeShapes), 0, sizeof largeShapes);
}
