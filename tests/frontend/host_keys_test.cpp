// The keys of the settings and a game controller, from SDL's own event queue through the host
// loop to the form's key handler: a remapped key arrives as the game key it stands for, and a
// controller (SDL's virtual joystick, headless) arrives the same way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/host_loop.h"
#include "platform/sdl_input.h"
#include "support/form_driver.h"

namespace {

// SDL's event queue as the loop's event source, through SdlInput, on a clock the test moves.
class SdlQueue : public EventSource {
 public:
  explicit SdlQueue(SdlInput& input) : input_(input) {}
  bool Poll(HostEvent& e) override {
    if (input_.Next(e)) return true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (input_.Translate(ev, e)) return true;
    return false;
  }
  void WaitUntil(double ms) override { now_ = std::max(now_, ms); }
  double NowMs() override { return now_; }
  void Present(const Canvas&, const std::vector<Rect>&) override {}

 private:
  SdlInput& input_;
  double now_ = 0;
};

// The title form behind a host loop whose key handler is the form's, keeping what it heard.
struct HostedForm {
  FormDriver form;
  SdlInput input;
  SdlQueue queue{input};
  HostLoop loop{queue, form.g.ui};
  std::vector<int> heard;  // key downs as the form's handler got them
  std::vector<int> options;

  explicit HostedForm(const Settings& settings) : input(settings) {
    loop.on.keyDown = [this](int key) {
      heard.push_back(key);
      FormKeyDown(form.g, key);
    };
    loop.on.keyUp = [this](int key) { FormKeyUp(form.g, key); };
    loop.on.option = [this](int binding) { options.push_back(binding); };
  }
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.key.keysym.sym = key;
      ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    loop.Turn();
  }
};

class HostKeys : public testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(HostKeys, ARemappedKeyReachesTheFormAsTheGameKey) {
  Settings s;
  s.keys[static_cast<size_t>(Binding::Start)] = {SDLK_q};
  s.keys[static_cast<size_t>(Binding::Shot)] = {SDLK_x};  // Z and X swapped
  s.keys[static_cast<size_t>(Binding::Sub)] = {SDLK_z};
  HostedForm f(s);
  ASSERT_TRUE(f.form.Shown(C::start_box));
  f.Key(SDLK_RETURN);  // no longer the start key
  EXPECT_TRUE(f.heard.empty());
  EXPECT_FALSE(f.form[C::start_box2].visible);
  f.Key(SDLK_q);
  EXPECT_EQ(f.heard, std::vector<int>{13});
  EXPECT_TRUE(f.form[C::start_box2].visible);  // the form acted on it as on Enter
  f.heard.clear();
  for (SDL_Keycode k : {SDLK_x, SDLK_z, SDLK_LEFT, SDLK_ESCAPE, SDLK_F7, SDLK_m}) f.Key(k);
  EXPECT_EQ(f.heard, (std::vector<int>{90, 88, 37, 27}));
  EXPECT_EQ(f.options, (std::vector<int>{static_cast<int>(Binding::SoundDown),
                                         static_cast<int>(Binding::Mute)}));
}

TEST_F(HostKeys, AVirtualControllerReachesTheSameHandler) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();

  HostedForm f{Settings()};
  f.loop.Turn();  // the controller's arrival: SdlInput opens it
  auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(stick, b, SDL_PRESSED);
    f.loop.Turn();
    SDL_JoystickSetVirtualButton(stick, b, SDL_RELEASED);
    f.loop.Turn();
  };
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(f.heard, std::vector<int>{13});
  EXPECT_TRUE(f.form[C::start_box2].visible);
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_B);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);  // stick left
  f.loop.Turn();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // and down
  f.loop.Turn();
  EXPECT_EQ(f.heard, (std::vector<int>{13, 90, 88, 37, 40}));

  f.input.ClosePads();
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
