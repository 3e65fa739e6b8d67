// The host's event loop: timers, pacing, input routing, modal dialogs and Delay.
#include "platform/host_loop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
  if (on.framePacing && frameNext_ > now) until = std::min(until, frameNext_);
  if (until > now) source_.WaitUntil(until);
}

void HostLoop::DrawClient(Canvas& out, const Rect& box) const {
  out.SetClip(box);
  out.brush.color = 0x000000;
  out.brush.style = BrushStyle::Solid;
  out.FillRect(box);
  ui_.Render(out);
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
  changed_.clear();
  for (const Rect& box : boxes_) {
    DrawClient(client_, box);
    FindChanges(box);
  }
  if (!changed_.empty()) source_.Present(shown_, changed_);
}

namespace {

// Whether eight pixels are alike, without a call.
bool SameEight(const Color* a, const Color* b) {
  uint64_t diff = 0;
  for (int i = 0; i < 4; ++i) {
    uint64_t x, y;
    std::memcpy(&x, a + 2 * i, sizeof x);
    std::memcpy(&y, b + 2 * i, sizeof y);
    diff |= x ^ y;
  }
  return diff == 0;
}

}  // namespace

void HostLoop::FindChanges(const Rect& box) {
  const int w = client_.Width(), h = client_.Height();
  if (shown_.Width() != w || shown_.Height() != h) {
    shown_ = client_;
    changed_.assign(1, {0, 0, w, h});
    return;
  }
  // Rows that differ, in runs of neighbouring rows, each run boxed by its changed columns.
  const size_t bytes = static_cast<size_t>(box.x2 - box.x1) * sizeof(Color);
  const size_t first = changed_.size();  // runs of this box merge only with each other
  for (int y = box.y1; y < box.y2; ++y) {
    const Color* now = client_.Row(y);
    Color* was = shown_.Row(y);
    if (std::memcmp(now + box.x1, was + box.x1, bytes) == 0) continue;
    int x1 = box.x1, x2 = box.x2;
    // Eight pixels at a time from each end, then pixel by pixel.
    while (x1 + 8 <= box.x2 && SameEight(now + x1, was + x1)) x1 += 8;
    while (now[x1] == was[x1]) ++x1;
    while (x2 - 8 > x1 && SameEight(now + x2 - 8, was + x2 - 8)) x2 -= 8;
    while (now[x2 - 1] == was[x2 - 1]) --x2;
    std::memcpy(was + x1, now + x1, static_cast<size_t>(x2 - x1) * sizeof(Color));
    if (changed_.size() > first && changed_.back().y2 == y) {
      Rect& r = changed_.back();
      r.x1 = std::min(r.x1, x1);
      r.x2 = std::max(r.x2, x2);
      r.y2 = y + 1;
    } else {
      changed_.push_back({x1, y, x2, y + 1});
    }
  }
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
