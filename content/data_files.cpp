// dat/name.dat and dat/my.dat: Shift-JIS text with CR LF line ends.
#include "content/data_files.h"

#include <iconv.h>

#include <cstdint>

#include "content/files.h"

namespace {

// Katakana syllables; a name is two to four of them, followed by a number for the roster.
constexpr const char* kSyllables[] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ",
    "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ",
    "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ン", "ガ", "ギ", "グ",
    "ゲ", "ゴ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "ダ", "デ", "ド", "バ", "ビ", "ブ", "ベ", "ボ", "パ",
};
constexpr int kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];

// Line numbers (1-based) and values of a new save; every other integer line is 0 and line 3,
// the pilot's name, starts empty (each run start writes the name).
struct SaveValue {
  int line;
  int value;
};
constexpr SaveValue kFreshSave[] = {
    {14, 1},  {15, 1},  {25, 0}, {26, 0}, {27, 20}, {28, 1}, {29, 5},
    {30, 5},  {31, 1},  {32, 150}, {33, 500}, {34, 0}, {36, 0},
};
constexpr int kSaveLines = 37;
constexpr int kNameLines = 255;

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& l : lines) {
    const std::string sj = ToShiftJis(l);
    if (sj.empty() && !l.empty()) return false;
    bytes.insert(bytes.end(), sj.begin(), sj.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return WriteBytes(path, bytes);
}

}  // namespace

std::string ToShiftJis(const std::string& utf8) {
  if (utf8.empty()) return {};
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return {};
  out.resize(out.size() - outLeft);
  return out;
}

std::vector<std::string> NameLines() {
  ContentRng rng(255);
  std::vector<std::string> lines;
  for (int i = 0; i < kNameLines; ++i) {
    std::string name;
    const int n = 2 + rng.Below(3);
    for (int k = 0; k < n; ++k) name += kSyllables[rng.Below(kSyllableCount)];
    lines.push_back(name);
  }
  return lines;
}

std::vector<std::string> FreshSaveLines() {
  std::vector<std::string> lines(kSaveLines, "0");
  lines[2] = "";
  for (const SaveValue& v : kFreshSave) lines[v.line - 1] = std::to_string(v.value);
  return lines;
}

bool WriteNameDat(const std::string& datDir) { return WriteLines(datDir + "name.dat", NameLines()); }

bool WriteMyDatIfAbsent(const std::string& datDir) {
  const std::string path = datDir + "my.dat";
  return FileExists(path) || WriteLines(path, FreshSaveLines());
}

bool WriteFreshMyDat(const std::string& path) { return WriteLines(path, FreshSaveLines()); }
