// The title screen: the flashing picture strip, the records and cat status texts, and the
// menu entries that open and close the shop.
#include "frontend/title.h"

#include <array>

#include "core/text.h"

namespace {

// Paints at most one strip picture per title tick and turns the player record into caption text.
// TitleTick moves TitleFrame on by one, looks the step up in a table built at compile time and
// draws into title_cg; MenuTexts rebuilds the captions from g.P() on each call. The label helpers
// answer an unknown number with an empty text, while LevelRankText falls back to H.
constexpr int kStripCycle = 54;  // TitleFrame 54 restarts the strip

// The picture drawn at each step of the strip: 1 .. 4 for title_bak1 .. 4, 0 for none.
constexpr std::array<uint8_t, kStripCycle> MakeStrip() {
  std::array<uint8_t, kStripCycle> strip{};
  constexpr int p1[] = {0, 7, 14, 21, 27, 37, 39, 46, 50};
  constexpr int p2[] = {4, 8, 16, 22, 29, 36, 40, 45, 53};
  constexpr int p3[] = {2, 11, 18, 24, 31, 34, 43, 47};
  constexpr int p4[] = {3, 12, 19, 25, 33, 38, 42, 48};
  // No step stands in two lists, so the order of these loops does not matter. A step of 54 or more
  // would index past the array and stop the build, since kStrip is computed as a constant.
  for (int f : p1) strip[f] = 1;
  for (int f : p2) strip[f] = 2;
  for (int f : p3) strip[f] = 3;
  for (int f : p4) strip[f] = 4;
  return strip;
}
constexpr auto kStrip = MakeStrip();

// Rows must stay in rising order of upTo, because LevelRankText takes the first one that fits:
// step 5 passes 4 and lands on 6, a B.
struct RankLetter {
  int32_t upTo;  // steps up to this value take the letter
  const char* letter;
};
constexpr std::array<RankLetter, 9> kRankLetters = {{
    {1, "SSS"}, {2, "SS"}, {3, "S"}, {4, "A"}, {6, "B"}, {8, "C"}, {10, "D"}, {15, "E"}, {20, "F"},
}};

// Appends head, a number or a text, and tail.
void Put(std::string& t, std::string_view head, int64_t v, std::string_view tail) {
  t += head;
  AppendInt(t, v);
  t += tail;
}
void Put(std::string& t, std::string_view head, std::string_view v, std::string_view tail) {
  t += head;
  t += v;
  t += tail;
}

}  // namespace

std::string_view ForceTypeText(int32_t forceType) {
  switch (forceType) {
    case 3: return "≪HELP FORCE TYPE≫";
    case 2: return "≪D.MOSK FORCE TYPE≫";
    case 8: return "≪ZORBEL FORCE TYPE≫";
    case 4: return "≪VICTORY FORCE TYPE≫";
    case 5: return "≪SEACRET BUTY FORCE TYPE≫";
    default: return "";
  }
}

std::string_view CatTypeText(int32_t catType) {
  switch (catType) {
    case 0: return "アルマタイプ(倍率+1,コンボ猶予+50)";
    case 1: return "ルインタイプ";
    case 2: return "ルインタイプ+1";
    case 3: return "ロビンタイプ";
    default: return catType >= 4 && catType <= 99 ? "ロビンタイプ+1" : "";
  }
}

std::string_view DeviceText(int32_t device) {
  switch (device) {
    case 1: return "吸着装置";
    case 2: return "LB装置";
    case 3: return "対金光線ﾊﾞﾘｱ装置";
    default: return "";
  }
}

void AppendLevelRank(std::string& t, int32_t step) {
  std::string_view letter = "H";
  if (step >= 0)
    for (const RankLetter& r : kRankLetters)
      if (step <= r.upTo) {
        letter = r.letter;
        break;
      }
  t += letter;
  t += " (Rank";
  AppendInt(t, 20 - static_cast<int64_t>(step));
  t += ")";
}

