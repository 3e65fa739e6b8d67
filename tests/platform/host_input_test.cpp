// The SDL window's pure parts: the key and game-controller tables and the scaled drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl_host.h"
#include "platform/sdl_input.h"

TEST(Keys, KeyboardGivesTheGameItsVirtualKeys) {
  const std::pair<int, int> cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_LEFT, 37},
      {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},  {SDLK_c, 67},
      {SDLK_x, 88},      {SDLK_y, 89},        {SDLK_z, 90},     {SDLK_ESCAPE, 27},
      {SDLK_F11, 0},     {SDLK_LSHIFT, 0},
  };
  for (auto [sdl, vk] : cases) EXPECT_EQ(VirtualKey(sdl), vk) << SDL_GetKeyName(sdl);
}

TEST(Keys, ControllerButtonsGiveWhatTheSettingsBindThemTo) {
  struct Case {
    int button;
    bool down;
    bool gives;
    HostEventKind kind;
    int key;
  };
  auto check = [](const SdlInput& input, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      HostEvent e;
      SCOPED_TRACE(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button)));
      ASSERT_EQ(input.Button(c.button, c.down, e), c.gives);
      if (!c.gives) continue;
      EXPECT_EQ(e.kind, c.kind);
      EXPECT_EQ(e.key, c.key);
    }
  };
  constexpr auto kDown = HostEventKind::KeyDown, kUp = HostEventKind::KeyUp;
  check(SdlInput(), {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, true, kDown, 37},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, true, true, kDown, 38},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, true, kUp, 39},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, true, kDown, 40},
      {SDL_CONTROLLER_BUTTON_A, true, true, kDown, 90},
      {SDL_CONTROLLER_BUTTON_B, false, true, kUp, 88},
      {SDL_CONTROLLER_BUTTON_X, true, true, kDown, 67},
      {SDL_CONTROLLER_BUTTON_START, true, true, kDown, 13},
      {SDL_CONTROLLER_BUTTON_BACK, true, true, kDown, 32},
      {SDL_CONTROLLER_BUTTON_Y, true, false, kDown, 0},
  });

  // pad_shot = rightshoulder, a; pad_mute = y; pad_sub = none.
  Settings s;
  s.buttons[static_cast<size_t>(Binding::Shot)] = {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                  SDL_CONTROLLER_BUTTON_A};
  s.buttons[static_cast<size_t>(Binding::Mute)] = {SDL_CONTROLLER_BUTTON_Y};
  s.buttons[static_cast<size_t>(Binding::Sub)] = {};
  check(SdlInput(s), {
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, true, kDown, 90},
      {SDL_CONTROLLER_BUTTON_A, false, true, kUp, 90},
      {SDL_CONTROLLER_BUTTON_Y, true, true, HostEventKind::Option, static_cast<int>(Binding::Mute)},
      {SDL_CONTROLLER_BUTTON_Y, false, false, kDown, 0},  // a host key acts when pressed
      {SDL_CONTROLLER_BUTTON_B, true, false, kDown, 0},
  });
}

TEST(BlitScaled, WholeScaleRepeatsPixelsAndBlackensTheBorders) {
  Canvas src(3, 2);
  src.SetPixel(0, 0, 0x0000FF);  // red
  src.SetPixel(2, 1, 0xFF0000);  // blue
  const ClientView v = ClientView::Fit(8, 6, 3, 2);  // scale 2 at (1, 1)
  std::vector<uint32_t> out(8 * 6, 0xDEADBEEF);
  BlitScaled(src, v, out.data(), 8, 6, 8, /*swapRB=*/true, 0xFF000000);
  auto at = [&](int x, int y) { return out[static_cast<size_t>(y) * 8 + x]; };
  for (int y : {1, 2})
    for (int x : {1, 2}) EXPECT_EQ(at(x, y), 0xFFFF0000u);  // red as 0xAARRGGBB
  for (int y : {3, 4})
    for (int x : {5, 6}) EXPECT_EQ(at(x, y), 0xFF0000FFu);
  EXPECT_EQ(at(3, 1), 0xFF000000u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(at(i, 0), 0xFF000000u);
    EXPECT_EQ(at(i, 5), 0xFF000000u);
  }
  for (int y = 0; y < 6; ++y) {
    EXPECT_EQ(at(0, y), 0xFF000000u);
    EXPECT_EQ(at(7, y), 0xFF000000u);
  }
}

