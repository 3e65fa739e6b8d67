// Text on the canvas: Japanese faces found, glyphs drawn unsmoothed, cells and widths measured,
// and a cached string drawn without touching the allocator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "support/alloc_watch.h"

namespace {

constexpr Color Ink = 0x0000FF, Cell = 0xFF0000;

int Count(const Canvas& c, Color col) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) == col;
  return n;
}

Canvas TextCanvas(const char* face, int size, uint8_t style, BrushStyle brush) {
  Canvas c(200, 60);
  c.font.face = face;
  c.font.size = size;
  c.font.style = style;
  c.font.color = Ink;
  c.brush.color = Cell;
  c.brush.style = brush;
  return c;
}

TEST(Text, JapaneseDrawsPixelsAndWidthGrowsWithTheText) {
  for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "no such face"}) {
    Canvas c = TextCanvas(face, 12, fsNone, BrushStyle::Clear);
    c.TextOut(0, 0, "ヴォルマン");
    EXPECT_GT(Count(c, Ink), 40) << face;
    const int one = c.TextWidth("ヴ"), five = c.TextWidth("ヴォルマン");
    EXPECT_GT(one, 8) << face;
    EXPECT_GT(five, one * 4) << face;
    EXPECT_EQ(c.TextWidth(""), 0);
    EXPECT_GE(c.TextHeight("ヴ"), 16) << face;  // 12 pt at 96 dpi: 16 pixels of character height
    // Unsmoothed: only the ink colour and the untouched black.
    EXPECT_EQ(Count(c, Ink) + Count(c, 0), 200 * 60) << face;
  }
}

TEST(Text, SolidBrushFillsTheCellClearBrushOnlyTheGlyphs) {
  Canvas solid = TextCanvas("ＭＳ Ｐゴシック", 12, fsNone, BrushStyle::Solid);
  solid.TextOut(10, 5, "AB");
  const int w = solid.TextWidth("AB"), h = solid.TextHeight("AB");
  EXPECT_EQ(Count(solid, Cell) + Count(solid, Ink), w * h);
  EXPECT_NE(solid.Pixel(10, 5), 0u);
  EXPECT_NE(solid.Pixel(10 + w - 1, 5 + h - 1), 0u);
  EXPECT_EQ(solid.Pixel(10 + w, 5), 0u);
  EXPECT_EQ(solid.Pixel(9, 5), 0u);
  EXPECT_EQ(solid.Pixel(10, 5 + h), 0u);

  EXPECT_EQ(solid.penX, 10 + w);  // the pen waits at the text's right end
  EXPECT_EQ(solid.penY, 5);

  Canvas clear = TextCanvas("ＭＳ Ｐゴシック", 12, fsNone, BrushStyle::Clear);
  clear.TextOut(10, 5, "AB");
  EXPECT_EQ(Count(clear, Cell), 0);
  EXPECT_EQ(Count(clear, Ink), Count(solid, Ink));
}

TEST(Text, SizeHeightAndStyleChangeTheGlyphs) {
  Canvas c = TextCanvas("ＭＳ ゴシック", 12, fsNone, BrushStyle::Clear);
  const int normal = c.TextHeight("A");
  c.font.height = 33;
  EXPECT_GT(c.TextHeight("A"), normal * 2 - 2);
  c.font.height = 0;
  c.font.size = 0;  // the default size
  EXPECT_GT(c.TextHeight("A"), 0);
  EXPECT_LT(c.TextHeight("A"), normal);
  c.font.size = -5;
  EXPECT_EQ(c.TextHeight("A"), c.TextHeight("B"));

  Canvas plain = TextCanvas("ＭＳ ゴシック", 12, fsNone, BrushStyle::Clear);
  Canvas bold = TextCanvas("ＭＳ ゴシック", 12, fsBold, BrushStyle::Clear);
  Canvas italic = TextCanvas("ＭＳ ゴシック", 12, fsItalic, BrushStyle::Clear);
  for (Canvas* k : {&plain, &bold, &italic}) k->TextOut(0, 0, "ヴォルマン2");
  EXPECT_GT(Count(bold, Ink), Count(plain, Ink) * 11 / 10);  // bold: thicker strokes
  EXPECT_NE(Count(italic, Ink), 0);
  bool differs = false;
  for (int y = 0; y < 20 && !differs; ++y)
    for (int x = 0; x < 100 && !differs; ++x) differs = plain.Pixel(x, y) != italic.Pixel(x, y);
  EXPECT_TRUE(differs);
  // The fixed-pitch face gives full-width characters one width.
  EXPECT_EQ(plain.TextWidth("ＡＢ"), 2 * plain.TextWidth("＊"));
}

