// The host's event loop: timers, pacing, input routing, modal dialogs and Delay.
#include "platform/host_loop.h"

#include <algorithm>
#include <limits>

#include "platform/frame_clock.h"

HostLoop::HostLoop(EventSource& source, const ComponentTable& ui) : source_(source), ui_(ui) {
  const double now = source_.NowMs();
  timer1Next_ = now + kTimerMs;
  timer2Next_ = now + kTimerMs;
}

void HostLoop::Run() { RunUntil(std::numeric_limits<double>::infinity()); }

void HostLoop::RunUntil(double ms) {
  while (!closing_ && source_.NowMs() < ms) Turn();
}

void HostLoop::Turn() {
  HandleEvents();
  if (closing_) return;
  FireTimers();
  if (closing_) return;
  if (overlays_.Expire(source_.NowMs())) dirty_ = whole_ = true;
  if (dirty_) Paint();
  // An answered dialog returns to its caller at once, not after one more wait.
  if (!dialogs_.empty() && dialogs_.back()->Done()) return;
  Sleep();
}

void HostLoop::HandleEvents() {
  // Input held back by a Delay or by a dialog reaches the form once both are over.
  while (delaying_ == 0 && dialogs_.empty() && !deferred_.empty() && !closing_) {
    const HostEvent e = deferred_.front();
    deferred_.pop_front();
    Dispatch(e);
  }
  HostEvent e;
  while (!closing_ && source_.Poll(e)) Dispatch(e);
}

void HostLoop::Dispatch(const HostEvent& e) {
  if (e.kind == HostEventKind::Close) {
    closing_ = true;
    for (Dialog* d : dialogs_) d->Cancel();
    return;
  }
  if (e.kind == HostEventKind::Audio) {
    Call(on.audio);
    return;
  }
  if (e.kind == HostEventKind::Option) {
    if (on.option) on.option(e.key);
    return;
  }
  dirty_ = true;
  if (delaying_ > 0) {
    deferred_.push_back(e);
  } else if (!dialogs_.empty()) {
    // A key the form holds is released behind the dialog: the form hears it afterwards,
    // or it would believe the key still held.
    if (e.kind == HostEventKind::KeyUp && e.key >= 0 && e.key < 256 && held_[e.key])
      deferred_.push_back(e);
    else
      ToDialog(*dialogs_.back(), e);
  } else {
    ToForm(e);
  }
}

void HostLoop::ToForm(const HostEvent& e) {
  switch (e.kind) {
    case HostEventKind::KeyDown:
      if (e.key >= 0 && e.key < 256) held_[e.key] = true;
      if (on.keyDown) on.keyDown(e.key);
      break;
    case HostEventKind::KeyUp:
      if (e.key >= 0 && e.key < 256) held_[e.key] = false;
      if (on.keyUp) on.keyUp(e.key);
      break;
    case HostEventKind::MouseDown: {
      pressed_ = ui_.HitTest(e.x, e.y);
      if (pressed_ < 0) break;
      // A copy, because the handler may rebind the component's events.
      const auto handler = ui_[pressed_].onMouseDown;
      Call(handler);
      break;
    }
    case HostEventKind::MouseUp: {
      const int down = pressed_;
      pressed_ = -1;
      if (down < 0 || ui_.HitTest(e.x, e.y) != down) break;
      const auto handler = ui_[down].onClick;
      Call(handler);
      break;
    }
    default:
      break;
  }
}

void HostLoop::ToDialog(Dialog& d, const HostEvent& e) {
  switch (e.kind) {
    case HostEventKind::KeyDown: d.KeyDown(e.key, e.repeat); break;
    case HostEventKind::MouseDown: d.MouseDown(e.x, e.y); break;
    case HostEventKind::MouseUp: d.MouseUp(e.x, e.y); break;
    default: break;
  }
}

void HostLoop::FireTimers() {
  if (delaying_ > 0) return;
  // Each deadline moves on before its handler runs, so a dialog opened inside a handler
  // keeps the timers going without running the same tick twice.
  if (FrameDue(timer1Next_, source_.NowMs(), kTimerMs)) {
    dirty_ = true;
    Call(on.timer1);
  }
  if (closing_) return;
  if (FrameDue(timer2Next_, source_.NowMs(), kTimerMs)) {
    dirty_ = true;
    Call(on.timer2);
  }
  if (closing_ || !on.framePacing) return;
  frameNext_ = on.framePacing();
}

void HostLoop::Sleep() {
  const double now = source_.NowMs();
  double until = std::min({timer1Next_, timer2Next_, overlays_.NextExpiry()});
  // The pacing check has just run: a deadline it left in the past is not due again before a
  // tick or an event, so it must not wake the loop.
  const bool frames = on.framePacing && frameNext_ > now;
  if (frames) until = std::min(until, frameNext_);
  if (until <= now) return;
  // While frames run, input is read by the next frame or tick (at most a tick away), so a key
  // or its auto-repeat need not wake the loop in between: events are handled in their order
  // before that turn's timers. Menus and dialogs answer input at once.
  if (frames && dialogs_.empty()) source_.SleepUntil(until);
  else source_.WaitUntil(until);
}

void HostLoop::DrawClient(Canvas& out, const Rect& box) const {
  out.SetClip(box);
  // What lies under a component that paints the whole box is painted over: start there.
  const int from = ui_.Covering(box);
  if (from < 0) {
    out.brush.color = 0x000000;
    out.brush.style = BrushStyle::Solid;
    out.FillRect(box);
  }
  ui_.Render(out, std::max(from, 0));
  overlays_.Draw(out);
  for (const Dialog* d : dialogs_) d->Draw(out);
  out.ResetClip();
}

void HostLoop::Paint() {
  dirty_ = false;
  boxes_.clear();
  changes_.Collect(ui_, boxes_);
  // A dialog answers input on its own, and the notices are few and rare: either draws all.
  if (whole_ || !dialogs_.empty()) boxes_.assign(1, {0, 0, kClientW, kClientH});
  whole_ = false;
  if (boxes_.empty()) return;
  for (const Rect& box : boxes_) DrawClient(client_, box);
  source_.Present(client_, boxes_);
}

void HostLoop::Repaint() { Paint(); }

void HostLoop::Delay(int ms) {
  const double until = source_.NowMs() + ms;
  ++delaying_;
  while (!closing_) {
    HandleEvents();
    if (closing_ || source_.NowMs() >= until) break;
    source_.WaitUntil(until);
  }
  --delaying_;
}

bool HostLoop::RunDialog(DialogKind kind, std::string_view text) {
  if (closing_) return false;
  Dialog d(kind, text, kClientW, kClientH);
  dialogs_.push_back(&d);
  dirty_ = true;
  while (!d.Done() && !closing_) Turn();
  dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), &d));
  dirty_ = whole_ = true;
  if (!closing_) Paint();
  return !closing_ && d.Answer();
}
