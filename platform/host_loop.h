// The host's event loop: the two 50 ms timers, the fine frame-pacing check between them,
// keys and mouse clicks routed to the form or to an open dialog, the nested loops of the
// modal dialogs and of Delay, and painting the client picture. It works over an EventSource,
// so tests run it on a scripted clock without a window.
#pragma once
#include <bitset>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/client_changes.h"
#include "platform/components.h"
#include "platform/dialogs.h"
#include "platform/host_events.h"
#include "platform/overlays.h"

struct HostHandlers {
  std::function<void()> timer1;  // Timer1, every 50 ms
  std::function<void()> timer2;  // Timer2, every 50 ms
  // The frame-pacing check, run once a loop turn; returns the next frame deadline in ms, so
  // the loop sleeps exactly up to it (a deadline already past waits for the next tick).
  std::function<double()> framePacing;
  std::function<void(int)> keyDown;  // virtual-key codes, auto-repeat included
  std::function<void(int)> keyUp;
  std::function<void()> audio;  // the mixer has news (a wave or a piece ended)
  std::function<void(int)> option;  // a host key (a Binding), even while a dialog is open
};

class HostLoop {
 public:
  static constexpr double kTimerMs = 50.0;
  static constexpr int kClientW = 481, kClientH = 453;

  HostLoop(EventSource& source, const ComponentTable& ui);

  HostHandlers on;

  // Runs until the window is closed (close button, SIGINT, SIGTERM).
  void Run();
  // Runs until the clock reaches `ms` or the window is closed.
  void RunUntil(double ms);
  // One turn: handle pending events, fire due timers, paint and present what changed, sleep
  // until the next tick, frame deadline or event (while frames run, until the next tick or
  // frame deadline alone).
  void Turn();
  void RequestClose() { closing_ = true; }
  // Closes the open dialogs as a window close does, the loop going on (a replay closes its
  // message boxes at the frame they were closed in the run).
  void CloseDialogs() {
    for (Dialog* d : dialogs_) d->Cancel();
  }
  // The picture may have changed outside a tick, an event or a dialog: a frame ran in the
  // pacing check. It is painted and presented in this turn.
  void Changed() { dirty_ = true; }
  bool Closing() const { return closing_; }

  // The seam's host half.
  void Repaint();
  void Delay(int ms);
  void ShowMessage(std::string_view text) { RunDialog(DialogKind::Message, text); }
  bool Confirm(std::string_view text) { return RunDialog(DialogKind::Confirm, text); }
  double NowMs() { return source_.NowMs(); }

  // The window layer's notices over the client picture (see overlays.h); a change repaints.
  void ShowOverlay(OverlaySlot slot, std::string_view text, int cx, int cy,
                   double untilMs = Overlays::kUntilHidden) {
    if (overlays_.Show(slot, text, cx, cy, untilMs)) dirty_ = whole_ = true;
  }
  void HideOverlay(OverlaySlot slot) {
    if (overlays_.Hide(slot)) dirty_ = whole_ = true;
  }

  const Canvas& Client() const { return client_; }
  // Draws the client picture inside `box` into `out` (client-sized): black, the components,
  // the notices, the dialogs. A paint draws only the boxes that changed this way.
  void DrawClient(Canvas& out, const Rect& box) const;
  const Dialog* TopDialog() const { return dialogs_.empty() ? nullptr : dialogs_.back(); }

 private:
  bool RunDialog(DialogKind kind, std::string_view text);
  void HandleEvents();
  void Dispatch(const HostEvent& e);
  void ToForm(const HostEvent& e);
  void ToDialog(Dialog& d, const HostEvent& e);
  void FireTimers();
  void Sleep();
  void Paint();
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }

  EventSource& source_;
  const ComponentTable& ui_;
  Canvas client_{kClientW, kClientH};
  Overlays overlays_;
  ClientChanges changes_;
  std::vector<Rect> boxes_;  // boxes drawn again and presented; kept so paints do not allocate
  std::vector<Dialog*> dialogs_;  // open dialogs, the last one has the input
  std::deque<HostEvent> deferred_;  // input held back while a Delay or a dialog runs
  std::bitset<256> held_;           // keys the form has seen go down and not yet up
  double timer1Next_, timer2Next_;
  double frameNext_ = 0;
  int pressed_ = -1;  // component under the last mouse-down
  int delaying_ = 0;
  bool closing_ = false;
  bool dirty_ = true;
  bool whole_ = true;  // the whole picture is drawn again: at first and when the notices change
};