// Centred text is the text drawn at its centre less half its width and cell height, pen
// position included: odd and even widths, a clip across it, both brushes.
TEST(Text, CentredTextIsTheTextMovedByHalfItsBox) {
  struct Case {
    const char* text;
    int size, cx, cy;
    BrushStyle brush;
  } const cases[] = {
      {"＊", 8, 100, 30, BrushStyle::Clear},  {"＊", 15, 3, 2, BrushStyle::Clear},
      {"12800p.", 11, 150, 59, BrushStyle::Solid}, {"Ag", 9, 199, 0, BrushStyle::Solid},
      {"", 12, 40, 40, BrushStyle::Solid},
  };
  for (const Case& k : cases) {
    Canvas got = TextCanvas("ＭＳ Ｐゴシック", k.size, fsNone, k.brush), want = got;
    for (Canvas* c : {&got, &want}) c->SetClip({2, 1, 190, 50});
    got.TextOutCentred(k.cx, k.cy, k.text);
    want.TextOut(k.cx - want.TextWidth(k.text) / 2, k.cy - want.TextHeight(k.text) / 2, k.text);
    bool same = true;
    for (int y = 0; y < got.Height(); ++y)
      same = same && std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y));
    EXPECT_TRUE(same) << k.text << " at size " << k.size;
    EXPECT_EQ(got.penX, want.penX) << k.text;
    EXPECT_EQ(got.penY, want.penY) << k.text;
  }
}

TEST(Text, ClippedAndBrokenInputIsSafe) {
  Canvas c = TextCanvas("ＭＳ Ｐゴシック", 40, fsBold | fsItalic, BrushStyle::Solid);
  c.TextOut(-30, -20, "ヴォルマンⅡ");
  c.TextOut(190, 50, "ＸＸＸ");
  c.TextOut(0, 0, std::string_view("\xE3\x83", 2));  // cut short
  c.TextOut(0, 0, "\xFF\xFE\x80 ok\r\n");
  c.font.size = 100000;
  c.TextOut(0, 0, "X");
  SUCCEED();
}

TEST(Text, Utf8Decoding) {
  const std::string s = "aé＊\xF0\x9F\x98\x80\xC3";
  size_t i = 0;
  EXPECT_EQ(NextCodepoint(s, i), U'a');
  EXPECT_EQ(NextCodepoint(s, i), U'é');
  EXPECT_EQ(NextCodepoint(s, i), U'＊');
  EXPECT_EQ(NextCodepoint(s, i), U'\U0001F600');
  EXPECT_EQ(NextCodepoint(s, i), U'\uFFFD');
  EXPECT_EQ(i, s.size());
}

TEST(Text, CachedTextDrawsWithoutAllocating) {
  Canvas c = TextCanvas("ＭＳ Ｐゴシック", 10, fsBold, BrushStyle::Clear);
  c.TextOut(0, 0, "＊1234567890p.");  // fills the cache
  AllocWatch::count = 0;
  AllocWatch::on = true;
  for (int i = 0; i < 50; ++i) {
    c.TextOut(i, i, "＊1234567890p.");
    (void)c.TextWidth("＊");
    (void)c.TextHeight("＊");
  }
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 0);
  AllocWatch::on = true;  // the watch does see allocations
  int* volatile probe = new int(1);
  delete probe;
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 1);
}

// Characters the Japanese face lacks come from another face fontconfig offers: two such
// letters draw two different glyphs, not the same empty box twice.
TEST(Text, MissingCharactersFallBackToAnotherFace) {
  Canvas alef = TextCanvas("ＭＳ Ｐゴシック", 12, fsBold, BrushStyle::Clear);
  Canvas bet = TextCanvas("ＭＳ Ｐゴシック", 12, fsBold, BrushStyle::Clear);
  alef.TextOut(0, 0, "ヴא");
  bet.TextOut(0, 0, "ヴב");
  EXPECT_GT(alef.TextWidth("א"), 0);
  bool differs = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) differs |= alef.Pixel(x, y) != bet.Pixel(x, y);
  EXPECT_TRUE(differs);
}

// In the child process below, the notice to the player is written out instead of shown; set
// before main, since some tests measure texts while they are registered.
const bool kNoticeWrittenOut = [] {
  if (std::getenv("VORMAN_FONTS_CHILD"))
    GlyphCache::SetNoFontNotice([](const char* message) { std::printf("notice: %s\n", message); });
  return true;
}();

