// Recording canvases: their calls kept in bands, the threads that paint the bands, and the
// rules that keep recorded pictures exact: a canvas is painted before it is read, and a canvas
// that a recorded copy reads stays as it was until that copy is painted.
#include "platform/draw_list.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/raster.h"

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Threads that take the bands of one painting at a time, with the thread that asks. Between
// paintings they wait busily for a while (a frame paints several times in quick succession),
// then sleep.
class BandPool {
 public:
  static BandPool& Shared() {
    static BandPool* pool = new BandPool;  // never destroyed: canvases may paint at exit
    return *pool;
  }
  int Threads() const { return workers_ + 1; }

  // Calls fn(ctx, i) for every i in [0, jobs), spread over the threads, and returns when all
  // are done.
  void Run(int jobs, void (*fn)(void*, int), void* ctx) {
    if (workers_ == 0 || jobs <= 1) {
      for (int i = 0; i < jobs; ++i) fn(ctx, i);
      return;
    }
    fn_ = fn;
    ctx_ = ctx;
    done_.store(0, std::memory_order_relaxed);
    gen_ = (gen_ + 1) & 0xFFFFFFFF;
    next_.store(uint64_t{gen_} << 32 | uint64_t(jobs) << 16);
    if (sleepers_.load() > 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      wake_.notify_all();
    }
    Work(gen_);
    while (done_.load(std::memory_order_acquire) < jobs) Pause();
  }

 private:
  BandPool() {
    cpu_set_t set;
    int cpus = static_cast<int>(std::thread::hardware_concurrency());
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    workers_ = std::clamp(cpus, 1, kMaxThreads) - 1;
    for (int i = 0; i < workers_; ++i) std::thread([this] { Loop(); }).detach();
  }
  static constexpr int kMaxThreads = 8;
  static uint32_t Gen(uint64_t v) { return static_cast<uint32_t>(v >> 32); }

  // Takes jobs of painting gen until none is left. The job count travels with the index, so a
  // late thread never reads the numbers of a painting that has moved on.
  void Work(uint32_t gen) {
    uint64_t v = next_.load(std::memory_order_acquire);
    for (;;) {
      const int jobs = static_cast<int>(v >> 16 & 0xFFFF), i = static_cast<int>(v & 0xFFFF);
      if (Gen(v) != gen || i >= jobs) return;
      if (!next_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel)) continue;
      fn_(ctx_, i);
      done_.fetch_add(1, std::memory_order_release);
      v = next_.load(std::memory_order_acquire);
    }
  }

  void Loop() {
    DrawList::Painter();
    uint32_t seen = 0;
    auto idleSince = std::chrono::steady_clock::now();
    for (int spins = 0;; ++spins) {
      const uint32_t gen = Gen(next_.load(std::memory_order_acquire));
      if (gen != seen) {
        seen = gen;
        Work(gen);
        spins = 0;
        idleSince = std::chrono::steady_clock::now();
        continue;
      }
      Pause();
      if (spins % 1024 != 1023 || std::chrono::steady_clock::now() - idleSince < kBusyWait) continue;
      std::unique_lock<std::mutex> lock(mutex_);
      ++sleepers_;
      wake_.wait(lock, [&] { return Gen(next_.load()) != seen; });
      --sleepers_;
    }
  }

  static constexpr auto kBusyWait = std::chrono::milliseconds(20);
  int workers_ = 0;
  uint32_t gen_ = 0;
  void (*fn_)(void*, int) = nullptr;
  void* ctx_ = nullptr;
  std::atomic<uint64_t> next_{0};  // generation << 32 | jobs << 16 | next job
  std::atomic<int> done_{0};
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
};

// The canvases with recorded calls waiting, and those pinned by recorded copies.
struct Waiting {
  std::vector<const Canvas*> pending, pinned;
};
Waiting& Registry() {
  static Waiting* w = new Waiting;  // never destroyed, like the pool
  return *w;
}

}  // namespace

int DrawThreads() { return BandPool::Shared().Threads(); }

