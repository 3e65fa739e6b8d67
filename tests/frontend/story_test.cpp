// The story screen: pages, pictures, music, the way back to the plain title, a missing picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/story.h"
#include "platform/fonts.h"
#include "support/form_driver.h"

namespace {

using Sound = RecordingServices::Sound;

enum Who { Cat = 0, Red = 0x0000FF, Rain = 0xFF0000 };

// Every page wrapped in mes_l: inside the label, and no line starting with closing
// punctuation, a small kana or the prolonged-sound mark, or ending with an opening bracket.
TEST(Story, EveryPageWrapsInsideItsLabelByJapaneseLineBreaking) {
  const std::u32string_view kNoStart = U"、。，．！？ー」』）ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  const std::u32string_view kNoEnd = U"「『（";
  FormDriver f;
  const Component& mes = f[C::mes_l];
  Canvas probe(1, 1);
  probe.font = mes.font;
  for (int page = 1; page < kStoryPages; ++page) {  // the last page is empty
    const auto lines = WrappedLines(probe, StoryLine(page), mes.w);
    EXPECT_LE(static_cast<int>(lines.size()) * probe.TextHeight("あ"), mes.h) << page;
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::string_view line = lines[n];
      ASSERT_FALSE(line.empty()) << page;
      EXPECT_LE(probe.TextWidth(line), mes.w) << page;
      size_t i = 0;
      const char32_t first = NextCodepoint(line, i);
      char32_t last = first;
      while (i < line.size()) last = NextCodepoint(line, i);
      EXPECT_TRUE(n == 0 || kNoStart.find(first) == std::u32string_view::npos) << page << ": " << line;
      EXPECT_TRUE(n + 1 == lines.size() || kNoEnd.find(last) == std::u32string_view::npos)
          << page << ": " << line;
    }
  }
}

// Colour distance: the largest difference of one channel.
int Distance(Color a, Color b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

// With the game's own pictures, the red text of every page stands out from what lies under it:
// the client picture drawn with and without the page's text, compared where they differ.
TEST(Story, EveryPageReadsAgainstTheEmblemAndThePictures) {
  FormDriver f{FormDriver::Deferred{}};
  f.g.dataDir = VORMAN_BUILD_DIR "/";  // the game's own pictures; the save stays in the temp folder
  f.Create();
  Canvas with(481, 453), without(481, 453);
  for (int page = 1; page < kStoryPages; ++page) {
    ASSERT_TRUE(f.Click(C::Label4)) << page;
    f.g.ui.Render(with);
    const std::string text = f[C::mes_l].caption;
    f[C::mes_l].caption.clear();
    f.g.ui.Render(without);
    f[C::mes_l].caption = text;
    int ink = 0, faint = 0;
    for (int y = 0; y < 453; ++y)
      for (int x = 0; x < 481; ++x) {
        if (with.Pixel(x, y) == without.Pixel(x, y)) continue;
        ++ink;
        faint += Distance(with.Pixel(x, y), without.Pixel(x, y)) < 128;
      }
    EXPECT_GT(ink, 100) << page;
    EXPECT_EQ(faint, 0) << page << ": " << text;
  }
}

TEST(Story, TwentySevenClicksTellItAndBringBackThePlainTitle) {
  FormDriver f;
  f.Tick();
  f.io.Clear();
  // The speaker's picture after each page (red.jpg is red, rain.jpg blue in the fixture).
  const Who shown[kStoryPages + 1] = {Cat,  Cat,  Cat,  Cat,  Cat,  Cat,  Cat,  Cat,  Cat,
                                      Cat,  Cat,  Red,  Rain, Red,  Rain, Rain, Red,  Red,
                                      Rain, Rain, Red,  Rain, Rain, Rain, Rain, Rain, Rain};
  for (int page = 1; page <= kStoryPages; ++page) {
    ASSERT_TRUE(f.Click(page % 2 ? C::Label4 : C::mes_l)) << page;
    EXPECT_EQ(f.s().StoryPage, page);
    EXPECT_EQ(f[C::mes_l].caption, StoryLine(page)) << page;
    EXPECT_FALSE(f.Shown(C::title_cg)) << page;
    EXPECT_EQ(f.Shown(C::title_cg3), page >= 11) << page;
    if (page >= 11) {
      const Color c = f[C::title_cg3].picture.Pixel(100, 75);
      EXPECT_EQ(c & 0xC0C0C0, static_cast<Color>(shown[page]) & 0xC0C0C0) << page;
    }
  }
  for (int page = 1; page <= 25; ++page) EXPECT_FALSE(StoryLine(page).empty()) << page;
  EXPECT_EQ(StoryLine(26), "");
  EXPECT_EQ(f.io.music, std::vector<std::string>{"vormant.mid"});

  ASSERT_TRUE(f.Click(C::Label4));
  EXPECT_EQ(f.s().StoryPage, 0);
  EXPECT_TRUE(f.Shown(C::title_cg));
  EXPECT_FALSE(f.Shown(C::title_cg3));
  EXPECT_EQ(f[C::mes_l].caption, "");
  EXPECT_EQ(f.io.music, (std::vector<std::string>{"vormant.mid", "ruin.mid"}));
  EXPECT_EQ(f.io.sounds, std::vector<Sound>(27, Sound{0, "2.wav"}));

  ASSERT_TRUE(f.Click(C::Label4));  // a 28th click starts over
  EXPECT_EQ(f.s().StoryPage, 1);
  EXPECT_EQ(f[C::mes_l].caption, StoryLine(1));
}

// Pages that keep the speaker's picture load nothing: a picture put in its place stays.
TEST(Story, SomePagesKeepThePictureAsItIs) {
  FormDriver f;
  for (int page = 1; page <= kStoryPages; ++page) {
    const bool kept = page == 15 || page == 17 || page == 19 || page >= 22;
    if (page >= 12) f[C::title_cg3].picture = SolidPicture(200, 150, 0x00FF00);
    ASSERT_TRUE(f.Click(C::Label4)) << page;
    if (page < 12) continue;
    EXPECT_EQ(f[C::title_cg3].picture.Pixel(100, 75) == 0x00FF00u, kept) << page;
  }
}

TEST(Story, KeepsItsPageAcrossARun) {
  FormDriver f;
  for (int i = 0; i < 12; ++i) f.Click(C::Label4);
  ASSERT_TRUE(f.Click(C::Label3));
  f[C::start_box].visible = true;  // back from the run
  EXPECT_EQ(f.s().StoryPage, 12);
  EXPECT_FALSE(f.Shown(C::title_cg));
  ASSERT_TRUE(f.Click(C::Label4));
  EXPECT_EQ(f[C::mes_l].caption, StoryLine(13));
}

TEST(Story, AMissingPictureIsReportedAndItsPageKeepsTheOldText) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  std::filesystem::remove(f.folder / "cg/rain.jpg");
  f.Create();
  for (int i = 0; i < 11; ++i) f.Click(C::Label4);
  EXPECT_TRUE(f.io.messages.empty());
  ASSERT_TRUE(f.Click(C::Label4));  // page 12 wants rain.jpg
  ASSERT_EQ(f.io.messages.size(), 1u);
  EXPECT_NE(f.io.messages[0].find("rain.jpg"), std::string::npos);
  EXPECT_EQ(f[C::mes_l].caption, StoryLine(11));
  ASSERT_TRUE(f.Click(C::Label4));
  EXPECT_EQ(f.s().StoryPage, 13);
  EXPECT_EQ(f[C::mes_l].caption, StoryLine(13));
}

}  // namespace
