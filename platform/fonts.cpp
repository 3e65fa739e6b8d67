// Face lookup through fontconfig, glyph rendering through SDL2_ttf (solid, 1-bit) and the glyph
// cache: an open-addressing table from (font, character) to a mask in one flat buffer, so that
// drawing a cached string touches no allocator.
#include "platform/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The window design's face names and the installed faces that stand in for them.
struct FaceAlias {
  std::string_view name;
  const char* family;
};
constexpr FaceAlias kAliases[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
};

constexpr int kMaxPixelHeight = 400;  // larger requests are drawn at this height

bool HasJapanese(FcPattern* m) {
  FcLangSet* ls = nullptr;
  return FcPatternGetLangSet(m, FC_LANG, 0, &ls) == FcResultMatch &&
         FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

bool HasFamily(FcPattern* m, const char* family) {
  FcChar8* s = nullptr;
  for (int n = 0; FcPatternGetString(m, FC_FAMILY, n, &s) == FcResultMatch; ++n)
    if (FcStrCmpIgnoreCase(s, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  return false;
}

// The file of a face with Japanese coverage: of `family` exactly when given, else any.
std::string MatchFile(const char* family) {
  FcPattern* p = FcPatternCreate();
  if (family) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcLangSet* ls = FcLangSetCreate();
  FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(p, FC_LANG, ls);
  FcLangSetDestroy(ls);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcPatternDestroy(p);
  std::string file;
  FcChar8* f = nullptr;
  if (m && HasJapanese(m) && (!family || HasFamily(m, family)) &&
      FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch)
    file = reinterpret_cast<const char*>(f);
  if (m) FcPatternDestroy(m);
  return file;
}

std::string ResolveFace(std::string_view name) {
  for (const FaceAlias& a : kAliases)
    if (a.name == name) {
      std::string file = MatchFile(a.family);
      if (!file.empty()) return file;
    }
  if (!name.empty()) {
    std::string file = MatchFile(std::string(name).c_str());
    if (!file.empty()) return file;
  }
  return MatchFile(nullptr);
}

// The font sits in the key's high half: fold the high bits of the product down so that one
// character in many fonts spreads over the table.
uint64_t Hash(uint64_t key) {
  const uint64_t h = key * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 32);
}

}  // namespace

// Fonts of a face by style and pixel height: an index into fonts_, -1 when it will not open.
constexpr int kUnopened = -2;
constexpr size_t kFontsPerFace = 4 * (kMaxPixelHeight + 1);

struct GlyphCache::Face {
  std::string name;
  std::string file;  // empty when nothing was found
  std::vector<int> fonts = std::vector<int>(kFontsPerFace, kUnopened);  // [style][px]
};

struct GlyphCache::Font {
  TTF_Font* ttf;
  int cell;
};

GlyphCache& GlyphCache::Shared() {
  // Never destroyed: glyphs may be drawn until the very end of the process.
  static GlyphCache* cache = new GlyphCache;
  return *cache;
}

GlyphCache::GlyphCache() {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  slots_.resize(4096);
  masks_.reserve(1 << 18);
  runs_.reserve(1 << 14);
  dots_.reserve(1 << 16);
}

GlyphCache::~GlyphCache() {
  for (Font* f : fonts_) {
    if (f->ttf) TTF_CloseFont(f->ttf);
    delete f;
  }
  for (Face* f : faces_) delete f;
}

int GlyphCache::FaceFor(std::string_view name) {
  if (!ttfReady_) return -1;
  if (lastFace_ >= 0 && faces_[static_cast<size_t>(lastFace_)]->name == name) return lastFace_;
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->name == name) return lastFace_ = static_cast<int>(i);
  faces_.push_back(new Face{std::string(name), ResolveFace(name)});
  if (faces_.back()->file.empty() && !warned_) {
    std::fprintf(stderr, "vorman2: no font with Japanese characters found; texts are not drawn\n");
    warned_ = true;
  }
  return lastFace_ = static_cast<int>(faces_.size() - 1);
}

int GlyphCache::FontFor(int fi, int pixelHeight, uint8_t style) {
  if (fi < 0 || fi >= static_cast<int>(faces_.size())) return -1;
  const int px = pixelHeight < 1 ? 1 : (pixelHeight > kMaxPixelHeight ? kMaxPixelHeight : pixelHeight);
  style &= fsBold | fsItalic;
  Face& f = *faces_[static_cast<size_t>(fi)];
  if (f.file.empty()) return -1;
  int& font = f.fonts[static_cast<size_t>(style) * (kMaxPixelHeight + 1) + static_cast<size_t>(px)];
  if (font == kUnopened) font = Open(fi, px, style);
  return font;
}

