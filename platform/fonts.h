// Fonts for the canvases: face names of the window design mapped through fontconfig onto
// installed Japanese faces, opened with SDL2_ttf, and every glyph rendered once as an unsmoothed
// 1-bit mask and kept in a process-wide cache (it holds no game state).
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

// One cached glyph: a mask of w × h bytes (0 or 1) placed at (ox, oy) inside its text cell,
// and the same ink as horizontal runs, which is how it is drawn.
struct Glyph {
  int16_t ox = 0, oy = 0;
  uint16_t w = 0, h = 0;
  int32_t advance = 0;
  uint32_t offset = 0;  // into GlyphCache::Mask storage
  uint32_t firstRun = 0, runs = 0;  // into GlyphCache::Runs storage
};

// Inked columns [x0, x1) of mask row y.
struct GlyphRun {
  uint16_t y, x0, x1;
};

// Decodes one UTF-8 code point at s[i] and moves i past it; a bad byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i);

// Used from the one user-interface thread only.
class GlyphCache {
 public:
  // The one cache of the process.
  static GlyphCache& Shared();

  // The font for a face name, pixel height and style; -1 when no face can be found.
  int FontFor(std::string_view face, int pixelHeight, uint8_t style);
  int FontFor(const FontState& f) { return FontFor(f.face, f.PixelHeight(), f.style); }
  // The glyph of a character in a font (rendered on first use); nullptr for font -1.
  const Glyph* Get(int font, char32_t ch);
  const uint8_t* Mask(const Glyph& g) const { return masks_.data() + g.offset; }
  const GlyphRun* Runs(const Glyph& g) const { return runs_.data() + g.firstRun; }
  // Height of the text cell (ascent + descent), 0 for font -1.
  int CellHeight(int font) const;

  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

 private:
  GlyphCache();
  ~GlyphCache();
  struct Font;
  struct Face;
  struct Slot {
    uint64_t key = 0;  // 0 = empty
    uint32_t glyph = 0;
  };
  int FaceFor(std::string_view name);  // index into faces_, -1 when none at all
  const Glyph* Render(int font, char32_t ch, uint64_t key);
  void AddRuns(Glyph& g);  // the mask's rows as runs
  void Grow();

  bool ttfReady_ = false;
  bool warned_ = false;
  std::vector<Face*> faces_;
  std::vector<Font*> fonts_;
  std::deque<Glyph> glyphs_;  // stable addresses: a returned glyph stays valid
  std::vector<uint8_t> masks_;
  std::vector<GlyphRun> runs_;
  std::vector<Slot> slots_;  // open addressing, capacity a power of two
  int lastFont_ = -1;  // memo of the last FontFor answer
};
