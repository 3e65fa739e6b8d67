// Where the picture goes in a window or screen of each size, with which filter; the mouse
// mapped back through the scaling; and the window's size for each scale setting.
#include <gtest/gtest.h>

#include "platform/client_view.h"

namespace {

constexpr auto N = ScaleFilter::Nearest, S = ScaleFilter::Sharp;

struct FitCase {
  int outW, outH;
  double scale;
  int x, y, w, h;
  ScaleFilter filter;
  int prescale;
};

class ClientViewFit : public testing::TestWithParam<FitCase> {};

TEST_P(ClientViewFit, WholeScalesFromTwiceAndASharpFillBelow) {
  const FitCase& c = GetParam();
  const ClientView v = ClientView::Fit(c.outW, c.outH, 481, 453);
  EXPECT_DOUBLE_EQ(v.scale, c.scale);
  EXPECT_EQ(v.x, c.x);
  EXPECT_EQ(v.y, c.y);
  EXPECT_EQ(v.w, c.w);
  EXPECT_EQ(v.h, c.h);
  EXPECT_EQ(v.filter, c.filter);
  EXPECT_EQ(v.prescale, c.prescale);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ClientViewFit,
    testing::Values(
        FitCase{481, 453, 1, 0, 0, 481, 453, N, 1},          // the window at its own size
        FitCase{600, 453, 1, 59, 0, 481, 453, N, 1},         // only wider: still exactly 1
        FitCase{962, 906, 2, 0, 0, 962, 906, N, 1},          // doubled window
        FitCase{1920, 1080, 2, 479, 87, 962, 906, N, 1},     // full screen: letterboxed
        FitCase{2560, 1440, 3, 558, 40, 1443, 1359, N, 1},
        FitCase{1024, 768, 768.0 / 453, 104, 0, 815, 768, S, 2},  // fills the height
        FitCase{1366, 768, 768.0 / 453, 275, 0, 815, 768, S, 2},
        FitCase{961, 2000, 961.0 / 481, 0, 547, 961, 905, S, 2},  // just short of twice
        FitCase{240, 453, 240.0 / 481, 0, 113, 240, 226, S, 1}));  // smaller: shrinks

TEST(ClientView, MouseMapsBackThroughTheScaling) {
  const ClientView v = ClientView::Fit(1920, 1080, 481, 453);  // scale 2 at (479, 87)
  int cx = -1, cy = -1;
  ASSERT_TRUE(v.ToClient(479, 87, cx, cy));
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
  ASSERT_TRUE(v.ToClient(479 + 2 * 300 + 1, 87 + 2 * 200 + 1, cx, cy));
  EXPECT_EQ(cx, 300);
  EXPECT_EQ(cy, 200);
  ASSERT_TRUE(v.ToClient(479 + 961, 87 + 905, cx, cy));
  EXPECT_EQ(cx, 480);
  EXPECT_EQ(cy, 452);
  // The black borders are outside the picture.
  EXPECT_FALSE(v.ToClient(478, 500, cx, cy));
  EXPECT_FALSE(v.ToClient(479 + 962, 500, cx, cy));
  EXPECT_FALSE(v.ToClient(600, 86, cx, cy));
  EXPECT_FALSE(v.ToClient(600, 87 + 906, cx, cy));
  // A sharp scale: the far corner is still the last client pixel.
  const ClientView sharp = ClientView::Fit(1024, 768, 481, 453);
  ASSERT_TRUE(sharp.ToClient(sharp.x + sharp.w - 1, sharp.y + sharp.h - 1, cx, cy));
  EXPECT_EQ(cx, 480);
  EXPECT_EQ(cy, 452);
}

TEST(ClientView, WindowSizeForEachScaleSetting) {
  const struct {
    int usableW, usableH, scale, w, h;
  } cases[] = {
      {1920, 1032, 0, 962, 906},   // the largest whole scale that fits
      {3840, 2112, 0, 1924, 1812},
      {1024, 720, 0, 765, 720},    // not twice: as tall as the screen allows
      {481, 405, 0, 481, 453},     // never below the picture's own size
      {1024, 720, 1, 481, 453},    // a scale asked for is kept
      {1024, 720, 3, 1443, 1359},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    WindowSize(c.usableW, c.usableH, 481, 453, c.scale, w, h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH << " scale " << c.scale;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH << " scale " << c.scale;
  }
}

}  // namespace
