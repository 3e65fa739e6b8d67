// A software drawing surface with the pen, brush and font state of a window-toolkit canvas.
// Pixels are 32-bit Windows colour values 0x00BBGGRR. Every surface of the game (the play
// field, its two layers, pictures and sprites) is a Canvas, so every rule can be checked on pixels.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Color = uint32_t;  // 0x00BBGGRR

enum class BrushStyle { Solid, Clear };

enum FontStyle : uint8_t { fsNone = 0, fsBold = 1, fsItalic = 2 };

struct FontState {
  std::string face = "ＭＳ Ｐゴシック";  // a face name of the window design; mapped by fonts.h
  int size = 9;           // points at 96 dpi (12 pt = 16 px); ignored when height > 0
  int height = 0;         // pixel height when above 0
  uint8_t style = fsNone;  // FontStyle bits
  Color color = 0x000000;
  int PixelHeight() const;  // height, or size converted; size <= 0 takes the default
  bool operator==(const FontState&) const = default;
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // includes (x1, y1), excludes (x2, y2)
  bool operator==(const Rect&) const = default;
};

// A glyph of a text, at its place on the surface.
struct Glyph;
struct PlacedGlyph {
  const Glyph* glyph;
  int32_t x, y;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) { SetSize(w, h); }
  // Copies take the pixels and the drawing state, not the scratch room.
  Canvas(const Canvas& o);
  Canvas(Canvas&& o) noexcept;
  Canvas& operator=(const Canvas& o);
  Canvas& operator=(Canvas&& o) noexcept;

  void SetSize(int w, int h);  // new pixels black
  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Empty() const { return w_ == 0 || h_ == 0; }
  Color* Row(int y) { return At(y); }
  // Moves on whenever the pixels may have changed (a write, a new size, an assignment), so a
  // viewer can tell an unchanged picture without comparing it.
  uint64_t Stamp() const { return stamp_; }
  const Color* Row(int y) const { return px_.data() + static_cast<size_t>(y) * w_; }
  Color Pixel(int x, int y) const;  // 0 outside
  void SetPixel(int x, int y, Color c);
  // Every pixel c. A surface filled whole keeps which rows were written since, so filling it
  // again with the same colour redoes only those rows (the field's layers are cleared so on
  // every frame, and hold ink on only some of their rows).
  void Fill(Color c);
  // Drawing (not Pixel/SetPixel/Fill) stays inside this rectangle and the surface.
  void SetClip(const Rect& r);
  void ResetClip() { SetClip({0, 0, w_, h_}); }
  const Rect& Clip() const { return clip_; }

  // Drawing state, kept between calls as on the original canvas.
  struct Pen {
    Color color = 0x000000;
    int width = 1;  // 0 draws as 1
  } pen;
  struct Brush {
    Color color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
  } brush;
  FontState font;
  int penX = 0, penY = 0;

  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  // Empties the kept rows of boxes and ellipses, as they are at start (tests compare kept
  // shapes with shapes worked out afresh).
  static void ForgetKeptBoxes();
  // Rounded rectangle with corner ellipses of ew × eh (pen outline, brush fill).
  void RoundRect(int x1, int y1, int x2, int y2, int ew, int eh);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // excludes (x, y); pen position moves there
  void FillRect(const Rect& r);  // brush colour, no outline (the toolkit's FillRect)
  void TextOut(int x, int y, std::string_view utf8);  // pen position moves to its right end
  // TextOut(cx - TextWidth / 2, cy - TextHeight / 2) with one look-up of the font.
  void TextOutCentred(int cx, int cy, std::string_view utf8);
  int TextWidth(std::string_view utf8) const;
  int TextHeight(std::string_view utf8) const;

  // Transparent draw of a bitmap-like canvas: pixels equal to `transparent` are skipped.
  void Draw(int x, int y, const Canvas& src, bool transparent, Color transparentColor);
  void Draw(int x, int y, const Canvas& src) { Draw(x, y, src, false, 0); }
  // Stretched copy (nearest neighbour); source pixels outside the source read black.
  void StretchCopy(const Rect& dst, const Canvas& src, const Rect& srcRect);
  // Block transfer with SRCPAINT: destination |= source. The rows of a source filled black and
  // not written since change nothing and are passed over.
  void SrcPaint(int dx, int dy, int w, int h, const Canvas& src, int sx, int sy);

 private:
  friend struct CanvasRows;
  Color* At(int y) {
    ++stamp_;
    written_[static_cast<size_t>(y) >> kBandShift] = 1;
    return px_.data() + static_cast<size_t>(y) * w_;
  }
  // Row y0, for a write to the rows [y0, y1) of the surface (most span one or two bands).
  Color* AtRows(int y0, int y1) {
    ++stamp_;
    if (y0 < y1) {
      const size_t first = static_cast<size_t>(y0) >> kBandShift;
      const size_t last = static_cast<size_t>(y1 - 1) >> kBandShift;
      written_[first] = written_[last] = 1;
      for (size_t b = first + 1; b < last; ++b) written_[b] = 1;
    }
    return px_.data() + static_cast<size_t>(y0) * w_;
  }
  // True when row y holds only the colour of the last whole fill.
  bool Plain(int y) const { return !written_[static_cast<size_t>(y) >> kBandShift]; }
  void PaintLine(int x0, int y0, int x1, int y1);
  void Span(int y, int x0, int x1, Color c);  // [x0, x1) on row y, clipped
  // Places the glyphs of a text from (x, y) in the current font into out (room for one per
  // byte), with their count and the text's width; the font's cell height, or -1 without a font.
  int PlaceGlyphs(int x, int y, std::string_view utf8, PlacedGlyph* out, int& count,
                  int& width) const;
  // Room for the glyphs of a text of n bytes (grown once, then reused).
  static PlacedGlyph* PlacedRoom(size_t n);
  // Paints placed glyphs with ink, over their background box of bg when solid.
  void PaintGlyphs(const PlacedGlyph* glyphs, int count, Color ink, bool solid, Color bg,
                   const Rect& box);
  // The pixels of `block` (inside src) from its top-left, rows `stride` apart: src's own, or a
  // copy when src is this surface, so a copy onto itself reads the picture from before.
  const Color* SourceOf(const Canvas& src, const Rect& block, size_t& stride);

  int w_ = 0, h_ = 0;
  uint64_t stamp_ = 0;
  std::vector<Color> px_;
  // Since the last whole fill (of fillColor_; a new size is black): 1 for each band of rows
  // written, 1 << kBandShift rows a band.
  static constexpr int kBandShift = 3;
  std::vector<uint8_t> written_;
  Color fillColor_ = 0;
  Rect clip_;
  std::vector<Color> scratch_;  // kept between calls so copies do not allocate
  std::vector<int> map_;
  std::vector<int16_t> lineRuns_;  // a wide line's runs per row, kept between calls

  // The glyph cache's answers for the font state last used, with their keys. Callers change
  // `font` freely, so the key is compared on every text call; faces longer than `face` are
  // looked up each time.
  struct FontMemo {
    char face[32] = {};
    uint8_t faceLen = 0;
    bool faceKnown = false;
    bool fontKnown = false;
    uint8_t style = 0;
    int faceIndex = -1;
    int size = 0, height = 0;
    int font = -1;
  };
  int FontIndex() const;  // the glyph cache's font for `font`
  mutable FontMemo fontMemo_;
};

enum class TransparentMode { Fixed, Automatic };

// A bitmap: a canvas with the toolkit's transparency marking. Empty when not loaded.
struct Bitmap {
  Canvas canvas;
  bool transparent = false;
  TransparentMode mode = TransparentMode::Automatic;
  Color transparentColor = 0x000000;  // used in Fixed mode
  Color TransparentColor() const;     // Automatic: the bottom-left pixel
  bool Loaded() const { return !canvas.Empty(); }
  // Draws onto dst with its transparency (nothing when empty).
  void DrawOn(Canvas& dst, int x, int y) const;
};
