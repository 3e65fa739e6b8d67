// The SDL2 window: resizable, the client picture scaled into it as ClientView decides, full
// screen on F11 or Alt+Enter, keys and game-controller buttons through SdlInput, the mouse
// mapped back to client pixels, and close, SIGINT, SIGTERM and SIGHUP as one close event. Also
// the Services the game sees, over this window and the mixer.
#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/blit.h"
#include "platform/client_view.h"
#include "platform/host_events.h"
#include "platform/host_loop.h"
#include "platform/sdl_input.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/sharp_scale.h"

struct SDL_Window;

// How the window opens: full screen or not, and its size in pictures (0: the largest that fits).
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
  void SleepUntil(double ms) override;
  double NowMs() override;
  void Present(const Canvas& client, const std::vector<Rect>& changed) override;

  void ToggleFullscreen();
  // The picture the desktop shows for the window (its corner pixel is taken as transparent).
  void SetIcon(const Canvas& icon);
  bool Fullscreen() const { return fullscreen_; }
  // Sizes the window anew when the scale differs from the one it has, and goes into or out
  // of full screen as the choice says.
  void Apply(const WindowChoice& choice);
  // The keys of the settings.
  void BindKeys(const Settings& settings) { input_.Bind(settings); }
  // What to do, once, when the display's connection is lost and the process is about to end
  // (an X server gone at a logout): the window is gone, so it may show nothing.
  static void OnDisplayLost(std::function<void()> last);

 private:
  SdlWindow() = default;
  bool Translate(const union SDL_Event& ev, HostEvent& out);
  bool Mouse(int wx, int wy, HostEvent& out) const;
  void Show();  // the last picture, scaled into the window
  // The boxes of the last picture, when the window can take them alone; false otherwise.
  bool ShowBoxes(const std::vector<Rect>& boxes);
  void LogPresent(const std::vector<Rect>& changed);
  void Draw(const ClientView& v, uint32_t* out, int w, int h, int pitch, bool swapRB,
            uint32_t alpha);

  SDL_Window* window_ = nullptr;
  const Canvas* last_ = nullptr;  // the picture last presented, shown again when exposed
  Canvas black_;                  // the picture before the first
  int clientW_ = 0, clientH_ = 0;
  bool fullscreen_ = false;
  int scale_ = 0;  // as asked: 0 for the largest that fits
  SdlInput input_;
  SharpScaler sharp_;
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
  void ShowNativeError(std::string_view text) override;
  double NowMs() override { return loop_.NowMs(); }

 private:
  HostLoop& loop_;
  SdlAudio& audio_;
};