TEST(BlitScaled, ShrunkPictureStaysInsideTheOutput) {
  Canvas src(481, 453);
  src.Fill(0x123456);
  const ClientView v = ClientView::Fit(200, 100, 481, 453);
  std::vector<uint32_t> out(200 * 100, 0xDEADBEEF);
  BlitScaled(src, v, out.data(), 200, 100, 200, /*swapRB=*/false, 0);
  int picture = 0;
  for (uint32_t p : out) {
    ASSERT_TRUE(p == 0x123456u || p == 0u);
    picture += p == 0x123456u;
  }
  EXPECT_EQ(picture, v.w * v.h);
}

// A box drawn alone matches the whole picture drawn at once inside the box's pixels and leaves
// every other pixel as it was.
TEST(BlitBox, DrawsTheBoxAsTheWholeBlitWouldAndNothingElse) {
  Canvas src(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.SetPixel(x, y, static_cast<Color>(0x010203 * (y * 7 + x + 1)));
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    // At 1 × the output is exactly as tall as the picture: below twice, room to spare in
    // both directions would be filled by the sharp scale instead.
    const int w = 7 * scale + 4, h = 5 * scale + (scale > 1 ? 2 : 0);
    const ClientView v = ClientView::Fit(w, h, 7, 5);
    ASSERT_EQ(v.filter, ScaleFilter::Nearest);
    std::vector<uint32_t> whole(static_cast<size_t>(w) * h), box(whole.size(), 0xDEADBEEF);
    BlitScaled(src, v, whole.data(), w, h, w, /*swapRB=*/true, 0xFF000000);
    const Rect r{2, 1, 5, 4};
    BlitBox(src, v, r, box.data(), w, /*swapRB=*/true, 0xFF000000);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        const bool inside = x >= v.x + r.x1 * scale && x < v.x + r.x2 * scale &&
                            y >= v.y + r.y1 * scale && y < v.y + r.y2 * scale;
        EXPECT_EQ(box[i], inside ? whole[i] : 0xDEADBEEFu) << x << "," << y;
      }
  }
}

// The plain blit, an output pixel at a time: what the one-pass blit must give.
void PlainBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out, int pitch,
              bool swapRB, uint32_t alpha) {
  const int s = static_cast<int>(v.scale);
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x < r.x2; ++x) {
      const Color c = src.Pixel(x, y);
      const uint32_t rgb = swapRB ? ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16) : c;
      for (int k = 0; k < s; ++k)
        for (int j = 0; j < s; ++j)
          out[static_cast<size_t>(v.y + y * s + k) * pitch + v.x + x * s + j] = rgb | alpha;
    }
}

// Every scale the fast paths take and the one after, boxes with odd edges, narrower than four
// pixels, and large enough to be streamed, at each of the four alignments of the picture in
// a row and at row pitches that keep the rows aligned alike or not, in both channel orders.
TEST(BlitBox, OnePassGivesThePlainBlitsPixels) {
  Canvas src(123, 75);
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 123; ++x) src.SetPixel(x, y, static_cast<Color>(x * 0x10307 + y * 0x2B0D1) & 0xFFFFFF);
  const Rect boxes[] = {{0, 0, 123, 75}, {3, 1, 122, 74}, {1, 2, 6, 5}, {5, 7, 8, 70}};
  for (int scale = 1; scale <= 5; ++scale)
    for (int ox = 0; ox < 4; ++ox)
      for (int slack : {8, 9})
        for (bool swap : {false, true})
          for (const Rect& r : boxes) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", x " << ox << ", pitch +"
                                            << slack << ", swap " << swap << ", box " << r.x1
                                            << "," << r.y1 << "-" << r.x2 << "," << r.y2);
            ClientView v;
            v.scale = scale;
            v.x = ox;
            v.y = 1;
            v.w = 123 * scale;
            v.h = 75 * scale;
            const int pitch = v.w + ox + slack, h = v.h + 2;
            std::vector<uint32_t> want(static_cast<size_t>(pitch) * h, 0xDEADBEEF), got(want);
            PlainBox(src, v, r, want.data(), pitch, swap, 0xFF000000);
            BlitBox(src, v, r, got.data(), pitch, swap, 0xFF000000);
            ASSERT_EQ(got, want);
          }
}
