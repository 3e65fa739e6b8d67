// Picture files: round trips through BMP and JPEG, and bad input refused without reading past it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/image_io.h"

namespace {

// The process id in the name keeps test processes that run side by side from overwriting each
// other's files. Within one process only the name tells files apart, so each test passes its own.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/img_" + std::to_string(::getpid()) + "_" + name;
}

// Binary mode keeps every byte as stored, since the tests check exact sizes and offsets. A file
// that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// An odd width exercises the row padding.
Canvas Sample() {
  Canvas c(7, 5);
  // Each channel stays below 256, so none spills into the next: at most 6 * 36 = 216, 4 * 60 = 240
  // and (6 + 4) * 20 = 200.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) c.SetPixel(x, y, (x * 36) | ((y * 60) << 8) | (((x + y) * 20) << 16));
  // Marks one corner, so a picture read upside down or with red and blue swapped fails the check.
  c.SetPixel(0, 4, 0x0000FF);  // bottom-left red
  return c;
}

TEST(Bmp, RoundTripKeepsEveryPixelAndIsTwentyFourBit) {
  const Canvas c = Sample();
  const std::string path = TempPath("rt.bmp");
  ASSERT_TRUE(SaveBmp(path, c));
  const auto bytes = ReadAll(path);
  // The 54 is the 14-byte file header plus the 40-byte info header; five rows follow. Stopping
  // here on a wrong size also keeps the index below within the data.
  ASSERT_EQ(bytes.size(), 54u + 5 * 24);  // 7 * 3 = 21 bytes padded to 24
  EXPECT_EQ(bytes[28], 24);                // bits per pixel
  Canvas back;
  ASSERT_TRUE(LoadBmp(path, back));
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Pixel(x, y), c.Pixel(x, y)) << x << "," << y;
  Canvas viaPicture;
  ASSERT_TRUE(LoadPicture(path, viaPicture));
  EXPECT_EQ(viaPicture.Pixel(0, 4), 0x0000FFu);
  std::remove(path.c_str());
}

// The pixel offset 62 is 14 + 40 + 2 * 4 for the two palette entries, and each 2-byte row is
// padded to 4. The height bytes FE FF FF FF are -2.
TEST(Bmp, ReadsIndexedAndTopDownPictures) {
  // 2 x 2, 8 bits, top-down (negative height), palette of two colours.
  std::vector<uint8_t> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // file header
                            40, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 8, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                            0x00, 0x00, 0xFF, 0,  // index 0: red (B, G, R, 0)
                            0xFF, 0x00, 0x00, 0,  // index 1: blue
                            0, 1, 0, 0,           // top row: red, blue
                            1, 1, 0, 0};          // bottom row: blue, blue
  Canvas c;
  ASSERT_TRUE(DecodeBmp(b.data(), b.size(), c));
  // Read bottom-up, this pixel would come out blue, so the check covers the row order as well as
  // the palette's byte order.
  EXPECT_EQ(c.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(c.Pixel(1, 0), 0xFF0000u);
  EXPECT_EQ(c.Pixel(0, 1), 0xFF0000u);
}

TEST(Bmp, BadInputIsRefused) {
  const std::string path = TempPath("bad.bmp");
  ASSERT_TRUE(SaveBmp(path, Sample()));
  const auto good = ReadAll(path);
  std::remove(path.c_str());

  struct Case {
    const char* what;
    size_t keep;  // bytes kept from the good file
    size_t at;    // byte to overwrite (>= keep: none)
    uint8_t value;
  };
  // Fields are little-endian, so one byte is enough to spoil them: 0x7F at 11 turns the pixel
  // offset 54 into 32566, and 0x7F at 21 is the top byte of the width.
  const Case cases[] = {
      {"empty", 0, 99999, 0},
      {"header only", 14, 99999, 0},
      {"info header cut", 30, 99999, 0},
      {"last row missing", good.size() - 24, 99999, 0},
      {"one byte short", good.size() - 1, 99999, 0},
      {"not BM", good.size(), 0, 'X'},
      {"pixel offset past the end", good.size(), 11, 0x7F},
      {"huge width", good.size(), 21, 0x7F},
      {"zero width", good.size(), 18, 0},
      {"unsupported depth", good.size(), 28, 16},
      {"compressed", good.size(), 30, 1},
      {"info header size past the end", good.size(), 17, 0x10},
  };
  for (const Case& k : cases) {
    // An exact-size heap copy, so a read past the end trips the address sanitizer.
    std::vector<uint8_t> data(good.begin(), good.begin() + static_cast<long>(k.keep));
    // The cut cases use 99999, beyond any size here, so they write nothing.
    if (k.at < data.size()) data[k.at] = k.value;
    // The width takes four bytes, 18 to 21, and is zero only when all of them are.
    if (k.what == std::string("zero width")) data[19] = data[20] = data[21] = 0;
    Canvas c;
    EXPECT_FALSE(DecodeBmp(data.data(), data.size(), c)) << k.what;
  }
  Canvas c;
  EXPECT_FALSE(LoadBmp(TempPath("absent.bmp"), c));
  EXPECT_FALSE(LoadPicture(TempPath("absent.jpg"), c));
  // With no data at all, the size has to be checked before the pointer is read.
  EXPECT_FALSE(DecodeBmp(nullptr, 0, c));
}

