// Shapes drawn again and again come from a cache of their rows, laid out once more for each
// surface width where they are drawn dot by dot. A shape drawn from the cache, at any position,
// under any clip and on surfaces of other widths, must match the same shape drawn with the
// caches emptied: small shapes are worked out afresh then, large ones row by row (they are kept
// only from their second sighting on).
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/canvas.h"

namespace {

struct Shape {
  int w, h, pen;
  bool ellipse, fill;
};

// Dots drawn pixel by pixel, small (bullets, debris), tall or wide (beams, shot bars), large
// rings with thick pens, and one just past the large cache's limits.
constexpr Shape kShapes[] = {
    {2, 2, 1, true, true},     {4, 4, 1, true, false},    {10, 10, 1, false, false},
    {5, 5, 6, true, true},     {9, 7, 2, true, false},    {12, 12, 1, false, true},
    {3, 81, 1, true, true},    {6, 243, 2, true, true},   {10, 400, 2, false, true},
    {324, 324, 24, true, false}, {220, 220, 5, true, true}, {300, 40, 3, false, false},
    {96, 64, 16, true, true},  {97, 65, 17, true, true},  {1100, 30, 3, true, true},
};

// Positions inside, across each edge and corner, and wholly outside the surface.
constexpr int kSpots[][2] = {{20, 15}, {-40, 10}, {150, 100}, {30, -200}, {-400, -400}, {90, 120}};

// Surfaces of two widths in turn, so shapes laid out for one width meet the other.
constexpr int kWidths[] = {200, 173};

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

// Each shape once, at each spot, on a fresh surface, with the caches emptied.
std::vector<Color> Afresh(const Shape& s, int width, int x, int y, bool clipped) {
  Canvas::ForgetKeptBoxes();
  Canvas c(width, 150);
  Draw(c, s, x, y, clipped);
  return Pixels(c);
}

TEST(ShapeCache, RepeatedShapesMatchTheShapeWorkedOutAfresh) {
  constexpr size_t kSpotCount = std::size(kSpots), kWidthCount = std::size(kWidths);
  for (const Shape& s : kShapes)
    for (const bool clipped : {false, true}) {
      std::vector<Color> afresh[kSpotCount][kWidthCount];
      for (size_t i = 0; i < kSpotCount; ++i)
        for (size_t j = 0; j < kWidthCount; ++j)
          afresh[i][j] = Afresh(s, kWidths[j], kSpots[i][0], kSpots[i][1], clipped);
      Canvas::ForgetKeptBoxes();
      for (int round = 0; round < 3; ++round)  // first, second and later sightings
        for (size_t i = 0; i < kSpotCount; ++i)
          for (size_t j = 0; j < kWidthCount; ++j) {
            Canvas c(kWidths[j], 150);
            Draw(c, s, kSpots[i][0], kSpots[i][1], clipped);
            ASSERT_EQ(Pixels(c), afresh[i][j])
                << s.w << "x" << s.h << " pen " << s.pen << " at " << kSpots[i][0] << ","
                << kSpots[i][1] << " on " << kWidths[j] << (clipped ? " clipped" : "")
                << " round " << round;
          }
    }
}

}  // namespace
