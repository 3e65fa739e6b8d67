// Recording canvases: their calls kept in bands, the threads that paint the bands as the calls
// come, and the rules that keep recorded pictures exact: a canvas is painted to the end before
// it is read, and a canvas that a recorded copy reads stays as it was until the copy is painted.
#include "platform/draw_list.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/raster.h"

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

constexpr int kMaxLists = 24;       // recording canvases alive at once; more paint at once

}  // namespace

// The painter threads and the lists they paint. A painter looks for bands with calls handed
// over and not yet painted, in every list taken, and paints them. Without work for a while
// (frames are paced) it sleeps until calls are handed over again.
class BandPool {
 public:
  static BandPool& Shared() {
    static BandPool* pool = new BandPool;  // never destroyed: canvases may paint at exit
    return *pool;
  }
  int Threads() const { return workers_ + 1; }

  // New calls were handed over: sleeping painters wake. A painter about to sleep looks for
  // work once more after counting itself asleep, so either it sees the calls or this sees it.
  void Wake() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (sleepers_.load() == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ++serial_;
    wake_.notify_all();
  }

  DrawList lists[kMaxLists];
  bool taken[kMaxLists] = {};  // by the recording thread

 private:
  BandPool() {
    cpu_set_t set;
    int cpus = static_cast<int>(std::thread::hardware_concurrency());
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    workers_ = std::clamp(cpus, 1, kMaxThreads) - 1;
    for (int i = 0; i < workers_; ++i) std::thread([this, i] { Loop(i); }).detach();
  }
  static constexpr int kMaxThreads = 8;
  static constexpr auto kBusyWait = std::chrono::milliseconds(1);

  bool PaintSome(int id) {
    thread_local uint32_t seen[kMaxLists] = {};
    bool painted = false;
    for (int i = 0; i < kMaxLists; ++i)
      if (lists[i].active_.load(std::memory_order_acquire))
        painted = lists[i].PaintSome(id, seen[i]) || painted;
    return painted;
  }

  void Loop(int id) {
    DrawList::Painter();
    auto idleSince = std::chrono::steady_clock::now();
    for (int spins = 0;;) {
      if (PaintSome(id)) {
        spins = 0;
        idleSince = std::chrono::steady_clock::now();
        continue;
      }
      // Idle: look again a little later, so the lines the recording thread writes are not
      // pulled away from it all the time.
      for (int i = 0; i < 16; ++i) Pause();
      if (++spins % 64 != 0 || std::chrono::steady_clock::now() - idleSince < kBusyWait) continue;
      std::unique_lock<std::mutex> lock(mutex_);
      const uint64_t seen = serial_;
      ++sleepers_;
      std::atomic_thread_fence(std::memory_order_seq_cst);
      lock.unlock();
      const bool found = PaintSome(id);
      lock.lock();
      if (!found) wake_.wait(lock, [&] { return serial_ != seen; });
      --sleepers_;
      idleSince = std::chrono::steady_clock::now();
    }
  }

  int workers_ = 0;
  uint64_t serial_ = 0;  // counts the wake-ups, under mutex_
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
};

namespace {

// The canvases with recorded calls not yet painted to the end, and those pinned by recorded
// copies. Only the recording thread uses them.
struct Waiting {
  std::vector<const Canvas*> pending, pinned;
};
Waiting& Registry() {
  static Waiting* w = new Waiting;  // never destroyed, like the pool
  return *w;
}

}  // namespace

int DrawList::Threads() { return BandPool::Shared().Threads(); }

DrawList::DrawList() = default;

