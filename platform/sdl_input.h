// Keyboard and game-controller input as the game's virtual keys: each SDL key and each
// controller button does what the settings bind it to (a game key, or one of the host's volume
// keys); the left stick gives the arrows.
#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "platform/host_events.h"
#include "platform/settings.h"

union SDL_Event;
struct _SDL_GameController;

// Virtual-key code of an SDL key before any binding (0 when the game has none for it).
int VirtualKey(int sdlKeycode);

class SdlInput {
 public:
  explicit SdlInput(const Settings& settings = Settings()) { Bind(settings); }
  ~SdlInput() { ClosePads(); }
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Bind(const Settings& settings);
  // Lets go of the controllers opened so far (before the controller subsystem is shut).
  void ClosePads();
  // What an SDL key gives: a key event for the game, an Option event for a host key, or
  // nothing (false). A key that lost its game key to another binding gives nothing.
  bool Key(int sdlKeycode, bool down, bool repeat, HostEvent& out) const;
  // What a controller button gives, likewise; an unbound button gives nothing.
  bool Button(int sdlButton, bool down, HostEvent& out) const;
  // Translates a key or game-controller event; false when it gives nothing now.
  bool Translate(const SDL_Event& ev, HostEvent& out);
  // The events one stick movement made beyond the first, handed out in order.
  bool Next(HostEvent& out);
  bool Waiting() const { return !pending_.empty(); }

 private:
  void Stick(int axis, int value);

  std::vector<std::pair<int, Binding>> bound_;     // SDL key, what it does
  std::vector<std::pair<int, Binding>> padBound_;  // controller button, what it does
  // Left stick as arrows: the direction each axis holds down (0 none, else a key code).
  int stickKey_[2] = {0, 0};
  std::deque<HostEvent> pending_;
  std::vector<_SDL_GameController*> pads_;
};
