// The recording of a canvas: its drawing calls with the pen, brush and clip each was made
// with, sorted into horizontal bands. Painter threads paint the bands while the calls are
// still being recorded, one thread per band at a time and each band's calls in order. Every
// call paints only its own pixels, so the bands, painted apart, give the picture the calls
// would have painted one after another.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "platform/raster.h"

struct Glyph;

constexpr int kMaxDrawBands = 32;  // the most bands a recorded surface is cut into

enum class DrawOp : uint8_t {
  Rectangle, Ellipse, RoundRect, Line, FillRect, Text, Draw, Stretch, SrcPaint, Fill, SetPixel,
  Keep  // rows [a0, a1) of the surface kept as they are, for a copy onto itself
};

// One recorded call. Its numbers, by op: a box's corners (and a rounded box's ellipse), a
// line's ends, a text's first glyph, glyph count, origin and background size, a copy's
// destination and its entry in the copies, a fill's colour, a pixel's place and colour, the
// rows kept for a copy onto itself.
struct DrawCall {
  DrawOp op;
  bool fill;  // the brush is solid
  uint8_t penWidth;
  uint16_t clip;  // its entry in the clips
  Color pen, brush;
  int32_t a[6];
};

// A glyph of a recorded (or a painted) text, at its place on the surface.
struct PlacedGlyph {
  const Glyph* glyph;
  int32_t x, y;
};

class DrawList;

// The source and the numbers of a recorded copy that do not fit its call. A source that
// records too may still be painting: the copy waits for (or helps with) the calls of the
// source's recording up to those it was made after, unless that recording has been painted
// to the end since.
struct CopyCall {
  const Canvas* src;
  Rect from;  // a stretched copy's source box; (sx, sy) of an OR transfer in x1, y1
  bool transparent;
  Color transparentColor;
  const DrawList* after = nullptr;    // the source's recording, when it has calls waiting
  uint32_t round = 0;                 // its count of paintings to the end at the time
  uint32_t need[kMaxDrawBands] = {};  // its calls of each band made before the copy
};

class DrawList {
 public:
  static constexpr int kMaxBands = kMaxDrawBands;
  // A list holds at most so many calls, glyphs, copies and clips; when one is full, the list
  // is painted to the end and starts again. Its room is given once.
  static constexpr uint32_t kMaxCalls = 1 << 14, kMaxGlyphs = 1 << 16, kMaxCopies = 1 << 10,
                            kMaxClips = 1 << 10;

  // A list for owner from the process's few, or nullptr when all are taken.
  static DrawList* Take(Canvas& owner);
  // Gives the list back: it must be painted to the end.
  void Give();

  // Bands for a surface of this height; the list must be empty.
  void Layout(int height);
  // Room for a call (or two), with so many glyphs and one copy more.
  bool Fits(uint32_t glyphs, uint32_t calls = 1) const {
    return count_ + calls <= kMaxCalls && glyphCount_ + glyphs <= kMaxGlyphs &&
           copyCount_ < kMaxCopies && clipCount_ + calls <= kMaxClips;
  }
  // The slot of a new call touching rows [top, bottom) of the surface (already cut to it),
  // made with the clip of this serial; the caller fills it in before the next call. The calls
  // before it go to the painters now and then.
  DrawCall* Add(const Rect& clip, uint32_t clipSerial, int top, int bottom) {
    if (count_ >= kMaxCalls || clipCount_ >= kMaxClips) owner_->PaintRecorded();
    if (count_ % kBatch == kBatch - 1) Publish();
    if (clipCount_ == 0 || clipSerial != clipSerial_) {
      clips_[clipCount_++] = clip;
      clipSerial_ = clipSerial;
    }
    const uint32_t index = count_++;
    int b = top >> shift_;
    const int last = (bottom - 1) >> shift_;
    do {
      items_[size_t(b) * kMaxCalls + bandCount_[b]++] = index;
    } while (++b <= last);
    DrawCall* d = &calls_[index];
    // The slots ahead were last read by painter threads: ask for them early.
    __builtin_prefetch(&calls_[std::min(index + 6, kMaxCalls - 1)], 1);
    d->clip = static_cast<uint16_t>(clipCount_ - 1);
    return d;
  }
  // Where a call that paints nothing goes.
  static DrawCall* Discard() { return &discard_; }
  PlacedGlyph* Glyphs() { return glyphs_.get() + glyphCount_; }  // where new glyphs go
  int32_t KeepGlyphs(uint32_t n) {  // keeps n new glyphs; the first one's index
    glyphCount_ += n;
    return static_cast<int32_t>(glyphCount_ - n);
  }
  int32_t KeepCopy(const CopyCall& copy) {
    copies_[copyCount_] = copy;
    return static_cast<int32_t>(copyCount_++);
  }
  // Paints what is left with the painters, waits for them, and empties the list.
  void PaintAll();
  // Makes copy wait for the calls recorded here so far.
  void Precede(CopyCall& copy);
  // For a copy of owner onto itself: records that the bands keep the rows [top, bottom) as
  // they are, and makes copy read them from there once kept. One such copy at a time.
  void KeepFor(Canvas& owner, int64_t top, int64_t bottom, CopyCall& copy);
  // Waits until the rows [top, bottom) of the source of copy are painted as far as the copy
  // needs, helping with them.
  static void Await(const CopyCall& copy, int64_t top, int64_t bottom);