DrawList* DrawList::Take(Canvas& owner) {
  BandPool& pool = BandPool::Shared();
  for (int i = 0; i < kMaxLists; ++i) {
    if (pool.taken[i]) continue;
    pool.taken[i] = true;
    DrawList& l = pool.lists[i];
    if (!l.calls_) {  // room given once and kept, not cleared: untouched room costs no memory
      l.calls_ = std::make_unique_for_overwrite<DrawCall[]>(kMaxCalls);
      l.items_ = std::make_unique_for_overwrite<uint32_t[]>(size_t{kMaxBands} * kMaxCalls);
      l.glyphs_ = std::make_unique_for_overwrite<PlacedGlyph[]>(kMaxGlyphs);
      l.copies_ = std::make_unique<CopyCall[]>(kMaxCopies);
      l.clips_ = std::make_unique<Rect[]>(kMaxClips);
    }
    l.owner_ = &owner;
    l.active_.store(true, std::memory_order_release);
    return &l;
  }
  return nullptr;
}

void DrawList::Give() {
  PaintAll();
  active_.store(false);
  owner_ = nullptr;
  BandPool& pool = BandPool::Shared();
  pool.taken[this - pool.lists] = false;
}

void DrawList::Layout(int height) {
  // Bands of a power of two rows, about one for each thread: fewer calls straddle two bands.
  const int target = std::min(kMaxBands, Threads());
  shift_ = 3;
  while (((height + (1 << shift_) - 1) >> shift_) > target) ++shift_;
  bands_ = std::max(1, (height + (1 << shift_) - 1) >> shift_);
}

void DrawList::Publish() {
  bool any = false;
  for (int b = 0; b < bands_; ++b) {
    if (publishedCount_[b] == bandCount_[b]) continue;
    publishedCount_[b] = bandCount_[b];
    published_[b].store(bandCount_[b], std::memory_order_release);
    any = true;
  }
  if (!any) return;
  handed_.store(++handedCount_, std::memory_order_release);
  BandPool::Shared().Wake();
}

bool DrawList::PaintSome(int id, uint32_t& seen) {
  const uint32_t handed = handed_.load(std::memory_order_acquire);
  if (handed == seen) return false;
  bool painted = false;
  // A painter takes its own bands first, so their pixels stay in its cache, then the others.
  const int n = bands_.load(std::memory_order_relaxed), painters = std::max(1, Threads() - 1);
  for (int pass = 0; pass < 2; ++pass) {
    for (int b = 0; b < n; ++b) {
      if ((b % painters == id % painters) != (pass == 0)) continue;
      if (published_[b].load(std::memory_order_acquire) <= band_[b].painted.load(std::memory_order_relaxed))
        continue;
      if (TryPaint(b, [&] { return published_[b].load(std::memory_order_acquire); })) painted = true;
    }
    if (painted) return true;  // its own bands first again
  }
  // Nothing left here that another painter is not already on: wait for the next hand-over.
  seen = handed;
  return false;
}

void DrawList::PaintAll() {
  Publish();
  // Paint along with the painters, taking any band no one is on, until every call is painted.
  const int n = bands_.load(std::memory_order_relaxed);
  for (bool left = true; left;) {
    left = false;
    for (int b = 0; b < n; ++b) {
      if (band_[b].painted.load(std::memory_order_acquire) >= bandCount_[b]) continue;
      left = true;
      TryPaint(b, [&] { return bandCount_[b]; });
    }
    if (left) Pause();
  }
  // Copies waiting on this round need wait no more; then start again from nothing, each band
  // while no painter looks at it.
  round_.fetch_add(1, std::memory_order_acq_rel);
  for (int b = 0; b < n; ++b) {
    Band& k = band_[b];
    while (k.busy.exchange(true, std::memory_order_acquire)) Pause();
    k.painted.store(0, std::memory_order_relaxed);
    published_[b].store(0, std::memory_order_relaxed);
    k.busy.store(false, std::memory_order_release);
    bandCount_[b] = publishedCount_[b] = 0;
  }
  count_ = glyphCount_ = copyCount_ = clipCount_ = 0;
  keeping_ = false;
}

void DrawList::Precede(CopyCall& copy) {
  Publish();
  copy.after = this;
  copy.round = round_.load(std::memory_order_relaxed);
  for (int b = 0; b < bands_; ++b) copy.need[b] = bandCount_[b];
}

