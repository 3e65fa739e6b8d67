// SDL keys and controller buttons through the bindings, and the left stick, as the game's keys.
#include "platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Turns SDL key, button and left-stick events into HostEvents. Translate is the entry: keys and
// buttons are looked up in the tables Bind fills, and one event gives at most one result at once.
// The stick can make two, so Stick queues its events in pending_ and Next hands them out oldest
// first; a caller has to drain Next while Waiting is true.
constexpr int kReturn = 13, kSpace = 32, kEsc = 27;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
// Between the two thresholds an axis keeps its direction, so a stick trembling around one value
// does not press and release over and over.
constexpr int kStickOn = 16000, kStickOff = 8000;  // press and release thresholds

// True when `vk` is one of the game's own keys, which only the bindings give.
bool IsGameKey(int vk) {
  for (size_t i = 0; i < kBindings; ++i)
    if (vk != 0 && BindingVirtualKey(static_cast<Binding>(i)) == vk) return true;
  return false;
}

}  // namespace

int VirtualKey(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kReturn;
    case SDLK_SPACE: return kSpace;
    case SDLK_ESCAPE: return kEsc;
    case SDLK_LEFT: return kLeft;
    case SDLK_UP: return kUp;
    case SDLK_RIGHT: return kRight;
    case SDLK_DOWN: return kDown;
    default: return 0;
  }
}

void SdlInput::ClosePads() {
  // Emptying the list after closing lets the destructor run after an explicit call without closing
  // a controller twice.
  for (auto* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
}

void SdlInput::Bind(const Settings& settings) {
  bound_.clear();
  padBound_.clear();
  for (size_t i = 0; i < kBindings; ++i) {
    for (int key : settings.keys[i]) bound_.emplace_back(key, static_cast<Binding>(i));
    for (int button : settings.buttons[i]) padBound_.emplace_back(button, static_cast<Binding>(i));
  }
}

namespace {

// The first match wins, and Bind adds in Binding order, so a key bound twice acts as the
// lower-numbered Binding.
const Binding* Find(const std::vector<std::pair<int, Binding>>& bound, int code) {
  const auto it = std::find_if(bound.begin(), bound.end(), [&](const auto& b) { return b.first == code; });
  return it == bound.end() ? nullptr : &it->second;
}

// What a bound key or button gives: the game's key, or a host key's Option when pressed
// (auto-repeat included).
bool FromBinding(Binding b, bool down, HostEvent& out) {
  const int vk = BindingVirtualKey(b);
  out.kind = vk == 0 ? HostEventKind::Option : down ? HostEventKind::KeyDown : HostEventKind::KeyUp;
  out.key = vk == 0 ? static_cast<int>(b) : vk;
  // A host key acts on its press only; its release returns false although out has been filled.
  return vk != 0 || down;
}

}  // namespace

bool SdlInput::Key(int sdlKey, bool down, bool repeat, HostEvent& out) const {
  out.repeat = repeat;
  if (const Binding* b = Find(bound_, sdlKey)) return FromBinding(*b, down, out);
  out.kind = down ? HostEventKind::KeyDown : HostEventKind::KeyUp;
  out.key = VirtualKey(sdlKey);
  // Only unbound keys get here, so an arrow key whose binding was moved elsewhere stays silent
  // instead of still steering.
  if (IsGameKey(out.key)) out.key = 0;
  return out.key != 0;
}

bool SdlInput::Button(int sdlButton, bool down, HostEvent& out) const {
  out.repeat = false;
  const Binding* b = Find(padBound_, sdlButton);
  return b && FromBinding(*b, down, out);
}

void SdlInput::Stick(int axis, int value) {
  const int index = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
  const int negative = index == 0 ? kLeft : kUp;
  const int positive = index == 0 ? kRight : kDown;
  // Starting from the held direction makes the middle range change nothing: with right held, 12000
  // keeps it and 7999 releases it.
  int want = stickKey_[index];
  if (value <= -kStickOn) want = negative;
  else if (value >= kStickOn) want = positive;
  else if (std::abs(value) < kStickOff) want = 0;
  if (want == stickKey_[index]) return;
  // The release goes before the opposite press: a jump from 20000 to -20000 queues KeyUp 39, then
  // KeyDown 37, so both are never held together.
  if (stickKey_[index]) pending_.push_back({HostEventKind::KeyUp, stickKey_[index], false, 0, 0});
  if (want) pending_.push_back({HostEventKind::KeyDown, want, false, 0, 0});
  stickKey_[index] = want;
}

bool SdlInput::Next(HostEvent& out) {
  if (pending_.empty()) return false;
  out = pending_.front();
  pending_.pop_front();
  return true;
}

bool SdlInput::Translate(const SDL_Event& ev, HostEvent& out) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(ev.key.keysym.sym, ev.type == SDL_KEYDOWN, ev.key.repeat != 0, out);
    case SDL_CONTROLLERDEVICEADDED:
      // A controller that fails to open is not stored, so ClosePads meets only opened ones.
      if (auto* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads_.push_back(pad);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return Button(ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN, out);
    case SDL_CONTROLLERAXISMOTION:
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Stick(ev.caxis.axis, ev.caxis.value);
      return Next(out);
    default:
      return false;
  }
}