  // The threads painting bands (this one included).
  static int Threads();
  // This thread's band painter.
  static Canvas& Painter();

 private:
  friend class BandPool;
  static constexpr uint32_t kBatch = 64;  // calls handed to the painters together
  static DrawCall discard_;
  DrawList();
  void Publish();  // hands the finished calls to the painters
  // Paints the calls of a band between two of its counts, on the owner's pixels.
  void PaintBand(int band, uint32_t from, uint32_t to) const;
  // Paints band b from where it stands up to the count upTo() gives under the band's lock
  // (read there, as a painting to the end resets the bands under their locks); true when it
  // painted anything, false too when another thread is on the band.
  template <typename UpTo>
  bool TryPaint(int b, UpTo upTo) const {
    Band& k = band_[b];
    if (k.busy.exchange(true, std::memory_order_acquire)) return false;
    const uint32_t from = k.painted.load(std::memory_order_relaxed), to = upTo();
    if (from < to) {
      PaintBand(b, from, to);
      k.painted.store(to, std::memory_order_release);
    }
    k.busy.store(false, std::memory_order_release);
    return from < to;
  }
  // Painter id's turn: true when it painted anything. seen is the count of hand-overs after
  // which it last found nothing to paint here.
  bool PaintSome(int id, uint32_t& seen);

  // Written by the recording thread, read by the painters, on lines of their own: how many
  // calls of each band are handed over, and the count of hand-overs idle painters watch.
  std::atomic<bool> active_{false};
  Canvas* owner_ = nullptr;
  int shift_ = 3;  // bands of 1 << shift_ rows
  std::atomic<int> bands_{0};
  alignas(64) std::atomic<uint32_t> handed_{0};
  alignas(64) std::atomic<uint32_t> published_[kMaxBands] = {};
  // Written by the painters, each band on its own line.
  struct alignas(64) Band {
    std::atomic<uint32_t> painted{0};  // calls of the band painted (stored with release)
    std::atomic<bool> busy{false};     // a thread is painting the band
  };
  mutable Band band_[kMaxBands];
  std::atomic<uint32_t> round_{0};  // paintings to the end
  // The recording thread's own numbers.
  alignas(64) uint32_t count_ = 0, glyphCount_ = 0, copyCount_ = 0, clipCount_ = 0;
  uint32_t handedCount_ = 0, clipSerial_ = 0;
  uint32_t bandCount_[kMaxBands] = {}, publishedCount_[kMaxBands] = {};
  std::unique_ptr<DrawCall[]> calls_;
  std::unique_ptr<uint32_t[]> items_;  // band b's calls from b * kMaxCalls on
  std::unique_ptr<PlacedGlyph[]> glyphs_;
  std::unique_ptr<CopyCall[]> copies_;
  std::unique_ptr<Rect[]> clips_;
  std::unique_ptr<Canvas> still_;  // rows kept for a copy onto itself
  bool keeping_ = false;           // a copy onto itself waits to be painted
};

// Gives this thread's rows of a box drawn afresh room for so many rows.
void ReserveBoxRows(int rows);

inline DrawCall* Canvas::Recorded(DrawOp op, int64_t top, int64_t bottom, bool clipped) {
  if (pinned_) FinishDrawing();
  if (!list_) return nullptr;
  const int64_t lo = clipped ? clip_.y1 : 0, hi = clipped ? clip_.y2 : h_;
  top = top < lo ? lo : top;
  bottom = bottom > hi ? hi : bottom;
  if (top >= bottom || (clipped && clip_.x1 >= clip_.x2)) return DrawList::Discard();
  DrawCall* d = list_->Add(clip_, clipSerial_, static_cast<int>(top), static_cast<int>(bottom));
  if (!pending_) MarkPending();
  d->op = op;
  d->fill = brush.style == BrushStyle::Solid;
  d->penWidth = static_cast<uint8_t>(PenWidth(pen.width));
  d->pen = pen.color;
  d->brush = brush.color;
  return d;
}
