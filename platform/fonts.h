// Fonts for the canvases: face names of the window design mapped through fontconfig onto
// installed Japanese faces, opened with SDL2_ttf, and every glyph rendered once as an unsmoothed
// 1-bit mask and kept in a process-wide cache (it holds no game state).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

typedef struct _TTF_Font TTF_Font;

// One cached glyph: a mask of w × h bytes (0 or 1) placed at (ox, oy) inside its text cell,
// and the same ink as horizontal runs, which is how it is drawn.
struct Glyph {
  int16_t ox = 0, oy = 0;
  uint16_t w = 0, h = 0;
  int32_t advance = 0;
  uint32_t offset = 0;  // into GlyphCache::Mask storage
  uint32_t firstRun = 0, runs = 0;  // into GlyphCache::Runs storage
  uint32_t firstDot = 0, dots = 0;  // into GlyphCache::Dots storage: one per inked pixel
  mutable int32_t dotStride = 0;    // the surface width the dots are laid out for, 0 = none
};

// Inked columns [x0, x1) of mask row y.
struct GlyphRun {
  uint16_t y, x0, x1;
};

// Decodes one UTF-8 code point at s[i] and moves i past it; a bad byte reads as U+FFFD.
// Inline: every character of every text passes here.
inline char32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<uint8_t>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t c;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
  }
  return c > 0x10FFFF ? 0xFFFD : c;
}

// A font file and the face's index inside it (a collection holds several).
struct FontFile {
  std::string path;
  int index = 0;
};

// Shows a message to the player when nothing at all can draw text.
using FontNotice = void (*)(const char* message);

// Used from the one thread that runs the game and its drawing.
class GlyphCache {
 public:
  // The one cache of the process.
  static GlyphCache& Shared();
  // Replaces the native message box that says no font was found (tests record it instead).
  static void SetNoFontNotice(FontNotice notice);

  // The entry of a face name (looked up through fontconfig on first use); -1 without fonts.
  int FaceFor(std::string_view name);
  // The font for a face entry, pixel height and style; -1 when no face can be found.
  int FontFor(int face, int pixelHeight, uint8_t style);
  int FontFor(std::string_view face, int pixelHeight, uint8_t style) {
    return FontFor(FaceFor(face), pixelHeight, style);
  }
  int FontFor(const FontState& f) { return FontFor(f.face, f.PixelHeight(), f.style); }
  // The glyph of a character in a font (rendered on first use); nullptr for font -1.
  // A character drawn lately in the font is found in a small direct table before the hash.
  const Glyph* Get(int font, char32_t ch) {
    if (static_cast<size_t>(font) < fonts_.size()) {
      const Recent& r = recent_[static_cast<size_t>(font) * kRecent + (ch & (kRecent - 1))];
      if (r.ch == ch) return r.glyph;
    }
    return Lookup(font, ch);
  }
  const uint8_t* Mask(const Glyph& g) const { return masks_.data() + g.offset; }
  const GlyphRun* Runs(const Glyph& g) const { return runs_.data() + g.firstRun; }
  // The inked pixels as offsets from the glyph's top-left on a surface `stride` pixels wide
  // (stride * h must fit in int32). Laid out again only when the surface width changes.
  const int32_t* Dots(const Glyph& g, int stride);
  // The dots when already laid out for stride, else nullptr.
  const int32_t* LaidOutDots(const Glyph& g, int stride) const {
    return g.dotStride == stride ? dots_.data() + g.firstDot : nullptr;
  }
  // Height of the text cell (ascent + descent), 0 for font -1.
  int CellHeight(int font) const;

  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

 private:
  GlyphCache();
  ~GlyphCache();
  struct Font;
  struct Face;
  struct Sized;
  struct Slot {
    uint64_t key = 0;  // 0 = empty
    uint32_t glyph = 0;
  };
  static constexpr size_t kRecent = 128;  // direct table entries per font, a power of two: "0" and "p" apart
  struct Recent {
    char32_t ch = 0xFFFFFFFF;  // no character: the decoder never gives this
    const Glyph* glyph = nullptr;
  };
  int Open(int face, int px, uint8_t style);  // index into fonts_, -1 when it will not open
  int OpenSized(const FontFile& file, int px, int ttfStyle);  // index into sized_, or -1
  TTF_Font* AtSize(int sized, int px);
  TTF_Font* Fallback(Font& font, char32_t ch);
  void Warn(const Face& face);  // once: no Japanese font, or no font at all
  const Glyph* Lookup(int font, char32_t ch);
  const Glyph* Render(int font, char32_t ch, uint64_t key);
  void AddRuns(Glyph& g);  // the mask's rows as runs
  void Grow();

  bool ttfReady_ = false;
  bool warned_ = false;
  std::vector<Face*> faces_;
  std::vector<Font*> fonts_;
  std::vector<Sized> sized_;
  std::unordered_map<char32_t, int> fallbackFile_;  // character -> fallbackFiles_ index, -1 none
  std::vector<FontFile> fallbackFiles_;
  std::deque<Glyph> glyphs_;  // stable addresses: a returned glyph stays valid
  std::vector<uint8_t> masks_;
  std::vector<GlyphRun> runs_;
  std::vector<int32_t> dots_;
  std::vector<Slot> slots_;  // open addressing, capacity a power of two
  std::vector<Recent> recent_;  // kRecent per font, by the character's low bits
  int lastFace_ = -1;  // memo of the last face name asked for
};
