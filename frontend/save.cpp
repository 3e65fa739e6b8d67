// The save file dat/my.dat (37 lines), dat/name.dat, the record file "記録.txt", and the score
// and full resets of the title menu.
#include "frontend/save.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "frontend/text_file.h"
#include "frontend/title.h"

namespace {

constexpr int kSaveLines = 37;
constexpr int kNameLine = 3;  // the one text line
constexpr int kNameDatLines = 255;

// The integer lines of my.dat, by line number; line 3 (the name) has none.
constexpr std::array<int32_t tmy::*, kSaveLines + 1> kLines = {
    nullptr,          &tmy::Spare7,         &tmy::Spare6,     nullptr,
    &tmy::PlayCount,  &tmy::Exp,            &tmy::BestCombo,  &tmy::BestStage,
    &tmy::ShotLevel,  &tmy::Spare3,         &tmy::Spare1,     &tmy::Spare2,
    &tmy::Spare4,     &tmy::Spare5,         &tmy::MaxHp,      &tmy::MaxEnergy,
    &tmy::Spare8,     &tmy::Energy,         &tmy::Spare12,    &tmy::Spare14,
    &tmy::Spare13,    &tmy::BestLevelBonus, &tmy::Spare9,     &tmy::Spare10,
    &tmy::Spare11,    &tmy::MaxBarrier,     &tmy::BombStock,  &tmy::LevelUpStep,
    &tmy::ScoreRate,  &tmy::Speed,          &tmy::ShotSpeed,  &tmy::CatType,
    &tmy::ComboGrace, &tmy::Ark,            &tmy::ForceType,  &tmy::HiScore,
    &tmy::Device,     &tmy::ExHiScore,
};

// Records cleared by both resets.
constexpr std::array<int32_t tmy::*, 9> kRecords = {
    &tmy::BestStage, &tmy::BestCombo,      &tmy::Spare8,  &tmy::ExHiScore, &tmy::HiScore,
    &tmy::BestLevelBonus, &tmy::Spare12, &tmy::Spare14, &tmy::Spare13,
};

struct FieldValue {
  int32_t tmy::*field;
  int32_t value;
};
// The full reset's equipment (the records above and these besides).
constexpr std::array<FieldValue, 14> kFullReset = {{
    {&tmy::MaxHp, 1},        {&tmy::MaxEnergy, 1},  {&tmy::MaxBarrier, 0}, {&tmy::BombStock, 0},
    {&tmy::ShotSpeed, 5},    {&tmy::LevelUpStep, 20}, {&tmy::Speed, 5},    {&tmy::CatType, 1},
    {&tmy::ForceType, 0},    {&tmy::ScoreRate, 1},  {&tmy::ComboGrace, 150}, {&tmy::Ark, 500},
    {&tmy::Device, 0},       {&tmy::PlayCount, 0},
}};

struct Title {
  int32_t above;
  const char* text;
};
constexpr std::array<Title, 8> kComboTitles = {{
    {500, "【ゼカトシ】"},
    {1000, "【ゼスマス】"},
    {5000, "【ゼタモテカ】"},
    {10000, "【ゼシ】"},
    {50000, "【ゼ゜テタイ゛】"},
    {100000, "【ゼツヤ】"},
    {200000, "【ゼ】"},
    {300000, "【ゼイマカノ】"},
}};
constexpr std::array<Title, 9> kScoreTitles = {{
    {1000000, "【フウ】"},
    {5000000, "【チドハ】"},
    {10000000, "【イ゛】"},
    {50000000, "【キノ】"},
    {100000000, "【ララニオ゛】"},
    {200000000, "【ラ゜ラスン】"},
    {300000000, "【ザチトケハ】"},
    {400000000, "【ド】"},
    {500000000, "【レン】"},
}};

template <size_t N>
std::string_view TitleFor(const std::array<Title, N>& titles, int32_t value) {
  std::string_view best;
  for (const Title& t : titles)
    if (value > t.above) best = t.text;
  return best;
}

void ResetRecords(tmy& p) {
  for (auto f : kRecords) p.*f = 0;
}
void ResetEverything(tmy& p) {
  ResetRecords(p);
  for (const FieldValue& fv : kFullReset) p.*fv.field = fv.value;
}

// An optionally signed decimal integer after leading blanks, then only blanks to the line end.
bool ParseInt(std::string_view line, int32_t& out) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const char* first = line.data() + i;
  const char* last = line.data() + line.size();
  if (first < last && *first == '+') {
    ++first;
    if (first < last && *first == '-') return false;
  }
  const auto [end, ec] = std::from_chars(first, last, out);
  if (ec != std::errc() || end == first) return false;
  for (const char* c = end; c < last; ++c)
    if (*c != ' ' && *c != '\t') return false;
  return true;
}

