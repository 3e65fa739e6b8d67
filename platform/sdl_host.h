// The SDL2 window: the client picture integer-scaled to fit the desktop (nearest neighbour),
// full screen with letterboxing on F11 or Alt+Enter, keys and game-controller buttons as
// virtual-key codes, the mouse mapped back to client pixels, and close, SIGINT and SIGTERM as
// one close event. Also the Services the game sees, over this window and the mixer.
#pragma once
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/host_events.h"
#include "platform/host_loop.h"
#include "platform/services.h"

struct SDL_Window;
struct _SDL_GameController;

// Where the client picture sits in an output of outW × outH pixels: the largest whole scale
// that fits (a fractional one below 1), centred, the rest black.
struct ClientView {
  double scale = 1;
  int x = 0, y = 0, w = 0, h = 0;  // the picture's place in the output
  static ClientView Fit(int outW, int outH, int clientW, int clientH);
  // Output pixel to client pixel; false outside the picture.
  bool ToClient(int ox, int oy, int& cx, int& cy) const;
};

// Draws the client picture into a 32-bit output at its view, nearest neighbour, the rest black.
// `swapRB` writes 0x00RRGGBB instead of the picture's 0x00BBGGRR; `alpha` is ORed into each.
void BlitScaled(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                int pitchPixels, bool swapRB, uint32_t alpha);
// Draws only the box r of the client picture at a whole-number view (v.scale >= 1, v.x, v.y
// >= 0, the picture inside the output), as BlitScaled would; the rest of the output is kept.
void BlitBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out,
             int pitchPixels, bool swapRB, uint32_t alpha);

// Virtual-key code of an SDL key (0 when the game has none for it).
int VirtualKey(int sdlKeycode);
// Virtual-key code of a game-controller button (0 when unmapped).
int PadKey(int sdlButton);

// How the window opens: full screen or not, and a whole scale (0: the largest that fits).
struct WindowChoice {
  bool fullscreen = false;
  int scale = 0;
};

class SdlWindow : public EventSource {
 public:
  // Opens the window; null (with `error` set) when no display can be opened.
  static std::unique_ptr<SdlWindow> Open(const std::string& caption, int clientW, int clientH,
                                         const WindowChoice& choice, std::string& error);
  ~SdlWindow() override;

  bool Poll(HostEvent& e) override;
  void WaitUntil(double ms) override;
  double NowMs() override;
  void Present(const Canvas& client, const std::vector<Rect>& changed) override;

  void ToggleFullscreen();
  // The picture the desktop shows for the window (its corner pixel is taken as transparent).
  void SetIcon(const Canvas& icon);

 private:
  SdlWindow() = default;
  bool Translate(const union SDL_Event& ev, HostEvent& out);
  void Stick(int axis, int value);
  bool Mouse(int wx, int wy, HostEvent& out) const;
  void Show();  // the last picture, scaled into the window
  // The boxes of the last picture, when the window can take them alone; false otherwise.
  bool ShowBoxes(const std::vector<Rect>& boxes);
  void LogPresent(const std::vector<Rect>& changed);

  SDL_Window* window_ = nullptr;
  const Canvas* last_ = nullptr;  // the picture last presented, shown again when exposed
  Canvas black_;                  // the picture before the first
  int clientW_ = 0, clientH_ = 0;
  bool fullscreen_ = false;
  // Left stick as arrows: the direction each axis holds down (0 none, else a key code).
  int stickKey_[2] = {0, 0};
  std::deque<HostEvent> pending_;  // made by one stick movement, handed out next
  std::vector<_SDL_GameController*> pads_;
  double start_ = 0;
  std::FILE* presentLog_ = nullptr;  // VORMAN_PRESENT_LOG: a line for every present
  std::vector<struct SDL_Rect> boxes_;  // the window's boxes of a present, kept between presents
};

// The game's seam over the host loop (repaint, delay, dialogs, clock) and the mixer.
class HostServices : public Services {
 public:
  HostServices(HostLoop& loop, SdlAudio& audio) : loop_(loop), audio_(audio) {}
  void PlaySound(int channel, std::string_view name) override { audio_.PlaySound(channel, name); }
  void PlayMusic(std::string_view name) override { audio_.PlayMusic(name); }
  void Repaint() override { loop_.Repaint(); }
  void Delay(int ms) override { loop_.Delay(ms); }
  void ShowMessage(std::string_view text) override { loop_.ShowMessage(text); }
  bool Confirm(std::string_view text) override { return loop_.Confirm(text); }
  double NowMs() override { return loop_.NowMs(); }

 private:
  HostLoop& loop_;
  SdlAudio& audio_;
};
