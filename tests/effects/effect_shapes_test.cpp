// Every effect kind the game places, spawned alone on clean surfaces and run to chosen ages,
// read back pixel by pixel: each ring, dot, line, outline, box and text on the surface its
// rule names, in its colour and pen width, at its place and size for that age. Kinds drawn at
// random places are held to the region and the colours their rule allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "effects/effects.h"
#include "support/pixel_audit.h"
#include "support/test_game.h"

namespace {

constexpr double kCoarse = 3.14 / 180.0;  // kinds 9 and 35

enum Surf { kCg, kBak, kBak2 };
const char* const kSurfNames[] = {"cg", "bak", "bak2"};

enum class Form { Ellipse, Rect, Line, Outline };
struct Shape {
  Form form;
  Surf on;
  int width;
  Color pen, brush;
  bool filled;
  int x1, y1, x2, y2;                     // the box, or the line's ends
  std::vector<std::pair<int, int>> corners;  // a closed outline's corners
};

Shape EllipseIn(Surf on, int x1, int y1, int x2, int y2, int w, Color pen, Color brush) {
  return {Form::Ellipse, on, w, pen, brush, true, x1, y1, x2, y2, {}};
}
Shape Dot(Surf on, int cx, int cy, int h, int w, Color pen, Color brush) {
  return EllipseIn(on, cx - h, cy - h, cx + h, cy + h, w, pen, brush);
}
Shape Ring(Surf on, int cx, int cy, int r, int w, Color pen) {
  return {Form::Ellipse, on, w, pen, 0, false, cx - r, cy - r, cx + r, cy + r, {}};
}
Shape Rect(Surf on, int x1, int y1, int x2, int y2, int w, Color pen, Color brush) {
  return {Form::Rect, on, w, pen, brush, true, x1, y1, x2, y2, {}};
}
Shape Line(Surf on, int x1, int y1, int x2, int y2, int w, Color pen) {
  return {Form::Line, on, w, pen, 0, false, x1, y1, x2, y2, {}};
}
// The nine-sided outline of the ring kinds: corners at 40, 80, ... 360 degrees.
Shape Nonagon(Surf on, int cx, int cy, int r, int w, Color pen) {
  Shape s{Form::Outline, on, w, pen, 0, false, 0, 0, 0, 0, {}};
  for (int k = 1; k <= 9; ++k) s.corners.push_back({cx + OffX(40.0 * k, r), cy + OffY(40.0 * k, r)});
  return s;
}

int Width(int w) { return std::max(w, 1); }

// Where the shape's pen and brush reach; `loose` when a thin slanting line leaves its end
// point out on a side the test does not work out.
Box ReachOf(const Shape& s, bool& loose) {
  const int w = Width(s.width);
  switch (s.form) {
    case Form::Ellipse: {
      // An odd box with an even pen comes out a pixel wider than high on this canvas.
      loose |= w % 2 == 0 && std::abs(s.x2 - s.x1) % 2 == 1;
      const int out = (w - 1) / 2, across = std::abs(s.x2 - s.x1) + 2 * out;
      if (!s.filled) {  // a ring wholly beyond the field shows nothing
        const double r = std::abs(s.x2 - s.x1) / 2.0, cx = (s.x1 + s.x2) / 2.0, cy = (s.y1 + s.y2) / 2.0;
        double far = 0;
        for (double px : {0.0, 300.0})
          for (double py : {0.0, 400.0}) far = std::max(far, std::hypot(px - cx, py - cy));
        if (r - w > far + 1) return {};
      }
      if (s.pen == 0) {  // a black pen shows only the inside
        if (!s.filled || s.brush == 0 || across <= 2 * w) return {};
        const Box b = EllipseReach(s.x1, s.y1, s.x2, s.y2, w);
        return {b.x1 + w, b.y1 + w, b.x2 - w, b.y2 - w};
      }
      return EllipseReach(s.x1, s.y1, s.x2, s.y2, w);
    }
    case Form::Rect:
      return RectReach(s.x1, s.y1, s.x2, s.y2, w);
    case Form::Line:
      if (w == 1 && s.x1 != s.x2 && s.y1 != s.y2) {
        loose = true;
        Box b;
        b.Add(s.x1, s.y1);
        b.Add(s.x2, s.y2);
        return b;
      }
      return LineReach(s.x1, s.y1, s.x2, s.y2, w);
    case Form::Outline: {
      Box b;  // wide edges reach past their corners as a line's ends do
      for (auto [x, y] : s.corners) b.Add(w == 1 ? Box{x, y, x, y} : LineReach(x, y, x, y, w));
      return b;
    }
  }
  return {};
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
  const double u = len == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0);
  return std::hypot(px - ax - u * dx, py - ay - u * dy);
}