// Run in a child process with a font configuration of its own (see below): what is drawn.
TEST(Text, UnderAnotherFontConfiguration) {
  if (!std::getenv("VORMAN_FONTS_CHILD")) GTEST_SKIP() << "runs inside the test below";
  Canvas c = TextCanvas("ＭＳ Ｐゴシック", 12, fsBold, BrushStyle::Solid);
  c.TextOut(0, 0, "ヴォルマン");
  c.font.face = "ＭＳ ゴシック";
  c.TextOut(0, 20, "START");
  std::printf("ink: %d width: %d height: %d\n", 200 * 60 - Count(c, 0), c.TextWidth("START"),
              c.TextHeight("START"));
}

// Run in a child process (see below): the pixels of texts at 20 px, drawn either first or after
// the same faces drew other heights, as a hash.
TEST(Text, AtOneHeightInAChild) {
  const char* mode = std::getenv("VORMAN_HEIGHTS_CHILD");
  if (!mode) GTEST_SKIP() << "runs inside the test below";
  constexpr const char* kText = "Xg1ヴォルマンⅡ＊";
  constexpr uint8_t kStyles[] = {fsNone, fsBold, fsItalic, fsBold | fsItalic};
  if (std::string(mode) == "after")
    for (int size : {12, 31, 50, 8})
      for (uint8_t style : kStyles) TextCanvas("ＭＳ Ｐゴシック", size, style, BrushStyle::Clear).TextOut(0, 0, kText);
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t style : kStyles) {
    Canvas c = TextCanvas("ＭＳ Ｐゴシック", 20, style, BrushStyle::Clear);
    c.TextOut(0, 0, kText);
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) hash = (hash ^ c.Pixel(x, y)) * 1099511628211ull;
  }
  std::printf("hash: %016llx\n", static_cast<unsigned long long>(hash));
}

// A face is opened once and set to each height it draws: glyphs rendered after it drew other
// heights are those of the face set to their own height at once.
TEST(Text, AHeightDrawsTheSameAfterOtherHeights) {
  auto run = [](const char* mode) {
    const std::string cmd = std::string("VORMAN_HEIGHTS_CHILD=") + mode + " /proc/" +
                            std::to_string(::getpid()) + "/exe --gtest_filter=Text.AtOneHeightInAChild 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = p ? std::fread(buf, 1, sizeof buf, p) : 0) out.append(buf, n);
    if (p) ::pclose(p);
    const size_t at = out.find("hash: ");
    return at == std::string::npos ? out : out.substr(at, 22);
  };
  const std::string alone = run("first");
  ASSERT_EQ(alone.rfind("hash: ", 0), 0u) << alone;
  EXPECT_EQ(run("after"), alone);
}

struct FontSetup {
  const char* what;
  const char* dirs;        // the only font folders fontconfig is given
  bool drawn;              // Latin texts are drawn
  const char* stderrLine;  // said once on stderr
  bool notice;             // the player is told in a message box, once
};

const FontSetup kSetups[] = {
    {"no font at all", "", false, "no font found; texts are not drawn; install fonts-noto-cjk",
     true},
    {"no Japanese font", "<dir>/usr/share/fonts/truetype/dejavu</dir>", true,
     "no font with Japanese characters found; install fonts-noto-cjk", false},
};

TEST(Text, WithoutJapaneseOrAnyFontsThePlayerIsToldOnce) {
  for (const FontSetup& f : kSetups) {
    SCOPED_TRACE(f.what);
    const std::string conf = ::testing::TempDir() + "/fonts_" + std::to_string(::getpid()) + ".conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>" << f.dirs << "<cachedir>"
                        << ::testing::TempDir() << "/fc-cache-vorman</cachedir></fontconfig>\n";
    const std::string cmd = "VORMAN_FONTS_CHILD=1 FONTCONFIG_FILE='" + conf + "' /proc/" +
                            std::to_string(::getpid()) +
                            "/exe --gtest_filter=Text.UnderAnotherFontConfiguration 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = ::pclose(p);
    std::remove(conf.c_str());
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    const size_t first = out.find(f.stderrLine);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(f.stderrLine, first + 1), std::string::npos) << "said more than once:\n" << out;
    const size_t notice = out.find("notice: ");
    EXPECT_EQ(notice != std::string::npos, f.notice) << out;
    if (f.notice) {
      EXPECT_NE(out.find("fonts-noto-cjk", notice), std::string::npos) << out;
      EXPECT_EQ(out.find("notice: ", notice + 1), std::string::npos) << "told more than once:\n" << out;
    }
    EXPECT_EQ(out.find("ink: 0 width: 0 height: 0") != std::string::npos, !f.drawn) << out;
  }
}

}  // namespace
