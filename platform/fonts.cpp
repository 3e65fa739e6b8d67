// Face lookup through fontconfig, glyph rendering through SDL2_ttf (solid, 1-bit) and the glyph
// cache: an open-addressing table from (font, character) to a mask in one flat buffer, so that
// drawing a cached string touches no allocator.
#include "platform/fonts.h"

#include <SDL2/SDL_messagebox.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The window design's face names and the installed families that stand in for them, best first.
// Noto Sans CJK has a real bold face: drawn without synthetic emboldening, which adds a pixel
// to every character, the game's texts keep the widths the window was laid out for.
struct FaceAlias {
  std::string_view name;
  const char* families[2];
};
constexpr FaceAlias kAliases[] = {
    {"ＭＳ Ｐゴシック", {"Noto Sans CJK JP", "IPAPGothic"}},
    {"ＭＳ ゴシック", {"Noto Sans Mono CJK JP", "IPAGothic"}},
};

constexpr int kMaxPixelHeight = 400;  // larger requests are drawn at this height
constexpr const char* kFontPackage = "fonts-noto-cjk";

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

bool IsBold(FcPattern* m) {
  int weight = 0;
  return FcPatternGetInteger(m, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
}

FontFile FileOf(FcPattern* m) {
  FontFile file;
  FcChar8* f = nullptr;
  if (FcPatternGetString(m, FC_FILE, 0, &f) != FcResultMatch) return file;
  file.path = reinterpret_cast<const char*>(f);
  FcPatternGetInteger(m, FC_INDEX, 0, &file.index);
  return file;
}

// What a lookup asks of the face it finds.
struct Want {
  const char* family = nullptr;  // exactly this family, or any
  bool japanese = true;          // Japanese coverage
  bool bold = false;             // a real bold face, else nothing
  char32_t ch = 0;               // this character, when not 0
};

FontFile MatchFile(const Want& w) {
  FcPattern* p = FcPatternCreate();
  if (w.family) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
  if (w.japanese) {
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(p, FC_LANG, ls);
    FcLangSetDestroy(ls);
  }
  if (w.ch) {
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, w.ch);
    FcPatternAddCharSet(p, FC_CHARSET, cs);
    FcCharSetDestroy(cs);
  }
  FcPatternAddInteger(p, FC_WEIGHT, w.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcPatternDestroy(p);
  FontFile file;
  FcCharSet* cs = nullptr;
  const bool ok = m && (!w.japanese || HasJapanese(m)) && (!w.family || HasFamily(m, w.family)) &&
                  (!w.bold || IsBold(m)) &&
                  (!w.ch || (FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch &&
                             FcCharSetHasChar(cs, w.ch)));
  if (ok) file = FileOf(m);
  if (m) FcPatternDestroy(m);
  return file;
}

// The regular and (when the family has one) bold files of a face name: the stand-ins of the
// window design's names, the name itself, any face with Japanese, and at last any face at all.
// False when only the last resort was found.
bool ResolveFace(std::string_view name, FontFile& regular, FontFile& bold) {
  auto tryFamily = [&](const char* family) {
    regular = MatchFile({family, true, false, 0});
    if (!regular.path.empty()) bold = MatchFile({family, true, true, 0});
    return !regular.path.empty();
  };
  for (const FaceAlias& a : kAliases)
    if (a.name == name)
      for (const char* family : a.families)
        if (tryFamily(family)) return true;
  if (!name.empty() && tryFamily(std::string(name).c_str())) return true;
  if (tryFamily(nullptr)) return true;
  regular = MatchFile({nullptr, false, false, 0});
  return false;
}

// Told once when nothing at all can draw text; the player cannot read it in the window.
void ShowNoFontBox(const char* message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ヴォルマン2", message, nullptr);
}
FontNotice gNoFontNotice = ShowNoFontBox;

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
  FontFile regular;  // empty path when nothing was found
  FontFile bold;     // empty path when the family has no bold face: bold is synthesised
  bool japanese = false;
  std::vector<int> fonts = std::vector<int>(kFontsPerFace, kUnopened);  // [style][px]
};

// A font of a pixel height: its text cell is that height (the character height of the window
// design's faces), with the baseline where their em box puts it.
struct GlyphCache::Font {
  int sized;  // index into sized_
  int cell;
  int shift;  // added to a glyph's row in SDL_ttf's cell to place it in ours
  int px;
  uint8_t style;
  std::vector<std::pair<int, int>> fallbacks;  // (fallback file, sized_ index or -1) so far
};

// One SDL_ttf font for each file, face index and style, set to a height when used: opening a
// face costs over a millisecond, setting its size next to nothing, and effects draw texts in many
// heights.
struct GlyphCache::Sized {
  FontFile file;
  int ttfStyle;
  TTF_Font* ttf;
  int px;  // the height it is set to now
};

namespace {

int Baseline(int px) { return (px * 88 + 50) / 100; }

int TtfStyle(uint8_t style, bool realBold) {
  return ((style & fsBold) && !realBold ? TTF_STYLE_BOLD : 0) | ((style & fsItalic) ? TTF_STYLE_ITALIC : 0);
}

}  // namespace

