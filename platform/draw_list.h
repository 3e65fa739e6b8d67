// The recording of a canvas: its drawing calls with the pen, brush and clip each was made
// with, sorted into horizontal bands, and painted band by band on several threads. Every
// call paints only its own pixels, so the bands, painted apart and in call order, give the
// picture the calls would have painted one after another.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

struct Glyph;

enum class DrawOp : uint8_t {
  Rectangle, Ellipse, RoundRect, Line, FillRect, Text, Draw, Stretch, SrcPaint, Fill, SetPixel
};

// One recorded call. Its numbers, by op: a box's corners (and a rounded box's ellipse), a
// line's ends, a text's first glyph, glyph count, origin and background size, a copy's
// destination and its entry in the copies, a fill's colour, a pixel's place and colour.
struct DrawCall {
  DrawOp op;
  bool fill = false;  // the brush is solid
  uint8_t penWidth = 1;
  uint16_t clip = 0;  // set by the recording: its entry in the clips
  Color pen = 0, brush = 0;
  int32_t a[6] = {};
};

// A glyph of a recorded (or a painted) text, at its place on the surface.
struct PlacedGlyph {
  const Glyph* glyph;
  int32_t x, y;
};

// The source and the numbers of a recorded copy that do not fit its call.
struct CopyCall {
  const Canvas* src;
  Rect from;  // a stretched copy's source box; (sx, sy) of an OR transfer in x1, y1
  bool transparent;
  Color transparentColor;
};

class DrawList {
 public:
  static constexpr int kMaxBands = 32;
  // The calls are painted when the list holds this many (or this many glyphs or copies), so
  // the lists keep the room they are given at first and stay small.
  static constexpr size_t kMaxCalls = 1 << 14, kMaxGlyphs = 1 << 16;
  DrawList();

  // Keeps a call touching rows [top, bottom) of the canvas (both already cut to it).
  void Add(const Canvas& c, DrawCall call, int top, int bottom);
  bool Full() const {
    return calls_.size() >= kMaxCalls || glyphs.size() >= kMaxGlyphs ||
           copies.size() >= kMaxCalls || clips_.size() >= UINT16_MAX;
  }
  // Paints every kept call onto c and empties the list.
  void PaintAll(Canvas& c);
  // This thread's band painter.
  static Canvas& Painter();

  std::vector<PlacedGlyph> glyphs;
  std::vector<CopyCall> copies;

 private:
  void PaintBand(Canvas& c, int band) const;
  std::vector<DrawCall> calls_;
  std::vector<Rect> clips_;
  int height_ = -1, shift_ = 0, bands_ = 0;  // bands of 1 << shift_ rows for this height
  std::array<std::vector<uint32_t>, kMaxBands> band_;  // each band's calls, in order
};

// The number of threads painting bands (this one included).
int DrawThreads();
// Gives this thread's rows of a box drawn afresh room for so many rows.
void ReserveBoxRows(int rows);