void DrawList::KeepFor(Canvas& owner, int64_t top, int64_t bottom, CopyCall& copy) {
  if (keeping_) owner.PaintRecorded();
  if (!still_) still_ = std::make_unique<Canvas>();
  if (still_->Width() != owner.Width() || still_->Height() != owner.Height())
    still_->SetSize(owner.Width(), owner.Height());
  top = std::max<int64_t>(top, 0);
  bottom = std::min<int64_t>(bottom, owner.Height());
  copy.src = still_.get();
  copy.after = this;
  copy.round = round_.load(std::memory_order_relaxed);
  if (top >= bottom) return;  // nothing is read: the copy waits for nothing
  DrawCall* d = owner.Recorded(DrawOp::Keep, top, bottom, false);
  d->a[0] = static_cast<int32_t>(top);
  d->a[1] = static_cast<int32_t>(bottom);
  keeping_ = true;
  for (int b = 0; b < bands_; ++b) {
    const bool kept = (int64_t{b} << shift_) < bottom && (int64_t{b + 1} << shift_) > top;
    copy.need[b] = kept ? bandCount_[b] : 0;
  }
}

void DrawList::Await(const CopyCall& copy, int64_t top, int64_t bottom) {
  const DrawList* s = copy.after;
  if (!s) return;
  const int n = s->bands_.load(std::memory_order_relaxed);
  const int64_t first = std::max<int64_t>(0, top) >> s->shift_;
  const int64_t last = std::min<int64_t>(n - 1, (std::max<int64_t>(bottom, 1) - 1) >> s->shift_);
  for (int64_t b = first; b <= last; ++b) {
    Band& k = s->band_[b];
    for (;;) {
      if (s->round_.load(std::memory_order_acquire) != copy.round) return;  // all painted
      if (k.painted.load(std::memory_order_acquire) >= copy.need[b]) break;
      const bool helped = s->TryPaint(static_cast<int>(b), [&] {
        return s->round_.load(std::memory_order_acquire) == copy.round ? copy.need[b] : 0u;
      });
      if (!helped) Pause();  // another thread is on it, or the round ended
    }
  }
}

Canvas& DrawList::Painter() {
  // Each thread's painter draws straight onto the painted canvas's pixels, cut to the band.
  // Its buffers get their room once, so painting never allocates.
  thread_local Canvas painter;
  thread_local bool roomy = false;
  if (!roomy) {
    roomy = true;
    painter.lineRuns_.reserve(2 * (1024 + kMaxPen + 16));
    painter.map_.reserve(2048);
    ReserveBoxRows(1024);
  }
  return painter;
}

