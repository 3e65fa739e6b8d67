// The story screen: the cat's own words, the old legend, the night of the two girls on the
// hill (with their pictures), the legend's end, and back to the title on the 27th click.
#include "frontend/story.h"

#include <array>
#include <string>

#include "platform/image_io.h"

namespace {

enum class Pic : uint8_t { Same, Red, Rain };

struct Page {
  Pic picture;
  const char* text;
};

// Pages 1 .. 26. Akane speaks with red.jpg, Shizuku with rain.jpg.
constexpr std::array<Page, kStoryPages> kPages = {{
    {Pic::Same, "ボクはヴォルマン。世界に散らばる赤き刻印の猫の、ひとり。"},
    {Pic::Same, "額の刻印が熱くなると、ボクの体は翼を持つ。空を翔ける小さな戦闘機になるんだ。"},
    {Pic::Same, "今日はキミに、ボクたち猫に伝わる古い言い伝えを話してあげるね。"},
    {Pic::Same, "むかし、空がまだ赤く燃えていた頃のこと。"},
    {Pic::Same, "星の海の向こうから、鉄の群れが降りてきた。"},
    {Pic::Same, "群れは街を呑み、森を呑み、猫たちの眠る丘にまで迫った。"},
    {Pic::Same, "そのとき、七つの丘にひとつずつ、赤い光が落ちた。"},
    {Pic::Same, "光を浴びた猫の額には、消えない刻印が浮かんだという。"},
    {Pic::Same, "刻印の猫たちは空へ昇り、鉄の群れと七日七晩戦いつづけた。"},
    {Pic::Same, "そして最後の夜、ふたりの娘が丘の上から空を見上げていた……。"},
    {Pic::Red, "アカネ「シズク、見て。また赤い星が流れてる」"},
    {Pic::Rain, "シズク「……あれは星じゃない。刻印の猫が戦っている光よ」"},
    {Pic::Red, "アカネ「じゃあ、あの子たちはまだ負けてないんだね！」"},
    {Pic::Rain, "シズクは黙ってうなずいた。その頬を、冷たい雨がつたっていた。"},
    {Pic::Same, "シズク「でも、光はひとつずつ消えていく。残りはもう、ひとつだけ」"},
    {Pic::Red, "アカネ「だったら、わたしたちが祈ろう。最後の一匹が帰ってこられるように」"},
    {Pic::Same, "アカネ「名前も知らない猫だけど、きっと届くよ」"},
    {Pic::Rain, "シズク「……ええ。雨がやんだら、あの子の通る道が見えるはず」"},
    {Pic::Same, "シズク「赤き刻印の猫よ、どうか、空の果てまで」"},
    {Pic::Red, "アカネ「がんばれ――！」"},
    {Pic::Rain, "シズク「見て、雲が割れていく……！」"},
    {Pic::Same, "シズク「光がひとつ……こっちへ向かって飛んでくる」"},
    {Pic::Same, "その夜、最後の猫は鉄の群れの王を打ち砕き、空は青さを取り戻した。"},
    {Pic::Same, "けれど刻印は今も消えず、次の群れが訪れる日を待っている――。"},
    {Pic::Same, "赤き刻印の猫の新たな戦い、ヴォルマンⅡ。さあ、空へ！"},
    {Pic::Same, ""},
}};

constexpr int kFirstDialoguePage = 11;

// Loads a speaker's picture into title_cg3; a missing one is reported.
bool LoadSpeaker(Game& g, Pic pic) {
  const std::string path = g.dataDir + (pic == Pic::Red ? "cg/red.jpg" : "cg/rain.jpg");
  Canvas picture;
  if (!LoadPicture(path, picture)) {
    if (g.io) g.io->ShowMessage(path + " を読み込めませんでした。");
    return false;
  }
  g[C::title_cg3].picture = std::move(picture);
  return true;
}

void EndStory(Game& g) {
  g[C::title_cg].visible = true;
  g[C::title_cg3].visible = false;
  g.s.StoryPage = 0;
  PlayMusic(g, "ruin.mid");
}

}  // namespace

std::string_view StoryLine(int page) {
  if (page < 1 || page > kStoryPages) return {};
  return kPages[page - 1].text;
}

void Label4MouseDown(Game& g) {
  PlaySound(g, 0, "2.wav");
  int32_t& page = g.s.StoryPage;
  ++page;  // never beyond 27: the 27th click puts it back to 0
  if (page == kStoryPages + 1) {
    EndStory(g);
    return;
  }
  if (page < 1 || page > kStoryPages) return;
  const Page& p = kPages[page - 1];
  if (page == 1) {
    g[C::title_cg].visible = false;
    PlayMusic(g, "vormant.mid");
  }
  if (page == kFirstDialoguePage) g[C::title_cg3].visible = true;
  if (p.picture != Pic::Same && !LoadSpeaker(g, p.picture)) return;
  g[C::mes_l].caption = p.text;
}
