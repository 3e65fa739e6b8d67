// The narrow seam through which the game reaches the outside world: sound, music, an
// immediate repaint, modal dialogs and the clock. The form implements it over SDL; tests
// substitute a recording fake.
#pragma once
#include <string_view>

class Services {
 public:
  virtual ~Services() = default;
  // A short wave on channel 0..3, queued behind that channel's earlier waves; never blocks.
  virtual void PlaySound(int channel, std::string_view name) = 0;
  // "not" stops, "" does nothing, any other name opens dat/<name> and plays it from the start.
  virtual void PlayMusic(std::string_view name) = 0;
  // Shows the client picture now (used inside long event handlers such as the stage zoom).
  virtual void Repaint() = 0;
  // Waits about `ms` milliseconds while keeping the window alive (the stage zoom's pacing).
  virtual void Delay(int ms) = 0;
  // Modal dialogs: the timers keep firing, input goes only to the dialog.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual bool Confirm(std::string_view text) = 0;  // Yes = true
  // An error box of the desktop itself, for when the window is already going (a failed save at
  // close); returns once it is dismissed.
  virtual void ShowNativeError(std::string_view text) = 0;
  // Milliseconds on a steady clock.
  virtual double NowMs() = 0;
};