// Splits text into lines ended by CR LF (a lone LF also ends a line); the last line may lack
// its end.
template <class F>
int ForEachLine(std::string_view text, int limit, F&& each) {
  int n = 0;
  while (!text.empty() && n < limit) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++n;
    if (!each(n, line)) return n;
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  return 0;
}

// The save is the player's; the other dat/ files are the game's own.
std::string DatPath(const Game& g, const char* name) {
  return (std::string_view(name) == "my.dat" ? g.userDir : g.dataDir) + "dat/" + name;
}
std::string RecordPath(const Game& g) { return g.userDir + "記録.txt"; }

void ReportUnreadableSave(Game& g, const std::string& path, int line) {
  std::string msg = path + " を読み込めませんでした";
  if (line > 0) msg += "（" + std::to_string(line) + "行目）";
  msg += "。\r初期状態で始めます。";
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::copy_file(path, path + ".bad",
                               std::filesystem::copy_options::overwrite_existing, ec);
    msg += ec ? "\r(元のファイルを残せませんでした)" : "\r元のファイルは " + path + ".bad に残しました。";
  }
  if (g.io) g.io->ShowMessage(msg);
}

// The first 37 lines of my.dat in UTF-8; 0, or the number of the line that does not convert.
int SaveLinesToUtf8(std::string_view raw, std::string& text) {
  return ForEachLine(raw, kSaveLines, [&text](int, std::string_view l) {
    const auto u = ShiftJisToUtf8(l);
    if (!u) return false;
    text += *u;
    text += "\r\n";
    return true;
  });
}

bool LoadSave(Game& g) {
  const std::string path = DatPath(g, "my.dat");
  tmy loaded = g.P();
  const auto raw = ReadWholeFile(path);
  int bad = -1;  // no file
  if (raw) {
    std::string text;
    bad = SaveLinesToUtf8(*raw, text);
    if (bad == 0) bad = ParseProgress(text, loaded);
  }
  if (bad != 0) {
    ReportUnreadableSave(g, path, bad);
    loaded = FreshProgress();
  }
  // Only the saved fields change; the run fields stay as they are.
  tmy& p = g.P();
  p.PilotName = loaded.PilotName;
  for (auto f : kLines)
    if (f) p.*f = loaded.*f;
  return bad == 0;
}

bool LoadNames(Game& g) {
  const std::string path = DatPath(g, "name.dat");
  const auto raw = ReadWholeFile(path);
  if (!raw) {
    if (g.io) g.io->ShowMessage(path + " を読み込めませんでした。");
    return false;
  }
  for (auto& line : g.s.NameLines) line.clear();
  const int bad = ForEachLine(*raw, kNameDatLines, [&g](int n, std::string_view l) {
    auto u = ShiftJisToUtf8(l);
    if (!u) return false;
    g.s.NameLines[n - 1] = std::move(*u);
    return true;
  });
  if (bad != 0 && g.io)
    g.io->ShowMessage(path + " の" + std::to_string(bad) + "行目を読み込めませんでした。");
  return bad == 0;
}