TEST(Jpeg, RoundTripIsCloseAndLoadsByContent) {
  Canvas c(32, 16);
  c.Fill(0x2040C0);
  // The colours meet at x = 16, on JPEG's 8-pixel block grid, so each block is flat and loses
  // little.
  for (int x = 16; x < 32; ++x)
    for (int y = 0; y < 16; ++y) c.SetPixel(x, y, 0xFFFFFF);
  const std::string path = TempPath("rt.jpg");
  ASSERT_TRUE(SaveJpeg(path, c, 95));
  Canvas back;
  ASSERT_TRUE(LoadJpeg(path, back));
  ASSERT_EQ(back.Width(), 32);
  ASSERT_EQ(back.Height(), 16);
  // JPEG is lossy, so each channel may differ by up to 12: for 0xC0 (192), 180 to 204 passes. The
  // casts to int let the difference go negative.
  auto near = [](Color a, Color b) {
    for (int s = 0; s < 24; s += 8) {
      const int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
      if (d > 12 || d < -12) return false;
    }
    return true;
  };
  EXPECT_TRUE(near(back.Pixel(4, 8), 0x2040C0)) << std::hex << back.Pixel(4, 8);
  EXPECT_TRUE(near(back.Pixel(28, 8), 0xFFFFFF)) << std::hex << back.Pixel(28, 8);
  Canvas viaPicture;
  EXPECT_TRUE(LoadPicture(path, viaPicture));
  EXPECT_EQ(viaPicture.Width(), 32);
  std::remove(path.c_str());
}

TEST(Jpeg, BadInputIsRefused) {
  Canvas c(24, 24);
  c.Fill(0x808080);
  const std::string path = TempPath("bad.jpg");
  ASSERT_TRUE(SaveJpeg(path, c));
  const auto good = ReadAll(path);
  std::remove(path.c_str());
  // Keeps the sums below in range: size - 40 cannot wrap around, and the scrambled bytes up to 159
  // all exist.
  ASSERT_GT(good.size(), 200u);

  // From nothing, through the start marker alone, to a file that lacks only its last 40 bytes and
  // with them the end marker.
  const size_t cuts[] = {0, 2, 20, good.size() / 2, good.size() - 40};
  for (size_t keep : cuts) {
    std::vector<uint8_t> data(good.begin(), good.begin() + static_cast<long>(keep));
    Canvas out;
    EXPECT_FALSE(DecodeJpeg(data.data(), data.size(), out)) << "cut at " << keep;
  }
  // A scrambled header: the start-of-frame marker's body overwritten.
  std::vector<uint8_t> scrambled = good;
  // Bytes 0 and 1 stay, so the data still starts like a JPEG, but byte 2, where the next marker's
  // 0xFF belongs, becomes 14.
  for (size_t i = 2; i < 160 && i < scrambled.size(); ++i) scrambled[i] = static_cast<uint8_t>(i * 7);
  Canvas out;
  EXPECT_FALSE(DecodeJpeg(scrambled.data(), scrambled.size(), out));
  EXPECT_FALSE(LoadJpeg(TempPath("absent.jpg"), out));
  // The folder does not exist, so the file cannot be created and the save has to report it.
  EXPECT_FALSE(SaveJpeg("/nonexistent-dir/x.jpg", c));
  EXPECT_FALSE(SaveBmp("/nonexistent-dir/x.bmp", c));
}

}  // namespace
