// The SDL2 window, its input translation and the scaled presentation of the client picture.
#include "platform/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <utility>

#include <dlfcn.h>

#include "platform/loop_wake.h"

struct _XDisplay;  // Xlib's Display, only ever passed on

namespace {

constexpr int kDecorationH = 48;  // room left for the title bar
constexpr const char* kNoDisplay =
    "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";

// Set by SIGINT, SIGTERM and SIGHUP (the terminal the game was started from closed), read by
// Poll: a signal closes the form like the close button.
volatile std::sig_atomic_t closeSignal = 0;
extern "C" void OnCloseSignal(int) { closeSignal = 1; }

void CatchCloseSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnCloseSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

// When the X server goes away (a logout, a crashed server), Xlib calls its I/O error handler
// and then ends the process: the loop never sees a close. Ours runs the window's last words
// first, once, then hands over to the handler it replaced. libX11 is SDL's, looked up only when
// SDL has loaded it.
using XIOHandler = int (*)(_XDisplay*);
XIOHandler previousXIOHandler = nullptr;
std::function<void()> displayLost;
extern "C" int OnXConnectionLost(_XDisplay* display) {
  if (auto last = std::exchange(displayLost, nullptr)) last();
  return previousXIOHandler ? previousXIOHandler(display) : 0;
}

void CatchLostXConnection() {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using SetHandler = XIOHandler (*)(XIOHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler")))
    previousXIOHandler = set(OnXConnectionLost);
  dlclose(x11);  // SDL still holds it
}

// The window's size on the first display for a scale (0: the largest that fits).
void SizeOnDisplay(int scale, int clientW, int clientH, int& width, int& height) {
  width = clientW;
  height = clientH;
  SDL_Rect usable{};
  if (scale <= 0 && SDL_GetDisplayUsableBounds(0, &usable) != 0) return;  // unknown: 1 ×
  WindowSize(usable.w, usable.h - kDecorationH, clientW, clientH, scale, width, height);
}

double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& caption, int clientW, int clientH,
                                           const WindowChoice& choice, std::string& error) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Said before SDL tries every driver, so no driver's own complaint comes first.
  if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = kNoDisplay;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours below, even when SIGINT was ignored
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to an invisible window; that is no window for a player.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = kNoDisplay;
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window surface stays plain memory
  CatchCloseSignals();
  if (driver == "x11") CatchLostXConnection();

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->clientW_ = clientW;
  w->clientH_ = clientH;
  w->start_ = SteadyMs();

  w->scale_ = choice.scale;
  int width = 0, height = 0;
  SizeOnDisplay(choice.scale, clientW, clientH, width, height);
  w->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE);
  if (!w->window_ || !SDL_GetWindowSurface(w->window_)) {
    error = SDL_GetError();
    return nullptr;
  }
  // Keys are only keys here: no text events beside them, and no input method between a held
  // key and the game.
  SDL_StopTextInput();
  if (const char* log = SDL_getenv("VORMAN_PRESENT_LOG"); log && *log)
    w->presentLog_ = std::strcmp(log, "-") == 0 ? stderr : std::fopen(log, "w");
  w->black_.SetSize(clientW, clientH);
  w->Present(w->black_, {{0, 0, clientW, clientH}});
  if (choice.fullscreen) w->ToggleFullscreen();
  return w;
}

SdlWindow::~SdlWindow() {
  if (presentLog_ && presentLog_ != stderr) std::fclose(presentLog_);
  input_.ClosePads();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

double SdlWindow::NowMs() { return SteadyMs() - start_; }

// SDL2 waits in whole milliseconds counted from a millisecond clock, so its wake-up can come up
// to a millisecond or two off. It waits for events until about a millisecond before `ms`; the
// rest is slept precisely (an event arriving then waits that long at most).
void SdlWindow::WaitUntil(double ms) {
  if (input_.Waiting()) return;
  const int coarse = static_cast<int>(std::floor(ms - NowMs())) - 1;
  if (coarse > 0 && SDL_WaitEventTimeout(nullptr, coarse)) return;  // an event came
  SleepUntil(ms);
}

void SdlWindow::SleepUntil(double ms) {
  if (input_.Waiting()) return;
  const double rest = ms - NowMs();
  if (rest > 0) SleepUnlessWoken(rest);
}

bool SdlWindow::Poll(HostEvent& e) {
  if (closeSignal) {
    closeSignal = 0;
    e.kind = HostEventKind::Close;
    return true;
  }
  if (input_.Next(e)) return true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev))
    if (Translate(ev, e)) return true;
  return false;
}

bool SdlWindow::Mouse(int wx, int wy, HostEvent& out) const {
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  return ClientView::Fit(surface->w, surface->h, clientW_, clientH_).ToClient(wx, wy, out.x, out.y);
}

bool SdlWindow::Translate(const SDL_Event& ev, HostEvent& out) {
  switch (ev.type) {
    case SDL_QUIT:  // the close button of the only window, SIGINT and SIGTERM
      out.kind = HostEventKind::Close;
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.kind = HostEventKind::Close;
        return true;
      }
      Show();  // exposed, resized, restored: show the last picture again
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = ev.key.keysym.sym;
      const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat) ToggleFullscreen();
        return false;
      }
      return input_.Translate(ev, out);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button != SDL_BUTTON_LEFT) return false;
      out.kind = ev.type == SDL_MOUSEBUTTONDOWN ? HostEventKind::MouseDown : HostEventKind::MouseUp;
      return Mouse(ev.button.x, ev.button.y, out);
    case SDL_USEREVENT:
      out.kind = HostEventKind::Audio;
      return true;
    default:
      return input_.Translate(ev, out);  // the game controllers
  }
}

