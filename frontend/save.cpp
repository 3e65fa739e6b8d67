// The save file dat/my.dat (37 lines), dat/name.dat, the record file "記録.txt", and the score
// and full resets of the title menu.
#include "frontend/save.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "frontend/text_file.h"
#include "frontend/title.h"

namespace {

constexpr int kSaveLines = 37;
constexpr int kNameLine = 3;  // the one text line
constexpr int kNameDatLines = 255;

constexpr size_t kLongestName = 255;  // bytes; a name is shown in one line of a 300-pixel field

constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();

// One integer line of my.dat and the values the game can use there: the shop's and the panels'
// limits for the equipment, any int32 elsewhere (the arithmetic on those is held in range).
struct SaveLine {
  int32_t tmy::*field;
  int32_t least, most;
};
constexpr SaveLine Any(int32_t tmy::*field) { return {field, kLow, kHigh}; }

// By line number (from 1); line 3, the name, has none.
constexpr std::array<SaveLine, kSaveLines + 1> kLines = {{
    {nullptr, 0, 0},
    Any(&tmy::Spare7),              // 1
    Any(&tmy::Spare6),              // 2
    {nullptr, 0, 0},                // 3
    Any(&tmy::PlayCount),           // 4
    Any(&tmy::Exp),                 // 5
    Any(&tmy::BestCombo),           // 6
    Any(&tmy::BestStage),           // 7
    Any(&tmy::ShotLevel),           // 8
    Any(&tmy::Spare3),              // 9
    Any(&tmy::Spare1),              // 10
    Any(&tmy::Spare2),              // 11
    Any(&tmy::Spare4),              // 12
    Any(&tmy::Spare5),              // 13
    {&tmy::MaxHp, 1, 9},            // 14
    {&tmy::MaxEnergy, 0, 9},        // 15
    Any(&tmy::Spare8),              // 16
    Any(&tmy::Energy),              // 17
    Any(&tmy::Spare12),             // 18
    Any(&tmy::Spare14),             // 19
    Any(&tmy::Spare13),             // 20
    Any(&tmy::BestLevelBonus),      // 21
    Any(&tmy::Spare9),              // 22
    Any(&tmy::Spare10),             // 23
    Any(&tmy::Spare11),             // 24
    {&tmy::MaxBarrier, 0, 40},      // 25
    {&tmy::BombStock, 0, 9},        // 26
    {&tmy::LevelUpStep, 1, 20},     // 27
    {&tmy::ScoreRate, 1, 10},       // 28
    {&tmy::Speed, 5, 20},           // 29
    {&tmy::ShotSpeed, 5, 25},       // 30
    {&tmy::CatType, 0, 4},          // 31
    {&tmy::ComboGrace, 90, 300},    // 32
    Any(&tmy::Ark),                 // 33
    {&tmy::ForceType, 0, 8},        // 34
    Any(&tmy::HiScore),             // 35
    {&tmy::Device, 0, 3},           // 36
    Any(&tmy::ExHiScore),           // 37
}};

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

// An optionally signed decimal integer after leading blanks. The number ends at a blank or the
// line end ("500ark" is no number); what follows a blank is skipped with the rest of the line.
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
  return end == last || *end == ' ' || *end == '\t';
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
// Where the close writes the save: over it, or beside it when it had to be left alone.
std::string SaveTarget(const Game& g) {
  return g.keepUnreadableSave ? SavePath(g) + ".new" : SavePath(g);
}

void Tell(Game& g, const std::string& msg) {
  if (g.io) g.io->ShowMessage(msg);
}

// At close the window is going: stderr, and the desktop's own error box.
void ReportAtClose(Game& g, const std::string& msg) {
  std::fprintf(stderr, "vorman2: %s\n", msg.c_str());
  if (g.io) g.io->ShowNativeError(msg);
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

// A save's bytes into p: 0, or the number of the first line that cannot be read.
int ReadSave(std::string_view raw, tmy& p) {
  std::string text;
  const int bad = SaveLinesToUtf8(raw, text);
  return bad != 0 ? bad : ParseProgress(text, p);
}

std::string WriteShiftJis(const std::string& path, const std::string& utf8, FileCalls& files) {
  const auto sjis = Utf8ToShiftJis(utf8);
  if (!sjis) return path + ": Shift-JIS にできない文字があります";
  return WriteFileAtomic(path, *sjis, files);
}

// A save that reads but does not parse is copied aside and replaced at close; when even the
// copy fails, the save itself is left alone and the close writes beside it.
void KeepBadSaveAside(Game& g, const std::string& path, std::string_view raw, int line,
                      FileCalls& files) {
  std::string msg = path + " を読み込めませんでした（" + std::to_string(line) + "行目）。\r初期状態で始めます。";
  if (WriteFileAtomic(path + ".bad", raw, files).empty()) {
    msg += "\r元のファイルは " + path + ".bad に残しました。";
  } else {
    g.keepUnreadableSave = true;
    msg += "\r元のファイルはそのまま残し、終了時には " + SaveTarget(g) + " に保存します。";
  }
  Tell(g, msg);
}

// A save that cannot be opened or read is never replaced. Play goes on from what the last
// close wrote beside it, or else from the full reset; the close writes beside it again.
bool ResumeBesideUnreadableSave(Game& g, const std::string& path, int error, tmy& loaded,
                                FileCalls& files) {
  g.keepUnreadableSave = true;
  const std::string beside = SaveTarget(g);
  std::string msg = path + " を開けませんでした（" + std::strerror(error) + "）。\rこのファイルはそのまま残し、";
  int besideError = 0;
  const auto raw = ReadWholeFile(beside, besideError, files);
  tmy resumed = loaded;
  const bool resume = raw && ReadSave(*raw, resumed) == 0;
  if (resume) {
    loaded = std::move(resumed);
    msg += beside + " の続きから始めます。";
  } else {
    msg += "初期状態で始めます。";
  }
  Tell(g, msg + "\r終了時には " + beside + " に保存します。");
  return resume;
}

bool LoadSave(Game& g, FileCalls& files) {
  const std::string path = SavePath(g);
  tmy loaded = g.P();
  int error = 0;
  const auto raw = ReadWholeFile(path, error, files);
  bool read = false;
  if (raw) {
    const int bad = ReadSave(*raw, loaded);
    read = bad == 0;
    if (!read) KeepBadSaveAside(g, path, *raw, bad, files);
  } else if (error == ENOENT) {
    Tell(g, path + " を読み込めませんでした。\r初期状態で始めます。");
  } else if (ResumeBesideUnreadableSave(g, path, error, loaded, files)) {
    read = true;
  }
  if (!read) loaded = FreshProgress();
  const std::string held = HoldSaveToRanges(loaded);
  if (!held.empty()) Tell(g, path + " の値を使える範囲に直しました:" + held);
  // Only the saved fields change; the run fields stay as they are.
  tmy& p = g.P();
  p.PilotName = loaded.PilotName;
  for (const SaveLine& l : kLines)
    if (l.field) p.*l.field = loaded.*l.field;
  return read && !g.keepUnreadableSave;
}

bool LoadNames(Game& g, FileCalls& files) {
  const std::string path = DatPath(g, "name.dat");
  int error = 0;
  const auto raw = ReadWholeFile(path, error, files);
  if (!raw) {
    Tell(g, path + " を読み込めませんでした。");
    return false;
  }
  for (auto& line : g.s.NameLines) line.clear();
  const int bad = ForEachLine(*raw, kNameDatLines, [&g](int n, std::string_view l) {
    auto u = ShiftJisToUtf8(l);
    if (!u) return false;
    g.s.NameLines[n - 1] = std::move(*u);
    return true;
  });
  if (bad != 0) Tell(g, path + " の" + std::to_string(bad) + "行目を読み込めませんでした。");
  return bad == 0;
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
    out += line == kNameLine ? p.PilotName : std::to_string(p.*kLines[line].field);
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
    return ParseInt(l, read.*kLines[n].field);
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

std::string HoldSaveToRanges(tmy& p) {
  std::string changed;
  for (int line = 1; line <= kSaveLines; ++line) {
    const SaveLine& l = kLines[line];
    if (!l.field) continue;
    int32_t& v = p.*l.field;
    const int32_t held = std::clamp(v, l.least, l.most);
    if (held == v) continue;
    changed += "\r";
    changed += std::to_string(line);
    changed += "行目: ";
    changed += std::to_string(v);
    changed += " → ";
    changed += std::to_string(held);
    v = held;
  }
  if (p.PilotName.size() > kLongestName) {
    size_t cut = kLongestName;
    while (cut > 0 && (static_cast<unsigned char>(p.PilotName[cut]) & 0xC0) == 0x80) --cut;
    p.PilotName.resize(cut);  // whole characters only
    changed += "\r3行目: 名前を";
    changed += std::to_string(cut);
    changed += "バイトまでにしました";
  }
  return changed;
}

std::string SavePath(const Game& g) { return DatPath(g, "my.dat"); }

bool LoadProgress(Game& g, FileCalls& files) {
  const bool save = LoadSave(g, files);
  const bool names = LoadNames(g, files);
  return save && names;
}

bool SaveProgress(Game& g, FileCalls& files) {
  const std::string target = SaveTarget(g);
  const std::string failure = WriteShiftJis(target, FormatProgress(g.P()), files);
  if (!failure.empty()) {
    ReportAtClose(g, "進行状況を保存できませんでした: " + target + "\n" + failure +
                         "\n前の保存はそのまま残っています。記録ファイルも書き換えていません。");
    return false;
  }
  if (g.keepUnreadableSave)
    std::fprintf(stderr, "vorman2: 進行状況は %s に保存しました（%s は読めないので、そのままです）。\n",
                 target.c_str(), SavePath(g).c_str());
  const std::string record = WriteShiftJis(RecordPath(g), RecordText(g.P()), files);
  if (record.empty()) return true;
  ReportAtClose(g, "記録ファイルを書き込めませんでした: " + RecordPath(g) + "\n" + record);
  return false;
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