// Whether the shape may paint the pixel (px, py).
bool Near(const Shape& s, int px, int py) {
  bool loose = false;
  const Box r = ReachOf(s, loose);
  const bool inBox = px >= r.x1 - 1 && px <= r.x2 + 1 && py >= r.y1 - 1 && py <= r.y2 + 1;
  const double slack = Width(s.width) / 2.0 + 1.5;
  switch (s.form) {
    case Form::Ellipse:
      if (s.filled) return inBox;
      {
        const double cx = (s.x1 + s.x2) / 2.0 - 0.5, cy = (s.y1 + s.y2) / 2.0 - 0.5;
        const double radius = (s.x2 - s.x1) / 2.0 - 0.5;
        return std::fabs(std::hypot(px - cx, py - cy) - radius) <= slack;
      }
    case Form::Rect:
      return inBox;
    case Form::Line:
      return SegmentDistance(px, py, s.x1, s.y1, s.x2, s.y2) <= slack;
    case Form::Outline:
      for (size_t k = 0; k < s.corners.size(); ++k) {
        const auto [ax, ay] = s.corners[k];
        const auto [bx, by] = s.corners[(k + 1) % s.corners.size()];
        if (SegmentDistance(px, py, ax, ay, bx, by) <= slack) return true;
      }
      return false;
  }
  return false;
}

struct Probe {
  int x, y;
  Color colour;
  bool alone;  // a black probe: no other shape may reach it
};

// Pixels the shape alone decides: its outline's thickness, its inside, its corners.
std::vector<Probe> ProbesOf(const Shape& s) {
  std::vector<Probe> out;
  const int w = Width(s.width);
  switch (s.form) {
    case Form::Ellipse:
    case Form::Rect: {
      // Down the middle column from the top: the outline's thickness, then the inside.
      const int grow = s.form == Form::Ellipse ? (w - 1) / 2 : w / 2;
      const int top = std::min(s.y1, s.y2) - grow, mid = (s.x1 + s.x2 - 1) / 2;
      const int across = std::abs(s.y2 - s.y1) + 2 * grow;
      if (across <= 0 || s.x1 == s.x2) break;
      for (int k = 0; k < std::min(w, across); ++k) out.push_back({mid, top + k, s.pen, false});
      if (across > 2 * w) out.push_back({mid, top + w, s.filled ? s.brush : 0u, !s.filled});
      break;
    }
    case Form::Line:
      // A thin line is sure only of its first point; a wide one covers its middle too.
      if (s.x1 != s.x2 || s.y1 != s.y2) out.push_back({s.x1, s.y1, s.pen, false});
      if (w > 1) out.push_back({(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, s.pen, false});
      break;
    case Form::Outline:
      for (auto [x, y] : s.corners) out.push_back({x, y, s.pen, false});
      break;
  }
  return out;
}

// What the rules give for one frame: the shapes (or, for random draws, each possible set of
// shapes), regions that shapes at random places must keep to, and surfaces left unchecked.
struct Region {
  Surf on;
  Box box;
  Colours colours;
  bool mayBeEmpty = false;  // a frame may draw only in black
};
struct Frame {
  std::vector<std::vector<Shape>> choices{{}};
  std::vector<Region> regions;
  void Add(const Shape& s) {
    for (auto& shapes : choices) shapes.push_back(s);
  }
};

// The first difference between a set of shapes and the three surfaces, or "".
std::string Differences(const std::vector<Shape>& shapes, const std::vector<Region>& regions,
                        const Canvas* const surfaces[3]) {
  std::ostringstream why;
  for (int on : {kCg, kBak, kBak2}) {
    const Canvas& c = *surfaces[on];
    Box want;
    bool loose = false;
    Colours colours;
    for (const Shape& s : shapes)
      if (s.on == on) {
        want.Add(ReachOf(s, loose));
        colours.push_back(s.pen);
        if (s.filled) colours.push_back(s.brush);
      }
    bool inRegion = false;
    for (const Region& r : regions) inRegion |= r.on == on;
    if (inRegion) continue;  // checked on its own
    const Box lit = LitBox(c);
    want = want.On(300, 400);
    const bool same = loose && !lit.Empty() && !want.Empty()
                          ? std::abs(lit.x1 - want.x1) <= 1 && std::abs(lit.y1 - want.y1) <= 1 &&
                                std::abs(lit.x2 - want.x2) <= 1 && std::abs(lit.y2 - want.y2) <= 1
                          : lit == want;
    if (!same) {
      why << kSurfNames[on] << " lit " << lit << ", expected " << want;
      return why.str();
    }
    if (!OnlyColours(c, colours)) {
      why << kSurfNames[on] << " shows a colour that none of its shapes has";
      return why.str();
    }
  }
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    for (const Probe& p : ProbesOf(s)) {
      if (p.x < 0 || p.y < 0 || p.x >= 300 || p.y >= 400) continue;
      bool hidden = false;
      for (size_t j = 0; j < shapes.size(); ++j)
        if (j != i && shapes[j].on == s.on && (j > i || p.alone) && Near(shapes[j], p.x, p.y))
          hidden = true;
      if (hidden) continue;
      const Color got = surfaces[s.on]->Pixel(p.x, p.y);
      if (got != p.colour) {
        why << kSurfNames[s.on] << " shape " << i + 1 << " at " << p.x << "," << p.y << ": "
            << std::hex << got << ", expected " << p.colour;
        return why.str();
      }
    }
  }
  for (const Region& r : regions) {
    const Canvas& c = *surfaces[r.on];
    const Box lit = LitBox(c);
    if (lit.Empty() && r.mayBeEmpty) continue;
    if (lit.Empty() || lit.x1 < r.box.x1 || lit.y1 < r.box.y1 || lit.x2 > r.box.x2 ||
        lit.y2 > r.box.y2 || !OnlyColours(c, r.colours)) {
      why << kSurfNames[r.on] << " lit " << lit << " outside " << r.box
          << " or in another colour";
      return why.str();
    }
  }
  return "";
}

