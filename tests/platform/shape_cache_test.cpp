// Shapes drawn again and again come from a per-thread cache of their rows. A shape drawn from
// the cache, at any position and under any clip, must match the same shape worked out afresh,
// which is what a new thread (with empty caches) does on its first sighting.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/canvas.h"

namespace {

struct Shape {
  int w, h, pen;
  bool ellipse, fill;
};

// Small (bullets, debris), tall or wide (beams, shot bars), large rings with thick pens, and
// one just past the large cache's limits.
constexpr Shape kShapes[] = {
    {5, 5, 6, true, true},     {9, 7, 2, true, false},    {12, 12, 1, false, true},
    {3, 81, 1, true, true},    {6, 243, 2, true, true},   {10, 400, 2, false, true},
    {324, 324, 24, true, false}, {220, 220, 5, true, true}, {300, 40, 3, false, false},
    {96, 64, 16, true, true},  {97, 65, 17, true, true},  {1100, 30, 3, true, true},
};

// Positions inside, across each edge and corner, and wholly outside the 200 x 150 surface.
constexpr int kSpots[][2] = {{20, 15}, {-40, 10}, {150, 100}, {30, -200}, {-400, -400}, {90, 120}};

void Draw(Canvas& c, const Shape& s, int x, int y, bool clipped) {
  c.pen.color = 0x00FF00;
  c.pen.width = s.pen;
  c.brush.color = 0x3050A0;
  c.brush.style = s.fill ? BrushStyle::Solid : BrushStyle::Clear;
  if (clipped) c.SetClip({17, 11, 160, 131});
  if (s.ellipse) c.Ellipse(x, y, x + s.w, y + s.h);
  else c.Rectangle(x, y, x + s.w, y + s.h);
}

std::vector<Color> Pixels(const Canvas& c) {
  std::vector<Color> px;
  for (int y = 0; y < c.Height(); ++y) px.insert(px.end(), c.Row(y), c.Row(y) + c.Width());
  return px;
}

// Each shape once, at each spot, on a fresh surface, in a thread of its own.
std::vector<Color> Afresh(const Shape& s, int x, int y, bool clipped) {
  std::vector<Color> px;
  std::thread([&] {
    Canvas c(200, 150);
    Draw(c, s, x, y, clipped);
    px = Pixels(c);
  }).join();
  return px;
}

TEST(ShapeCache, RepeatedShapesMatchTheShapeWorkedOutAfresh) {
  for (const Shape& s : kShapes)
    for (const bool clipped : {false, true})
      for (int round = 0; round < 3; ++round)  // first, second and later sightings
        for (const auto& spot : kSpots) {
          Canvas c(200, 150);
          Draw(c, s, spot[0], spot[1], clipped);
          ASSERT_EQ(Pixels(c), Afresh(s, spot[0], spot[1], clipped))
              << s.w << "x" << s.h << " pen " << s.pen << " at " << spot[0] << "," << spot[1]
              << (clipped ? " clipped" : "") << " round " << round;
        }
}

}  // namespace
