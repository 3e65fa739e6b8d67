// Small notices the window layer draws over the client picture, never into the game's
// surfaces: "PAUSE" while the game is paused, the volume for a moment after a change,
// "REPLAY" while a replay plays. Each slot holds one notice at a time.
#pragma once
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "platform/canvas.h"

enum class OverlaySlot : uint8_t { Pause, Volume, Replay, kCount };

class Overlays {
 public:
  static constexpr double kUntilHidden = std::numeric_limits<double>::infinity();

  // Shows `text` centred on (cx, cy) of the client picture until Hide, or until the clock
  // passes `untilMs`. True when what shows changed.
  bool Show(OverlaySlot slot, std::string_view text, int cx, int cy, double untilMs = kUntilHidden);
  bool Hide(OverlaySlot slot);
  // Drops the notices whose time is over; true when what shows changed.
  bool Expire(double nowMs);
  // The clock time at which the next notice goes away (infinity when none will).
  double NextExpiry() const;
  void Draw(Canvas& client) const;

 private:
  struct Notice {
    std::string text;
    int cx = 0, cy = 0;
    double untilMs = 0;
    bool shown = false;
  };
  std::array<Notice, static_cast<size_t>(OverlaySlot::kCount)> notices_;
};