// ---- The rules' tables, written out here ----

// A table entry; the last one serves every index past the end.
template <typename T>
const T& At(const std::vector<T>& table, int i) {
  return table[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}

// Indexed by t div 2 from 2 (entries 0 and 1 keep the pen: never read here).
const std::vector<Color> kA{0,        0,        0xFFFFFF, 0xFFA4FF, 0xFF71FF, 0xFF3EFF, 0xFF09FF,
                            0xEB14C0, 0xE7187A, 0xDB242E, 0xCD7032, 0xB18436, 0x9F9948, 0x7B8662,
                            0x9F9948, 0xB18436, 0xCD7032, 0xDB242E, 0xE7187A, 0xEB14C0, 0xFF09FF};
const std::vector<Color> kF{0,        0,        0xFFFFFF, 0xFFFF80, 0xFFFF00, 0xF0AE00,
                            0xF07800, 0xF04800, 0xF0000C, 0x8A0007, 0x7C0005, 0x5C0005,
                            0x3C0005, 0x1C0005, 0x3C0005, 0x5C0005};
const std::vector<Color> kG{0,        0,        0xFFFFFF, 0x80FF80, 0xFFFF80, 0xFFFF00, 0xFFB900,
                            0xFF9300, 0xFE7301, 0xDB4E24, 0xCD7032, 0xB18436, 0x9F9948, 0x7B8662,
                            0x9F9948, 0xB18436, 0xCD7032, 0xDB4E24, 0xFE7301, 0xFF9300, 0xFFB900};
const std::vector<Color> kB{0xFFFFFF, 0xFFFFFF, 0x00FFFF, 0x2DB78D, 0x72994A, 0x9A9C47,
                            0x9D6946, 0xA3414A, 0x9B7848, 0x79754D, 0x585F43, 0x557D46,
                            0x367840, 0x25A949, 0xFFFFFF, 0x00FFFF, 0x2DB78D, 0x72994A,
                            0x9A9C47, 0x9D6946, 0xA3414A, 0x9B7848, 0x79754D, 0x585F43};
// {brush, pen} by t div 2.
const std::vector<std::pair<Color, Color>> kC{
    {0xFFFFFF, 0xFFFF00}, {0xFFFF00, 0xFF79BC}, {0xFF79BC, 0xFF46A3}, {0xFF46A3, 0xFF1E8E},
    {0xFF1E8E, 0xF9007C}, {0xF9007C, 0x9B0075}, {0x9B0075, 0x7A007D}, {0x7A007D, 0x000000}};
const std::vector<std::pair<Color, Color>> kD{
    {0x0000FF, 0x2F00AA}, {0x0000DD, 0x0000FF}, {0x0000BB, 0x2F00AA}, {0x000099, 0x2E0156},
    {0x000077, 0x2F00AA}, {0x000055, 0x0000FF}, {0x000033, 0x2F00AA}, {0x000011, 0x2E0156}};
const std::vector<std::pair<Color, Color>> kE{
    {0xFFFFFF, 0xFFBBFF}, {0xFFBBFF, 0xFF71FF}, {0xFF71FF, 0xFF3CC5}, {0xFF3CC5, 0xFE1F73},
    {0xFE1F73, 0xD9021D}, {0xD9021D, 0x751700}, {0x751700, 0x550000}, {0x550000, 0x330000}};
// {pen, brush} by t div 3.
const std::vector<std::pair<Color, Color>> kI{
    {0xFFFFFF, 0xFFBBFF}, {0xE1FF6A, 0xFF71FF}, {0xFF886A, 0xFF3CC5}, {0xFE4E8F, 0xFE1F73},
    {0xFC18B8, 0xD9021D}, {0xDD00DD, 0x751700}, {0x750097, 0x550000}, {0x3A006F, 0x330000}};
const std::vector<std::pair<Color, Color>> kJ{
    {0xFBA900, 0xFFBBFF}, {0xC08000, 0xFF71FF}, {0x976600, 0xFF3CC5}, {0x743923, 0xFE1F73},
    {0x682F57, 0xD9021D}, {0x470E58, 0x751700}, {0x330E58, 0x550000}, {0x220F3D, 0x330000}};
const std::vector<std::pair<Color, Color>> kK{
    {0xFFFFFF, 0xFFFFFF}, {0xA8FF68, 0xFFFFFF}, {0xF8FF68, 0xA8FF68}, {0xFFB415, 0xF8FF68},
    {0xC98905, 0xFFB415}, {0xB84E93, 0xC98905}, {0x80288E, 0xB84E93}, {0x4F0F7D, 0x80288E}};

// Debris: (dx, dy, s), an ellipse (x + dx - 1, y + dy - 1) .. (x + dx + s + 1, y + dy + s + 1).
struct Piece {
  int dx, dy, s;
};
std::vector<Piece> DebrisA(int t) {
  const int a = (30 - t) / 10;
  return {{t, t, a},           {-t, 2 * t, a + 1},          {-(t / 2), -2 * t, a},
          {t, -2 * t, a},      {t / 2, -(t / 3), a + 1},    {t / 2, t, a + 1},
          {-t, -(t / 3), a + 1}, {-(t / 3), 2 * t, (30 - t) / 13}, {-3 * t, 2 * t, (30 - t) / 15}};
}
std::vector<Piece> DebrisB(int t) {
  const int a = (30 - t) / 10;
  return {{t, t, a},           {-t, 2 * t, a + 1},          {-2 * t, -(t / 2), a},
          {t, -2 * t, a},      {t / 2, -(t / 3), a + 1},    {t / 2, t, a + 1},
          {-t, -(t / 2), a + 1}, {-(t / 3), 2 * t, (30 - t) / 13}, {-2 * t, 3 * t, (30 - t) / 15}};
}
void AddDebris(Frame& f, const std::vector<Piece>& set, int x, int y, int w, Color pen, Color brush) {
  for (const Piece& p : set)
    f.Add(EllipseIn(kBak, x + p.dx - 1, y + p.dy - 1, x + p.dx + p.s + 1, y + p.dy + p.s + 1, w, pen,
                    brush));
}

// The seventeen dots of kinds 19, 20 and 33 on bak.
void AddDotCircle(Frame& f, int x, int y, int t, int radius, Color pen, Color brush) {
  for (int k = 1; k <= 17; ++k)
    f.Add(Dot(kBak, x + OffX(20.0 * k, radius), y + OffY(20.0 * k, radius), t < 4 ? 2 : 1, 1, pen,
              brush));
}

// The pen bak held before the effect was spawned (kinds 2, 14, 28, 29 keep it at t = 2, 3).
constexpr Color kBakPenBefore = 0x123456;
constexpr int kBakWidthBefore = 2;

struct Ship {
  int x, y;
};

Frame Expected(int kind, int x, int y, int t, int prevWidth) {
  Frame f;
  switch (kind) {
    case 2:
    case 28: {
      const bool blue = kind == 28;
      // Before t = 4 the ring keeps bak's pen: the one bak had, then the debris pen.
      const Color debrisPen = blue ? 0xFF0000 : 0xFF00FF;
      const Color pen = t == 2 ? kBakPenBefore : t == 3 ? debrisPen : At(blue ? kF : kA, t / 2);
      const int w = std::max(1, 10 - t / 2);
      f.Add(Ring(kBak, x, y, t * std::max(1, 10 - t), w, pen));
      AddDebris(f, DebrisA(t), x, y, w, debrisPen, blue ? 0xFFFF00 : 0xFFFFFF);
      break;
    }
    case 3:
      AddDebris(f, DebrisB(t), x, y, kBakWidthBefore, 0xFF00FF, 0xFF95FF);
      break;
    case 8:
      for (int q = 1; q <= 3; ++q) f.Add(Nonagon(kBak2, x, y, 3 * q + t + 10, 1, At(kB, (3 * q + t) / 3)));
      break;
    case 9: {
      f.choices = {{}, {}};
      const auto [brush, pen] = At(kC, t / 2);
      for (int rnd = 0; rnd < 2; ++rnd) {
        const int h = rnd + 6 - t / 3;
        for (int k = 1; k <= 8; ++k) {
          const double a = 40.0 * k + t;
          f.choices[rnd].push_back(Dot(kBak2, x + OffX(a, t, kCoarse), y + OffY(a, t, kCoarse) + t, h, 1,
                                       pen, brush));
        }
      }
      break;
    }
    case 11: {
      f.choices = {{}, {}};
      const auto [brush, pen] = At(kD, t / 2);
      for (int rnd = 0; rnd < 2; ++rnd) {
        const int h = rnd + 6 - t / 3;
        for (int q = 1; q <= 3; ++q) {
          const int r = std::min(15, t + q);
          for (int k = 1; k <= 20; ++k) {
            const double a = 40.0 * k + 5 * r;
            f.choices[rnd].push_back(
                Dot(kBak, x + OffX(a, r * (15 - r)), y + OffY(a, r * (15 - r)), h, 1, pen, brush));
          }
        }
      }
      break;
    }
    case 14:
    case 29: {
      const Color pen = t / 2 < 2 ? kBakPenBefore : At(kind == 29 ? kG : kA, t / 2);
      f.Add(Ring(kBak, x, y, 2 * t + 150, std::max(1, 30 - t), pen));
      f.Add(Ring(kBak, x, y, 20 * t + 10, std::max(1, 10 - t), pen));
      break;
    }
    case 15: {
      const auto [brush, pen] = At(kE, t / 2);
      const int r = std::min(t, 30), h = 6 - t / 5;
      for (int k = 1; k <= 20; ++k) {
        const double a = 40.0 * k + 2 * r;
        if (h > 0)
          f.Add(Dot(kBak, x + OffX(a, r * (30 - r) / 7), y + OffY(a, r * (30 - r) / 7), h, 1, pen, brush));
      }
      break;
    }
    case 16: {
      const auto [pen, brush] = At(kI, t / 3);
      const int w = 4 - t / 6 >= 0 ? 4 - t / 6 : prevWidth;  // a negative width is ignored
      const int r = std::min(t, 30);
      for (int k = 1; k <= 12; ++k) {
        const double a = 30.0 * k;
        f.Add(Line(kBak, x + OffX(a, r + 10), y + OffY(a, r + 10), x + OffX(a, r - r / 3 + 20),
                   y + OffY(a, r - r / 3 + 20), w, pen));
      }
      f.Add(Ring(kBak2, x, y, t + 20, std::max(0, 4 - t / 30), brush));
      break;
    }
    case 17: {
      const int r = std::min(t, 14), h = r * (14 - r) / 3;
      const Color pen2 = At(kJ, t / 3).first;  // lines: the brush is set but unused
      const int w2 = std::max(0, 6 - t / 5);
      f.Add(Line(kBak2, x, y - 2 * h, x, y + 2 * h, w2, pen2));
      f.Add(Line(kBak2, x - 2 * h, y, x + 2 * h, y, w2, pen2));
      const auto [pen, brush] = At(kK, t / 3);
      const int w = std::max(0, 3 - t / 6);
      f.Add(Line(kBak, x, y - h, x, y + h, w, pen));
      f.Add(Line(kBak, x - h, y, x + h, y, w, pen));
      for (int k = 1; k <= 6; ++k) {
        const double a = 60.0 * k + 2 * t;
        f.Add(Dot(kBak, x + OffX(a, t + 20), y + OffY(a, t + 20), t < 5 ? 2 : 1, w, pen, brush));
      }
      break;
    }
    case 18: {
      const Color rim = t == 2 ? 0x0080FF
                        : t <= 6 ? 0x0000FF
                        : t <= 9 ? 0x9F01FE
                        : t <= 11 ? 0xF906E0
                        : t == 12 ? 0xFF0093
                                  : 0xA70133;
      const int r = std::min(t, 15), h = r * (15 - r) / 3;
      f.Add(Dot(kCg, x, y, h, std::max(0, 3 - t / 6), rim, 0x000000));
      const int half = t / 5 > 3 ? 1 : 5 - t / 5;
      for (int k = 1; k <= 4; ++k)
        f.Add(Dot(kBak, x + OffX(90.0 * k, t + 10), y + OffY(90.0 * k, t + 10), half, 1, 0x0000FF, 0x0000FF));
      break;
    }
    case 19: {
      // t: square pen, square brush, dot pen, dot brush
      struct L {
        Color sp, sb, dp, db;
      };
      const std::vector<L> table{
          {0xFFFF00, 0x80FF00, 0xFFFF00, 0x80FF00}, {0xFF62BC, 0xFFFF00, 0xFF62BC, 0xFFFF00},
          {0xFF33A8, 0xFF62BC, 0xFF33A8, 0xFF62BC}, {0xFF33A8, 0xFF62BC, 0xF2008B, 0xFF33A8},
          {0xF2008B, 0xFF33A8, 0xB00085, 0xF2008B}, {0xF2008B, 0xFF33A8, 0x750058, 0xB00085},
          {0xB00085, 0xF2008B, 0x4F003C, 0x750053}, {0xB00085, 0xF2008B, 0x4F003C, 0x750053},
          {0x750058, 0xB00085, 0x4F003C, 0x750053}, {0x750058, 0xB00085, 0x4F003C, 0x750053},
          {0x4F003C, 0x750053, 0x4F003C, 0x750053}};
      const L& l = At(table, t - 2);
      const int h = 20 - std::min(t, 15);
      f.Add(Rect(kCg, x - h, y - h, x + h, y + h, 1, l.sp, l.sb));
      AddDotCircle(f, x, y, t, t + 10, l.dp, l.db);
      break;
    }
    case 20: {
      const std::vector<Color> m{0x00FF00, 0x00C700, 0x00A100, 0x008000, 0x006000, 0x004000, 0x002000};
      const Color c = At(m, t - 2);
      AddDotCircle(f, x, y, t, 2 * t + 10, c, c);
      // Five "X" at random within 20 pixels up and left: held to that square's reach.
      f.regions.push_back({kCg, {x - 20, y - 20, x + 40, y + 60}, {c}});
      break;
    }
    case 33: {
      const std::vector<Color> h{0x5555FF, 0x1111FF, 0x0000DD, 0x0000BB, 0x000099, 0x000077, 0x000055};
      const Color c = At(h, t - 2);
      AddDotCircle(f, x, y, t, 2 * t + 10, c, c);
      break;
    }
    case 34: {
      const Color pens[5] = {0xFFFFFF, 0x449DFF, 0x2657FF, 0x0000D5, 0x4000B7};
      for (int q = 1; q <= 3; ++q) f.Add(Nonagon(kBak2, x, y, 3 * q + t + 10, 2, pens[(3 * q + t) % 5]));
      break;
    }
    default:
      break;
  }
  return f;
}

struct ShapeCase {
  int kind;
  std::vector<int> ages;  // first frame, a turning point, the last frame
};

const ShapeCase kShapeCases[] = {
    {2, {2, 5, 10, 31}},  {28, {3, 12, 31}}, {3, {2, 20, 41}},  {8, {2, 14, 31}},
    {9, {2, 8, 15}},      {11, {2, 8, 16}},  {14, {2, 9, 41}},  {29, {3, 20, 41}},
    {15, {2, 15, 29, 31}}, {16, {2, 18, 29, 31}}, {17, {2, 7, 14, 21}}, {18, {2, 7, 14, 21}},
    {19, {2, 5, 16}},     {20, {2, 8, 16}},  {33, {2, 4, 16}},  {34, {2, 7, 61}},
};

struct EffectGame : TestGame {
  EffectGame() {
    P().ShipX = 150;
    P().ShipY = 300;
    g.bak.pen.color = kBakPenBefore;
    g.bak.pen.width = kBakWidthBefore;
  }
  // One frame of the effect phase on clean surfaces.
  void Frame() {
    for (Canvas* c : {&g.cg, &g.bak, &g.bak2}) c->Fill(0);
    RunEffects(g, {});
  }
};

TEST(EffectShapes, EachShapeOnItsSurfaceInItsColourWidthAndPlace) {
  for (const ShapeCase& c : kShapeCases) {
    EffectGame t;
    const int x = 150, y = 200;
    SpawnEffect(t.g, x, y, c.kind);
    int prevWidth = kBakWidthBefore;
    for (int age = 2; age <= c.ages.back(); ++age) {
      const int widthBefore = t.g.bak.pen.width;
      t.Frame();
      if (std::find(c.ages.begin(), c.ages.end(), age) == c.ages.end()) continue;
      prevWidth = widthBefore;
      SCOPED_TRACE("kind " + std::to_string(c.kind) + " at t = " + std::to_string(age));
      const Frame want = Expected(c.kind, x, y, age, prevWidth);
      const Canvas* surfaces[3] = {&t.g.cg, &t.g.bak, &t.g.bak2};
      std::string why;
      bool any = false;
      for (const auto& shapes : want.choices) {
        const std::string d = Differences(shapes, want.regions, surfaces);
        any |= d.empty();
        why += d + "; ";
      }
      EXPECT_TRUE(any) << why;
    }
  }
}

// ---- Kinds drawn at random places: the region and colours their rule allows ----

struct ScatterCase {
  int kind;
  std::vector<int> ages;
};
const ScatterCase kScatterCases[] = {
    {7, {2, 3, 6}},  {27, {2, 3, 6}},      {10, {2, 10, 26}},
    {12, {2, 9, 16}}, {13, {2, 9, 16}}, {35, {2, 5, 6, 15}},
};

// Where and in which colours a kind drawn at random may show at age t, around (x, y).
Region ScatterOf(int kind, int x, int y, int t, Ship ship) {
  switch (kind) {
    case 7:
    case 27: {  // ten steps of 5 to 9 toward the point, then straight to it; pen up to 4 wide
      const bool even = t % 2 == 0;
      const Color c = kind == 7 ? (even ? 0xFF00FF : 0x752275) : (even ? 0x800000 : 0xC08000);
      return {kBak, {std::min(x, ship.x) - 11, std::min(y, ship.y) - 11, std::max(x, ship.x) + 11,
                     std::max(y, ship.y) + 11},
              {c}};
    }
    case 10: {
      const int far = 2 * std::min(15, t + 6) - 3, h = std::min(t, 12);
      const Color by5[] = {0x0000FF, 0x0000DD, 0x0000BB, 0x000099, 0x000077, 0x000077};
      return {kBak, {x - far - 3, y - far + 2 * h - 1, x + far + 3, y + far + 3 * h + 1}, {by5[t / 5]}};
    }
    case 12:  // a zoom of the black field, then red or black stripes from top to bottom
      return {kCg, {0, 0, 299, 399}, {0x0000FF}, true};
    case 13:  // bars 5 apart from x - 11, 2j - 5 - r(15) .. 2j + 10 + r(15) below y
      return {kBak, {x - 12, y - 10, x + 43, y + 55}, {0x404000, 0x00FF00}};
    case 35: {
      const Color brush = At(kC, t / 2).first;
      Colours c{brush};
      if (t <= 5) c.push_back(0xFFFF00);
      return {kBak2, {x - 2 * t - 1, y + 2 * t - 1, x + 2 * t + 1, y + 6 * t + 1}, c};
    }
    default:
      return {};
  }
}

TEST(EffectShapes, ScatteredKindsKeepToTheirRegionAndColours) {
  const Ship ship{150, 300};
  for (const ScatterCase& c : kScatterCases) {
    EffectGame t;
    const int x = 100, y = 120;
    SpawnEffect(t.g, x, y, c.kind);
    for (int age = 2; age <= c.ages.back(); ++age) {
      t.Frame();
      if (std::find(c.ages.begin(), c.ages.end(), age) == c.ages.end()) continue;
      SCOPED_TRACE("kind " + std::to_string(c.kind) + " at t = " + std::to_string(age));
      const Region r = ScatterOf(c.kind, x, y, age, ship);
      const Canvas* surfaces[3] = {&t.g.cg, &t.g.bak, &t.g.bak2};
      EXPECT_EQ(Differences({}, {r}, surfaces), "");
      if (c.kind == 7 || c.kind == 27) {  // the bolt starts where the ship is
        EXPECT_TRUE(OneOf(t.g.bak.Pixel(ship.x, ship.y), r.colours));
      }
      if (c.kind == 12) {  // every stripe runs the field's whole height
        for (int sx = 0; sx < 300; ++sx) {
          if (t.g.cg.Pixel(sx, 0) != 0) {
            EXPECT_EQ(RunOf(t.g.cg, sx, 0, 0, 1, r.colours), 400) << sx;
          }
        }
      }
      for (int on : {kCg, kBak, kBak2}) {
        if (on != r.on) {
          EXPECT_EQ(LitCount(*surfaces[on]), 0) << kSurfNames[on];
        }
      }
    }
  }
}

// The texts: the rising text at size 10 from its anchor, the score popup sized by its length
// from 10 above it; bold, in table T's colour by t, glyphs only.
TEST(EffectShapes, TextsSizedAndRisingByAge) {
  struct Case {
    int kind;
    const char* text;
    int size, above;
    std::vector<int> ages;
  };
  const Case cases[] = {
      {4, "LV BONUS+10", 10, 0, {2, 60, 180}},
      {5, "100p.", 14, 10, {2, 15, 31}},
      {5, "12345678p.", 24, 10, {2, 15, 31}},
  };
  const Color byTenth[] = {0xF0ECE6, 0xD0C5B3, 0xBBAB91, 0xA6926F, 0x8F7B58,
                           0x716146, 0x8F7B58, 0xA6926F, 0xBBAB91, 0xD0C5B3};
  for (const Case& c : cases) {
    EffectGame t;
    SpawnEffect(t.g, 60, 200, c.kind, c.text);
    Canvas measure(10, 10);
    measure.font.size = c.size;
    measure.font.style = fsBold;
    const int w = measure.TextWidth(c.text), h = measure.TextHeight(c.text);
    for (int age = 2; age <= c.ages.back(); ++age) {
      t.Frame();
      if (std::find(c.ages.begin(), c.ages.end(), age) == c.ages.end()) continue;
      SCOPED_TRACE(std::string(c.text) + " at t = " + std::to_string(age));
      const Box lit = LitBox(t.g.bak);
      const int top = 200 - age - c.above;
      ASSERT_FALSE(lit.Empty());
      EXPECT_TRUE(OnlyColours(t.g.bak, {byTenth[age % 10]}));  // clear brush: glyphs only
      EXPECT_GE(lit.x1, 60);
      EXPECT_LT(lit.x2, 60 + w);
      EXPECT_GE(lit.y1, top);
      EXPECT_LE(lit.y2, top + h + 2);  // a descender may reach a little below the cell
      EXPECT_GT(lit.y2 - lit.y1, h / 2);  // the glyphs fill most of the cell's height
      EXPECT_EQ(LitCount(t.g.cg) + LitCount(t.g.bak2), 0);
    }
  }
}

}  // namespace