void GlyphCache::SetNoFontNotice(FontNotice notice) { gNoFontNotice = notice; }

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
  for (Font* f : fonts_) delete f;
  for (Sized& z : sized_) TTF_CloseFont(z.ttf);
  for (Face* f : faces_) delete f;
}

int GlyphCache::OpenSized(const FontFile& file, int px, int ttfStyle) {
  for (size_t i = 0; i < sized_.size(); ++i)
    if (sized_[i].file.path == file.path && sized_[i].file.index == file.index &&
        sized_[i].ttfStyle == ttfStyle)
      return static_cast<int>(i);
  TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
  if (!ttf) return -1;
  TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
  TTF_SetFontStyle(ttf, ttfStyle);
  sized_.push_back({file, ttfStyle, ttf, px});
  return static_cast<int>(sized_.size() - 1);
}

TTF_Font* GlyphCache::AtSize(int sized, int px) {
  Sized& z = sized_[static_cast<size_t>(sized)];
  if (z.px != px && TTF_SetFontSize(z.ttf, px) == 0) z.px = px;
  return z.ttf;
}

int GlyphCache::FaceFor(std::string_view name) {
  if (!ttfReady_) return -1;
  if (lastFace_ >= 0 && faces_[static_cast<size_t>(lastFace_)]->name == name) return lastFace_;
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->name == name) return lastFace_ = static_cast<int>(i);
  Face* face = new Face{std::string(name), {}, {}};
  face->japanese = ResolveFace(name, face->regular, face->bold);
  faces_.push_back(face);
  Warn(*face);
  return lastFace_ = static_cast<int>(faces_.size() - 1);
}

void GlyphCache::Warn(const Face& face) {
  if (warned_) return;
  if (face.regular.path.empty()) {
    std::fprintf(stderr, "vorman2: no font found; texts are not drawn; install %s\n", kFontPackage);
    warned_ = true;
    char message[200];
    std::snprintf(message, sizeof message,
                  "No font was found, so the game cannot draw any text.\n"
                  "Install the package %s (sudo apt install %s) and start the game again.",
                  kFontPackage, kFontPackage);
    if (gNoFontNotice) gNoFontNotice(message);
  } else if (!face.japanese) {
    std::fprintf(stderr, "vorman2: no font with Japanese characters found; install %s\n", kFontPackage);
    warned_ = true;
  }
}

int GlyphCache::FontFor(int fi, int pixelHeight, uint8_t style) {
  if (fi < 0 || fi >= static_cast<int>(faces_.size())) return -1;
  const int px = pixelHeight < 1 ? 1 : (pixelHeight > kMaxPixelHeight ? kMaxPixelHeight : pixelHeight);
  style &= fsBold | fsItalic;
  Face& f = *faces_[static_cast<size_t>(fi)];
  if (f.regular.path.empty()) return -1;
  int& font = f.fonts[static_cast<size_t>(style) * (kMaxPixelHeight + 1) + static_cast<size_t>(px)];
  if (font == kUnopened) font = Open(fi, px, style);
  return font;
}

int GlyphCache::Open(int face, int px, uint8_t style) {
  const Face& f = *faces_[static_cast<size_t>(face)];
  const bool realBold = (style & fsBold) && !f.bold.path.empty();
  const int sized = OpenSized(realBold ? f.bold : f.regular, px, TtfStyle(style, realBold));
  if (sized < 0) return -1;
  TTF_Font* ttf = AtSize(sized, px);
  fonts_.push_back(new Font{sized, px, Baseline(px) - TTF_FontAscent(ttf), px, style, {}});
  recent_.resize(fonts_.size() * kRecent);
  return static_cast<int>(fonts_.size() - 1);
}

// A font of the same height and style from another file that has the character; nullptr when
// fontconfig offers none. Files are looked up once per character.
TTF_Font* GlyphCache::Fallback(Font& font, char32_t ch) {
  auto [it, added] = fallbackFile_.try_emplace(ch, -1);
  if (added) {
    FontFile file = MatchFile({nullptr, false, false, ch});
    if (!file.path.empty()) {
      size_t k = 0;
      while (k < fallbackFiles_.size() &&
             (fallbackFiles_[k].path != file.path || fallbackFiles_[k].index != file.index))
        ++k;
      if (k == fallbackFiles_.size()) fallbackFiles_.push_back(file);
      it->second = static_cast<int>(k);
    }
  }
  if (it->second < 0) return nullptr;
  const int file = it->second;
  auto fb = std::find_if(font.fallbacks.begin(), font.fallbacks.end(),
                         [file](const auto& f) { return f.first == file; });
  if (fb == font.fallbacks.end())
    fb = font.fallbacks.insert(fb, {file, OpenSized(fallbackFiles_[static_cast<size_t>(file)],
                                                    font.px, TtfStyle(font.style, false))});
  return fb->second < 0 ? nullptr : AtSize(fb->second, font.px);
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
  Font& f = *fonts_[font];
  TTF_Font* ttf = AtSize(f.sized, f.px);
  int shift = f.shift;
  if (!TTF_GlyphIsProvided32(ttf, ch))
    if (TTF_Font* other = Fallback(f, ch)) {
      ttf = other;
      shift = Baseline(f.px) - TTF_FontAscent(other);
    }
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
      g.oy = static_cast<int16_t>(y0 + shift);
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