// The title's texts are built in their captions, whose room is kept from tick to tick.
void ScoreText(Game& g, std::string& t) {
  const tmy& p = g.P();
  t.clear();
  Put(t, "前スコア：", p.Score, "pt. / ");
  Put(t, "最高スコア：", p.HiScore, "pt.\r");
  Put(t, "最高コンボ：", p.BestCombo, "Combo / ");
  Put(t, "プレイ回数：", p.PlayCount, "回 ");
  Put(t, "ExHiｽｺｱ：", p.ExHiScore, "pt.");
}

void CatStatusText(Game& g, std::string& t) {
  const tmy& p = g.P();
  t.clear();
  Put(t, "★ヴォルマン ", ForceTypeText(p.ForceType), "\r");
  t += "世界に散らばる赤き刻印の猫\r\r";
  Put(t, "最大HP > ", p.MaxHp, "\r");
  Put(t, "最大MP > ", p.MaxEnergy, "\r\r");
  Put(t, "　　　　得点倍率 > x", p.ScoreRate, "\r");
  t += "レベルアップ速度 > ";
  AppendLevelRank(t, p.LevelUpStep);
  Put(t, "\r　　　　　安定性 > ", CatTypeText(p.CatType), "\r\r");
  t += "　　　スピード > ";
  AppendRepeat(t, "★", p.Speed);
  t += "\r　　　　　ボム > ";
  AppendRepeat(t, "Φ", p.BombStock);
  Put(t, "\r\r　　　弾の速さ > ", p.ShotSpeed, "Km/h\r");
  Put(t, "　　最大バリア > ", p.MaxBarrier, "Lv\r");
  Put(t, " Combo解消猶予 > ", p.ComboGrace, "microsec. ");
  t += DeviceText(p.Device);
}

namespace {

// The strip black with the picture drawn at its corner, or black. A picture that covers the
// whole strip is shown as it is, which looks the same and copies nothing at each flash.
void ShowOnStrip(Component& strip, const Canvas* picture) {
  Canvas& own = strip.picture;
  if (picture && picture->Width() >= own.Width() && picture->Height() >= own.Height()) {
    strip.view = picture;
    return;
  }
  strip.view = nullptr;
  own.brush.color = 0x000000;
  own.brush.style = BrushStyle::Solid;
  own.FillRect({-1, -1, 189, 456});
  if (picture) own.Draw(0, 0, *picture);
}

}  // namespace

void TitleTick(Game& g) {
  g[C::extra_b].visible = g.P().HiScore >= 20000000;
  int32_t& f = g.s.TitleFrame;
  if (++f > 999) f = 0;
  const Canvas* picture = nullptr;
  if (f == kStripCycle) f = 0;
  else if (f >= 0 && f < kStripCycle && kStrip[f] != 0)
    picture = &g[static_cast<C::Id>(C::title_bak1 + kStrip[f] - 1)].picture;
  ShowOnStrip(g[C::title_cg], picture);
}

void MenuTexts(Game& g) {
  ScoreText(g, g[C::score_l].caption);
  CatStatusText(g, g[C::cat_l].caption);
  std::string& ark = g[C::cat_l2].caption;
  ark.clear();
  ark += "★スピリット > ";
  AppendInt(ark, g.P().Ark);
  ark += "Ark";
}

void Label12MouseDown(Game& g) {
  PlaySound(g, 0, "1.wav");
  g[C::start_box2].visible = true;
  PlayMusic(g, "cats.mid");
}

// Reverses Label12MouseDown: the panel and the music have to change back together.
void Label13MouseDown(Game& g) {
  PlaySound(g, 0, "1.wav");
  g[C::start_box2].visible = false;
  PlayMusic(g, "ruin.mid");
}

void score_lMouseDown(Game& g) { PlaySound(g, 0, "3.wav"); }