void DrawList::PaintBand(int band, uint32_t from, uint32_t to) const {
  const Canvas& c = *owner_;
  Canvas& painter = Painter();
  const int y0 = band << shift_, y1 = std::min(c.h_, (band + 1) << shift_);
  const uint32_t* items = items_.get() + size_t(band) * kMaxCalls;
  for (uint32_t n = from; n < to; ++n) {
    const DrawCall& d = calls_[items[n]];
    // A copy waits for the source rows it reads here (and may paint them itself).
    if (d.op == DrawOp::Draw) {
      Await(copies_[d.a[2]], int64_t{y0} - d.a[1], int64_t{y1} - d.a[1]);
    } else if (d.op == DrawOp::SrcPaint) {
      const CopyCall& cc = copies_[d.a[4]];
      Await(cc, int64_t{y0} - d.a[1] + cc.from.y1, int64_t{y1} - d.a[1] + cc.from.y1);
    } else if (d.op == DrawOp::Stretch) {
      Await(copies_[d.a[4]], INT64_MIN / 2, INT64_MAX / 2);
    }
    // Set for every call: a wait above may have painted another canvas with this painter.
    painter.w_ = c.w_;
    painter.h_ = c.h_;
    painter.pix_ = c.pix_;
    const Rect& k = clips_[d.clip];
    const int top = std::max(k.y1, y0);
    painter.clip_ = {k.x1, top, k.x2, std::max(top, std::min(k.y2, y1))};
    painter.pen.color = d.pen;
    painter.pen.width = d.penWidth;
    painter.brush.color = d.brush;
    painter.brush.style = d.fill ? BrushStyle::Solid : BrushStyle::Clear;
    const int32_t* a = d.a;
    switch (d.op) {
      case DrawOp::Rectangle: painter.PaintBox(a[0], a[1], a[2], a[3], 0, 0); break;
      case DrawOp::Ellipse: painter.PaintBox(a[0], a[1], a[2], a[3], INT64_MAX, INT64_MAX); break;
      case DrawOp::RoundRect:
        painter.PaintBox(a[0], a[1], a[2], a[3], std::llabs(int64_t{a[4]}), std::llabs(int64_t{a[5]}));
        break;
      case DrawOp::Line: painter.PaintLine(a[0], a[1], a[2], a[3]); break;
      case DrawOp::FillRect: painter.PaintFillRect({a[0], a[1], a[2], a[3]}); break;
      case DrawOp::Text:
        painter.PaintGlyphs(glyphs_.get() + a[0], a[1], d.pen, d.fill, d.brush,
                            {a[2], a[3], a[2] + a[4], a[3] + a[5]});
        break;
      case DrawOp::Draw: {
        const CopyCall& cc = copies_[a[2]];
        painter.PaintDraw(a[0], a[1], *cc.src, cc.transparent, cc.transparentColor);
        break;
      }
      case DrawOp::Stretch: {
        const CopyCall& cc = copies_[a[4]];
        painter.PaintStretch({a[0], a[1], a[2], a[3]}, *cc.src, cc.from);
        break;
      }
      case DrawOp::SrcPaint: {
        const CopyCall& cc = copies_[a[4]];
        painter.PaintOr(a[0], a[1], a[2], a[3], *cc.src, cc.from.x1, cc.from.y1);
        break;
      }
      case DrawOp::Fill: FillPixels(painter.At(y0), painter.At(y1), static_cast<Color>(a[0])); break;
      case DrawOp::SetPixel:
        if (a[1] >= y0 && a[1] < y1) painter.At(a[1])[a[0]] = static_cast<Color>(a[2]);
        break;
      case DrawOp::Keep:
        for (int y = std::max(y0, a[0]), end = std::min(y1, a[1]); y < end; ++y)
          std::memcpy(still_->At(y), painter.At(y), sizeof(Color) * static_cast<size_t>(c.w_));
        // Copies in other bands wait for this call, not for the whole batch.
        band_[band].painted.store(n + 1, std::memory_order_release);
        break;
    }
  }
}

// The canvas's side of recording.

void Canvas::SetRecording(bool on) {
  if (on == Recording()) return;
  if (pending_ || pinned_) FinishDrawing();
  if (on) {
    list_ = DrawList::Take(*this);
    if (list_) list_->Layout(h_);
  } else {
    list_->Give();
    list_ = nullptr;
  }
}

DrawCall DrawList::discard_;

void Canvas::MarkPending() {
  pending_ = true;
  Registry().pending.push_back(this);
}

void Canvas::PaintRecorded() const {
  if (!pending_) return;
  pending_ = false;
  auto& pending = Registry().pending;
  pending.erase(std::find(pending.begin(), pending.end(), this));
  list_->PaintAll();
}

void Canvas::Pin() const {
  if (pinned_) return;
  pinned_ = true;
  Registry().pinned.push_back(this);
}

void FinishDrawing() {
  Waiting& w = Registry();
  while (!w.pending.empty()) w.pending.back()->PaintRecorded();
  for (const Canvas* c : w.pinned) c->pinned_ = false;
  w.pinned.clear();
}