int GlyphCache::Open(int face, int px, uint8_t style) {
  TTF_Font* ttf = TTF_OpenFont(faces_[static_cast<size_t>(face)]->file.c_str(), px);
  if (!ttf) return -1;
  TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
  TTF_SetFontStyle(ttf, ((style & fsBold) ? TTF_STYLE_BOLD : 0) | ((style & fsItalic) ? TTF_STYLE_ITALIC : 0));
  fonts_.push_back(new Font{ttf, TTF_FontHeight(ttf)});
  recent_.resize(fonts_.size() * kRecent);
  return static_cast<int>(fonts_.size() - 1);
}

int GlyphCache::CellHeight(int font) const {
  return font < 0 || font >= static_cast<int>(fonts_.size()) ? 0 : fonts_[font]->cell;
}

const Glyph* GlyphCache::Lookup(int font, char32_t ch) {
  if (font < 0 || font >= static_cast<int>(fonts_.size())) return nullptr;
  const uint64_t key = (static_cast<uint64_t>(font + 1) << 32) | ch;
  const size_t mask = slots_.size() - 1;
  const Glyph* g = nullptr;
  for (size_t i = Hash(key) & mask; !g; i = (i + 1) & mask) {
    if (slots_[i].key == key) g = &glyphs_[slots_[i].glyph];
    else if (slots_[i].key == 0) g = Render(font, ch, key);
  }
  recent_[static_cast<size_t>(font) * kRecent + (ch & (kRecent - 1))] = {ch, g};
  return g;
}

void GlyphCache::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.key == 0) continue;
    size_t i = Hash(s.key) & mask;
    while (slots_[i].key != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

const Glyph* GlyphCache::Render(int font, char32_t ch, uint64_t key) {
  if ((glyphs_.size() + 1) * 2 > slots_.size()) Grow();
  TTF_Font* ttf = fonts_[font]->ttf;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(ttf, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  g.offset = static_cast<uint32_t>(masks_.size());
  const SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* s = TTF_RenderGlyph32_Solid(ttf, ch, white)) {
    SDL_LockSurface(s);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (px[y * s->pitch + x]) {
          x0 = x < x0 ? x : x0;
          x1 = x > x1 ? x : x1;
          y0 = y < y0 ? y : y0;
          y1 = y > y1 ? y : y1;
        }
    if (x1 >= 0) {
      // The surface starts at the glyph's left bearing when that reaches left of the pen.
      const int origin = minx < 0 ? minx : 0;
      g.ox = static_cast<int16_t>(x0 + origin);
      g.oy = static_cast<int16_t>(y0);
      g.w = static_cast<uint16_t>(x1 - x0 + 1);
      g.h = static_cast<uint16_t>(y1 - y0 + 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) masks_.push_back(px[y * s->pitch + x] ? 1 : 0);
      AddRuns(g);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  glyphs_.push_back(g);
  const size_t mask = slots_.size() - 1;
  size_t i = Hash(key) & mask;
  while (slots_[i].key != 0) i = (i + 1) & mask;
  slots_[i] = {key, static_cast<uint32_t>(glyphs_.size() - 1)};
  return &glyphs_.back();
}

void GlyphCache::AddRuns(Glyph& g) {
  g.firstRun = static_cast<uint32_t>(runs_.size());
  const uint8_t* mask = Mask(g);
  for (uint16_t y = 0; y < g.h; ++y) {
    const uint8_t* row = mask + static_cast<size_t>(y) * g.w;
    for (uint16_t x = 0; x < g.w;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const uint16_t start = x;
      while (x < g.w && row[x]) ++x;
      runs_.push_back({y, start, x});
    }
  }
  g.runs = static_cast<uint32_t>(runs_.size()) - g.firstRun;
  uint32_t ink = 0;
  for (const GlyphRun* run = Runs(g), *end = run + g.runs; run != end; ++run) ink += run->x1 - run->x0;
  g.firstDot = static_cast<uint32_t>(dots_.size());
  g.dots = ink;
  dots_.resize(dots_.size() + ink);
}

const int32_t* GlyphCache::Dots(const Glyph& g, int stride) {
  int32_t* const dots = dots_.data() + g.firstDot;
  if (g.dotStride != stride) {
    int32_t* d = dots;
    for (const GlyphRun* run = Runs(g), *end = run + g.runs; run != end; ++run)
      for (int x = run->x0; x < run->x1; ++x) *d++ = run->y * stride + x;
    g.dotStride = stride;
  }
  return dots;
}

// fontconfig keeps a few bytes of its parsed configuration for the life of the process;
// the leak checker of sanitizer builds is told so.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORMAN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VORMAN_ASAN)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