bool WriteShiftJis(Game& g, const std::string& path, const std::string& utf8) {
  const auto sjis = Utf8ToShiftJis(utf8);
  std::string failure = sjis ? WriteFileAtomic(path, *sjis)
                             : path + ": Shift-JIS にできない文字があります";
  if (failure.empty()) return true;
  if (g.io) g.io->ShowMessage("保存できませんでした。\r" + failure);
  return false;
}

void AfterReset(Game& g) {
  PlaySound(g, 0, "2.wav");
  if (g.io) g.io->ShowMessage("Done...!");
  PlaySound(g, 0, "3.wav");
}

}  // namespace

tmy FreshProgress() {
  tmy p;
  ResetEverything(p);
  return p;
}

std::string FormatProgress(const tmy& p) {
  std::string out;
  for (int line = 1; line <= kSaveLines; ++line) {
    out += line == kNameLine ? p.PilotName : std::to_string(p.*kLines[line]);
    out += "\r\n";
  }
  return out;
}

int ParseProgress(std::string_view utf8, tmy& p) {
  tmy read = p;
  int lines = 0;
  const int bad = ForEachLine(utf8, kSaveLines, [&](int n, std::string_view l) {
    lines = n;
    if (n == kNameLine) {
      read.PilotName.assign(l);
      return true;
    }
    return ParseInt(l, read.*kLines[n]);
  });
  if (bad != 0) return bad;
  if (lines < kSaveLines) return lines + 1;  // the file ends early
  p = std::move(read);
  return 0;
}

std::string RecordText(const tmy& p) {
  auto n = [](int32_t v) { return std::to_string(v); };
  std::string t;
  t += "★ヴォノマンⅡ" + std::string(ForceTypeText(p.ForceType)) + "\r\n";
  t += "HP > " + n(p.MaxHp) + " MP > " + n(p.MaxEnergy) + " BOM > " + n(p.BombStock) +
       " SPEED > " + n(p.Speed) + " SHOTSPEED > " + n(p.ShotSpeed) + " バリア > " +
       n(p.MaxBarrier) + "\r\n";
  t += "倍率 > " + n(p.ScoreRate) + " コンボ猶予 > " + n(p.ComboGrace) +
       "msec. LVUP速度 > Rank " + std::to_string(20 - static_cast<int64_t>(p.LevelUpStep)) +
       " 安定性 > Rank " + n(p.CatType) + "\r\n";
  t += "プレイ回数：" + n(p.PlayCount) + "回 / 最高到達ステージ：" +
       std::to_string(static_cast<int64_t>(p.BestStage) + 1) + "面\r\n";
  t += "最高コンボ：" + n(p.BestCombo) + "Combo\r\n";
  t += "最高LVupBONUS：" + n(p.BestLevelBonus) + "LB\r\n";
  t += "最高スコア：" + n(p.HiScore) + "pt.\r\n";
  if (p.HiScore > 20000000) t += "ExStage最高スコア：" + n(p.ExHiScore) + "pt.\r\n";
  const std::string title =
      std::string(TitleFor(kComboTitles, p.BestCombo)) + std::string(TitleFor(kScoreTitles, p.HiScore));
  if (!title.empty()) t += "\r\n称号：" + title + "\r\n";
  return t;
}

bool LoadProgress(Game& g) {
  const bool save = LoadSave(g);
  const bool names = LoadNames(g);
  return save && names;
}

bool SaveProgress(Game& g) {
  const bool save = WriteShiftJis(g, DatPath(g, "my.dat"), FormatProgress(g.P()));
  const bool record = WriteShiftJis(g, RecordPath(g), RecordText(g.P()));
  return save && record;
}

void Label10Click(Game& g) {
  PlaySound(g, 0, "2.wav");
  if (!g.io || !g.io->Confirm("最高スコア、及び最高コンボ、最高ステージ、最高LBの記録のみを初期状態に戻します"))
    return;
  ResetRecords(g.P());
  AfterReset(g);
}

void Label19Click(Game& g) {
  PlaySound(g, 0, "2.wav");
  if (!g.io || !g.io->Confirm("すべてのデータや記録を初期状態に戻します")) return;
  ResetEverything(g.P());
  AfterReset(g);
}