DrawList::DrawList() {
  calls_.reserve(kMaxCalls);
  clips_.reserve(256);
  glyphs.reserve(kMaxGlyphs);
  copies.reserve(256);
  for (auto& b : band_) b.reserve(kMaxCalls / 4);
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

void DrawList::Add(const Canvas& c, DrawCall call, int top, int bottom) {
  if (height_ != c.Height()) {
    // Bands of a power of two rows, about two for each thread.
    const int target = std::min(kMaxBands, 2 * DrawThreads());
    height_ = c.Height();
    shift_ = 3;
    while (((height_ + (1 << shift_) - 1) >> shift_) > target) ++shift_;
    bands_ = std::max(1, (height_ + (1 << shift_) - 1) >> shift_);
  }
  const Rect& clip = c.Clip();
  if (clips_.empty() || clips_.back().x1 != clip.x1 || clips_.back().x2 != clip.x2 ||
      clips_.back().y1 != clip.y1 || clips_.back().y2 != clip.y2)
    clips_.push_back(clip);
  call.clip = static_cast<uint16_t>(clips_.size() - 1);
  const auto index = static_cast<uint32_t>(calls_.size());
  calls_.push_back(call);
  for (int b = top >> shift_, last = (bottom - 1) >> shift_; b <= last; ++b)
    band_[static_cast<size_t>(b)].push_back(index);
}

void DrawList::PaintAll(Canvas& c) {
  struct Job {
    const DrawList* list;
    Canvas* canvas;
  } job{this, &c};
  if (!calls_.empty())
    BandPool::Shared().Run(bands_, [](void* p, int band) {
      const Job& j = *static_cast<const Job*>(p);
      j.list->PaintBand(*j.canvas, band);
    }, &job);
  calls_.clear();
  clips_.clear();
  glyphs.clear();
  copies.clear();
  for (auto& b : band_) b.clear();
}

void DrawList::PaintBand(Canvas& c, int band) const {
  const std::vector<uint32_t>& calls = band_[static_cast<size_t>(band)];
  if (calls.empty()) return;
  Canvas& painter = Painter();
  painter.w_ = c.w_;
  painter.h_ = c.h_;
  painter.pix_ = c.pix_;
  const int y0 = band << shift_, y1 = std::min(c.h_, (band + 1) << shift_);
  for (const uint32_t i : calls) {
    const DrawCall& d = calls_[i];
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
        painter.PaintGlyphs(glyphs.data() + a[0], a[1], d.pen, d.fill, d.brush,
                            {a[2], a[3], a[2] + a[4], a[3] + a[5]});
        break;
      case DrawOp::Draw: {
        const CopyCall& cc = copies[static_cast<size_t>(a[2])];
        painter.PaintDraw(a[0], a[1], *cc.src, cc.transparent, cc.transparentColor);
        break;
      }
      case DrawOp::Stretch: {
        const CopyCall& cc = copies[static_cast<size_t>(a[4])];
        painter.PaintStretch({a[0], a[1], a[2], a[3]}, *cc.src, cc.from);
        break;
      }
      case DrawOp::SrcPaint: {
        const CopyCall& cc = copies[static_cast<size_t>(a[4])];
        painter.PaintOr(a[0], a[1], a[2], a[3], *cc.src, cc.from.x1, cc.from.y1);
        break;
      }
      case DrawOp::Fill: FillPixels(c.At(y0), c.At(y1), static_cast<Color>(a[0])); break;
      case DrawOp::SetPixel:
        if (a[1] >= y0 && a[1] < y1) *(c.At(a[1]) + a[0]) = static_cast<Color>(a[2]);
        break;
    }
  }
}

// The canvas's side of recording.

void Canvas::SetRecording(bool on) {
  if (on == Recording()) return;
  if (pending_) FinishDrawing();
  if (on) {
    list_ = new DrawList;
  } else {
    delete list_;
    list_ = nullptr;
  }
}

DrawList* Canvas::Recorder() {
  if (pinned_) FinishDrawing();
  if (list_ && list_->Full()) PaintRecorded();
  return list_;
}

bool Canvas::Record(const DrawCall& call, int64_t top, int64_t bottom, bool clipped) {
  DrawList* list = Recorder();
  if (!list) return false;
  top = std::max<int64_t>(top, clipped ? clip_.y1 : 0);
  bottom = std::min<int64_t>(bottom, clipped ? clip_.y2 : h_);
  if (top >= bottom || (clipped && clip_.x1 >= clip_.x2)) return true;  // nothing to paint
  list->Add(*this, call, static_cast<int>(top), static_cast<int>(bottom));
  if (!pending_) {
    pending_ = true;
    Registry().pending.push_back(this);
  }
  return true;
}

void Canvas::PaintRecorded() const {
  pending_ = false;
  auto& pending = Registry().pending;
  pending.erase(std::find(pending.begin(), pending.end(), this));
  // Painting changes the pixels, not what the canvas shows: it is done on const canvases too.
  Canvas& self = const_cast<Canvas&>(*this);
  self.list_->PaintAll(self);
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