void SdlWindow::Present(const Canvas& client, const std::vector<Rect>& changed) {
  LogPresent(changed);
  last_ = &client;
  if (!ShowBoxes(changed)) Show();
}

// With VORMAN_PRESENT_LOG set: the clock and the box around what changed, in client pixels.
void SdlWindow::LogPresent(const std::vector<Rect>& changed) {
  if (!presentLog_ || changed.empty()) return;
  Rect u = changed.front();
  for (const Rect& r : changed) u = {std::min(u.x1, r.x1), std::min(u.y1, r.y1),
                                     std::max(u.x2, r.x2), std::max(u.y2, r.y2)};
  std::fprintf(presentLog_, "present %.3f %d %d %d %d\n", NowMs(), u.x1, u.y1, u.x2, u.y2);
  std::fflush(presentLog_);
}

bool SdlWindow::ShowBoxes(const std::vector<Rect>& boxes) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  const ClientView v = ClientView::Fit(surface->w, surface->h, clientW_, clientH_);
  const uint32_t f = surface->format->format;
  const bool sharp = v.filter == ScaleFilter::Sharp;
  const bool whole = v.filter == ScaleFilter::Nearest && v.scale >= 1 &&
                     v.scale == static_cast<int>(v.scale) && v.x >= 0 && v.y >= 0;
  if (!(whole || sharp) || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface) ||
      !(f == SDL_PIXELFORMAT_XRGB8888 || f == SDL_PIXELFORMAT_ARGB8888 ||
        f == SDL_PIXELFORMAT_XBGR8888 || f == SDL_PIXELFORMAT_ABGR8888))
    return false;
  const bool swap = f == SDL_PIXELFORMAT_XRGB8888 || f == SDL_PIXELFORMAT_ARGB8888;
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4, s = static_cast<int>(v.scale);
  const uint32_t alpha = surface->format->Amask;
  boxes_.clear();
  for (const Rect& r : boxes) {
    if (sharp) {
      const Rect o = sharp_.DrawBox(*last_, v, r, pixels, surface->w, surface->h, pitch, swap, alpha);
      if (o.x1 < o.x2) boxes_.push_back({o.x1, o.y1, o.x2 - o.x1, o.y2 - o.y1});
      continue;
    }
    BlitBox(*last_, v, r, pixels, pitch, swap, alpha);
    boxes_.push_back({v.x + r.x1 * s, v.y + r.y1 * s, (r.x2 - r.x1) * s, (r.y2 - r.y1) * s});
  }
  SDL_UpdateWindowSurfaceRects(window_, boxes_.data(), static_cast<int>(boxes_.size()));
  return true;
}

void SdlWindow::Draw(const ClientView& v, uint32_t* out, int w, int h, int pitch, bool swapRB,
                     uint32_t alpha) {
  if (v.filter == ScaleFilter::Sharp) sharp_.Draw(*last_, v, out, w, h, pitch, swapRB, alpha);
  else BlitScaled(*last_, v, out, w, h, pitch, swapRB, alpha);
}

void SdlWindow::Show() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !last_ || last_->Empty()) return;
  const ClientView v = ClientView::Fit(surface->w, surface->h, clientW_, clientH_);
  const uint32_t f = surface->format->format;
  const bool direct = surface->format->BytesPerPixel == 4 &&
                      (f == SDL_PIXELFORMAT_XRGB8888 || f == SDL_PIXELFORMAT_ARGB8888 ||
                       f == SDL_PIXELFORMAT_XBGR8888 || f == SDL_PIXELFORMAT_ABGR8888);
  if (direct) {
    const bool swap = f == SDL_PIXELFORMAT_XRGB8888 || f == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    Draw(v, static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4,
         swap, surface->format->Amask);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else if (SDL_Surface* tmp = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                               SDL_PIXELFORMAT_XBGR8888)) {
    // An unusual window format: draw in ours, let SDL convert.
    Draw(v, static_cast<uint32_t*>(tmp->pixels), tmp->w, tmp->h, tmp->pitch / 4, false, 0);
    SDL_BlitSurface(tmp, nullptr, surface, nullptr);
    SDL_FreeSurface(tmp);
  }
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::Apply(const WindowChoice& choice) {
  if (choice.scale != scale_) {
    scale_ = choice.scale;
    int width = 0, height = 0;
    SizeOnDisplay(scale_, clientW_, clientH_, width, height);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (choice.fullscreen != fullscreen_) ToggleFullscreen();
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Show();
}

void SdlWindow::OnDisplayLost(std::function<void()> last) { displayLost = std::move(last); }

void SdlWindow::SetIcon(const Canvas& icon) {
  if (icon.Width() <= 0 || icon.Height() <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  const Color clear = icon.Pixel(0, icon.Height() - 1);
  for (int y = 0; y < icon.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < icon.Width(); ++x) {
      const Color c = icon.Pixel(x, y);
      row[x] = c == clear ? 0 : 0xFF000000 | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
  }
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

void HostServices::ShowNativeError(std::string_view text) {
  const std::string t(text);
  // Without a desktop to show it on, stderr (where the caller has also written) is all there is.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ヴォルマン2", t.c_str(), nullptr);
}
