// Every picture the game loads exists under cg/ and decodes with the game's own loaders at the
// size its slot needs; sprites keep black for their transparent ground.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/image_io.h"

namespace {

// Loads the generated pictures through the game's own BMP and JPEG loaders and checks their size,
// their background and that they are not blank. Sprite sizes come from the table of half-sizes,
// indexed by enemy slot, while the JPEG sizes stand in a table of their own. LitPixels counts what
// is not pure black, and Pixels flattens a picture row by row for comparison.
const std::string kCg = VORMAN_BUILD_DIR "/cg/";

// Half-size of each enemy slot's picture (its kind's Size; capsules 10, ship parts 15).
constexpr int kHalfSize[47] = {10, 10, 10, 30, 30, 30, 10, 10, 30, 10, 10, 15, 20, 30, 30, 10,
                               10, 10, 10, 15, 10, 15, 10, 10, 10, 15, 15, 15, 10, 10, 10, 15,
                               30, 15, 15, 10, 10, 10, 10, 10, 10, 10, 15, 15, 15, 15, 30};

int LitPixels(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) != 0;
  return n;
}

std::vector<Color> Pixels(const Canvas& c) {
  std::vector<Color> v;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) v.push_back(c.Pixel(x, y));
  return v;
}

void ExpectSprite(const std::string& name, int side) {
  SCOPED_TRACE(name);
  Canvas c;
  // Stops this helper only; the caller goes on to the next sprite.
  ASSERT_TRUE(LoadBmp(kCg + name, c));
  EXPECT_EQ(c.Width(), side);
  EXPECT_EQ(c.Height(), side);
  EXPECT_EQ(c.Pixel(0, 0), 0u);
  EXPECT_EQ(c.Pixel(side - 1, 0), 0u);
  EXPECT_EQ(c.Pixel(0, side - 1), 0u) << "the bottom-left pixel is the ship's automatic transparent colour";
  EXPECT_EQ(c.Pixel(side - 1, side - 1), 0u);
  // More than a fifth must be lit: above 80 pixels for a side of 20, above 720 for 60.
  EXPECT_GT(LitPixels(c), side * side / 5);
}

TEST(Sprites, EverySlotDecodesAtItsSizeOnBlack) {
  // Slot 3 has half-size 30, so e3.bmp must be 60 by 60.
  for (int slot = 0; slot < 47; ++slot) ExpectSprite(std::string("e").append(std::to_string(slot)).append(".bmp"), 2 * kHalfSize[slot]);
  ExpectSprite("ea.bmp", 20);
  ExpectSprite("my.bmp", 30);
  ExpectSprite("my2.bmp", 30);
  ExpectSprite("cat.bmp", 30);
}

TEST(Sprites, NoTwoPicturesAreTheSame) {
  std::set<std::vector<Color>> seen;
  std::vector<std::string> names = {"ea.bmp", "my.bmp", "my2.bmp"};
  for (int slot = 0; slot < 47; ++slot) names.push_back(std::string("e").append(std::to_string(slot)).append(".bmp"));
  for (const std::string& name : names) {
    Canvas c;
    ASSERT_TRUE(LoadBmp(kCg + name, c)) << name;
    // The set orders pictures by their pixels, and a repeated one is refused. Width and height are
    // not part of the key.
    EXPECT_TRUE(seen.insert(Pixels(c)).second) << name;
  }
}

TEST(Pictures, JpegsDecodeAtTheSizesTheWindowShows) {
  struct Expect {
    const char* name;
    int w, h;
  };
  constexpr Expect kPictures[] = {
      {"t1.jpg", 189, 453}, {"t2.jpg", 189, 453}, {"t3.jpg", 189, 453}, {"t4.jpg", 189, 453},
      {"r1.jpg", 189, 453}, {"r2.jpg", 189, 453}, {"r3.jpg", 189, 453}, {"r4.jpg", 189, 453},
      {"red.jpg", 200, 150}, {"rain.jpg", 200, 150}, {"emblem.jpg", 150, 200},
  };
  for (const Expect& e : kPictures) {
    SCOPED_TRACE(e.name);
    Canvas c;
    ASSERT_TRUE(LoadJpeg(kCg + e.name, c));
    EXPECT_EQ(c.Width(), e.w);
    EXPECT_EQ(c.Height(), e.h);
    // For 189 by 453 the floor is 21404 lit pixels, so a mostly black picture fails.
    EXPECT_GT(LitPixels(c), e.w * e.h / 4);
  }
}

TEST(Pictures, EmblemGlowsRedOnBlack) {
  Canvas c;
  ASSERT_TRUE(LoadJpeg(kCg + "emblem.jpg", c));
  // Red is the lowest byte of a Color, then green, then blue.
  const Color corner = c.Pixel(2, 2), middle = c.Pixel(75, 100);
  // The three channels are summed and need only be near zero, because JPEG compression does not
  // keep black exact.
  EXPECT_LT((corner & 0xFF) + ((corner >> 8) & 0xFF) + ((corner >> 16) & 0xFF), 30u);
  EXPECT_GT(middle & 0xFF, 180u) << "red";
  EXPECT_LT((middle >> 16) & 0xFF, (middle & 0xFF) / 2) << "little blue";
}

}  // namespace
