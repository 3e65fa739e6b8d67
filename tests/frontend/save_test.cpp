// The save file, name.dat, the record file and the two resets: the lines in their order on
// disk, round trips, bad files, failed writes, and the record file's thresholds.
#include <gtest/gtest.h>
#include <unistd.h>

#include "frontend/save.h"
#include "frontend/text_file.h"
#include "support/form_driver.h"
#include "support/refusing_files.h"

namespace {

using Sound = RecordingServices::Sound;

// Splits at CR LF and drops the line ends. Text that ends in CR LF gives no empty line after it,
// so "a\r\nb\r\n" and "a\r\nb" both give two lines; blank lines in the middle stay as "", and
// empty text gives no lines. A test that cares about the last line end has to look at the raw
// bytes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(text.substr(at));
      break;
    }
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The result is taken without a check, so the bytes passed in must be valid Shift-JIS.
std::string Utf8(const std::string& sjis) { return ShiftJisToUtf8(sjis).value(); }

// Every saved field given the number of its line (negative on odd lines), name on line 3.
void NumberByLine(tmy& p) {
  int32_t tmy::*const byLine[] = {
      &tmy::Spare7,   &tmy::Spare6,     nullptr,           &tmy::PlayCount,  &tmy::Exp,
      &tmy::BestCombo, &tmy::BestStage, &tmy::ShotLevel,  &tmy::Spare3,     &tmy::Spare1,
      &tmy::Spare2,   &tmy::Spare4,     &tmy::Spare5,      &tmy::MaxHp,      &tmy::MaxEnergy,
      &tmy::Spare8,   &tmy::Energy,     &tmy::Spare12,     &tmy::Spare14,    &tmy::Spare13,
      &tmy::BestLevelBonus, &tmy::Spare9, &tmy::Spare10,   &tmy::Spare11,    &tmy::MaxBarrier,
      &tmy::BombStock, &tmy::LevelUpStep, &tmy::ScoreRate, &tmy::Speed,      &tmy::ShotSpeed,
      &tmy::CatType,  &tmy::ComboGrace, &tmy::Ark,         &tmy::ForceType,  &tmy::HiScore,
      &tmy::Device,   &tmy::ExHiScore};
  // Each field gets a value of its own, so two swapped lines show up, and the alternating sign
  // also tests negative numbers: PlayCount becomes 4, Ark becomes -33.
  for (int line = 1; line <= 37; ++line)
    if (byLine[line - 1]) p.*byLine[line - 1] = line % 2 ? -line : line;
  // The space inside the name shows that the name line is kept whole, where a number line ends at
  // a blank.
  p.PilotName = "ヴォルマン ３号";
}

// Looks at the bytes on disk as well as the decoded text: a round trip alone would also pass if
// writer and reader shared the same wrong encoding or order.
TEST(SaveFile, ThirtySevenLinesInTheirOrderShiftJisCrLf) {
  FormDriver f;
  NumberByLine(f.P());
  ASSERT_TRUE(SaveProgress(f.g));
  const std::string raw = f.folder.Read("dat/my.dat");
  EXPECT_NE(raw.find("\x83\x94\x83\x48\x83\x8B\x83\x7D\x83\x93"), std::string::npos);  // ヴォルマン
  const auto lines = Lines(Utf8(raw));
  ASSERT_EQ(lines.size(), 37u);
  for (int line = 1; line <= 37; ++line) {
    const std::string want =
        line == 3 ? "ヴォルマン ３号" : std::to_string(line % 2 ? -line : line);
    EXPECT_EQ(lines[line - 1], want) << "line " << line;
  }
  // Lines gives 37 entries with or without a final line end, so the last CR LF is checked on its
  // own.
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
}

TEST(SaveFile, RoundTripKeepsEverySavedFieldAndLeavesTheRunAlone) {
  FormDriver f;
  NumberByLine(f.P());
  // NumberByLine goes past the limits, for example MaxHp 14 where 9 is the most. Unless they are
  // held before saving, the load would change such values and report them, and both the comparison
  // and the empty message list below would fail.
  HoldSaveToRanges(f.P());  // the shop's values within their limits
  ASSERT_TRUE(SaveProgress(f.g));
  // A second game on the same folder, so what it knows of the first can come only through the
  // file. The folder belongs to f, which has to outlive it.
  TestGame other(1, f.folder.path);
  other.P().ShipX = 77;  // a run field: not in the file
  ASSERT_TRUE(LoadProgress(other.g));
  tmy expected = f.P();
  expected.ShipX = 77;
  // Compares the saved fields alone, by their text; ShipX is not part of that text and is checked
  // separately on the next line.
  EXPECT_EQ(FormatProgress(other.P()), FormatProgress(expected));
  EXPECT_EQ(other.P().ShipX, 77);
  EXPECT_EQ(other.P().Ark, -33);
  EXPECT_EQ(other.P().PilotName, "ヴォルマン ３号");
  EXPECT_TRUE(other.io.messages.empty());
}

TEST(SaveFile, FullResetThenSaveAndLoadKeepsNameAndSpares) {
  FormDriver f;
  NumberByLine(f.P());
  // The reset asks before it acts; this is the yes it will get, so it must be set before the
  // click.
  f.io.answers = {true};
  ASSERT_TRUE(f.Click(C::Label19));
  ASSERT_TRUE(SaveProgress(f.g));
  TestGame other(1, f.folder.path);
  ASSERT_TRUE(LoadProgress(other.g));
  const tmy& p = other.P();
  EXPECT_EQ(p.PilotName, "ヴォルマン ３号");
  // The starting equipment and money. NumberByLine gave these fields other values, such as MaxHp
  // 14 and Ark -33, so a field the reset missed would show its line number here.
  EXPECT_EQ((std::array{p.MaxHp, p.MaxEnergy, p.MaxBarrier, p.BombStock, p.ShotSpeed,
                        p.LevelUpStep, p.Speed, p.CatType, p.ForceType, p.ScoreRate,
                        p.ComboGrace, p.Ark}),
            (std::array{1, 1, 0, 0, 5, 20, 5, 1, 0, 1, 150, 500}));
  EXPECT_EQ((std::array{p.BestStage, p.BestCombo, p.Spare8, p.ExHiScore, p.HiScore, p.Device,
                        p.PlayCount, p.BestLevelBonus, p.Spare12, p.Spare14, p.Spare13}),
            (std::array{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Left as they were: Exp (5), ShotLevel (8), Energy (17), Spare1..7 and Spare9..11.
  EXPECT_EQ((std::array{p.Exp, p.ShotLevel, p.Energy, p.Spare1, p.Spare2, p.Spare3, p.Spare4,
                        p.Spare5, p.Spare6, p.Spare7, p.Spare9, p.Spare10, p.Spare11}),
            (std::array{-5, 8, -17, 10, -11, -9, 12, -13, 2, -1, 22, -23, 24}));
}

TEST(SaveFile, NumbersMayCarryBlanksAndSigns) {
  tmy p = FreshProgress();
  std::string text = FormatProgress(p);
  // Matching the line ends on both sides finds 500 as a whole line and not as part of a longer
  // number.
  const std::pair<std::string, std::string> edits[] = {
      {"\r\n500\r\n", "\r\n  -42  \r\n"}};  // Ark, line 33
  for (auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
  text.replace(0, 1, "+7");  // line 1
  // ParseProgress fills p in place and returns 0 when the text was read; for the tests here that
  // is the sign that no line was refused.
  ASSERT_EQ(ParseProgress(text, p), 0);
  EXPECT_EQ(p.Ark, -42);
  EXPECT_EQ(p.Spare7, 7);
}

// A number ends at a blank; whatever follows it on its line is skipped, as the reader moves on
// to the next line.
TEST(SaveFile, WhatFollowsANumberAfterABlankIsSkipped) {
  // Blanks before the number, and a space or a tab after it. The blank is what makes the rest
  // acceptable: "77 ark" reads as 77, while "500ark" is a bad line in the test of unreadable
  // files.
  const std::pair<const char*, int32_t> cases[] = {
      {"1234 5678", 1234}, {"  -42\tleft over", -42}, {"77 ark", 77}, {"+9  \t x", 9}};
  for (auto [line, ark] : cases) {
    std::string text = FormatProgress(FreshProgress());
    // The + 2 steps over the CR LF that was matched, and 3 is the length of "500", so both line
    // ends stay in place.
    text.replace(text.find("\r\n500\r\n") + 2, 3, line);  // Ark, line 33
    tmy p = FreshProgress();
    ASSERT_EQ(ParseProgress(text, p), 0) << line;
    EXPECT_EQ(p.Ark, ark) << line;
    EXPECT_EQ(p.ForceType, 0) << line;  // the next line is read as its own
  }
}

// One damaged save: the bytes to put on disk and the line number, counted from 1, that the report
// must name.
struct BadFile {
  const char* what;
  int line;  // expected in the message; 0: no line
  std::string bytes;
};

// A fresh save as it lies on disk, the base that the damaged files below are made from.
std::string FreshSjis() { return ShiftJis(FormatProgress(FreshProgress())); }
// Replaces one line, counted from 1, and ends each line with CR LF. The replacement goes in as raw
// bytes with no conversion, so it can hold broken Shift-JIS. Splitting encoded text is sound here
// because neither CR nor LF can be the second byte of a Shift-JIS character.
std::string WithLine(int line, const std::string& replacement) {
  auto lines = Lines(FreshSjis());
  lines[line - 1] = replacement;
  std::string out;
  for (auto& l : lines) out += l + "\r\n";
  return out;
}

// The first n lines, each with its line end; n must not exceed the 37 lines of a save.
std::string FirstLines(int n) {
  auto lines = Lines(FreshSjis());
  std::string out;
  for (int i = 0; i < n; ++i) out += lines[i] + "\r\n";
  return out;
}

// Follows one bad save through start-up and close: a single message naming file and line, fresh
// values in play, the bad bytes copied to my.dat.bad, then a good save in their place.
TEST(SaveFile, UnreadableFilesAreReportedKeptAsideAndReplacedByAFreshSave) {
  // The line named is where reading stops. Twenty whole lines fail at 21, the first one missing;
  // 36 lines and a lone "-" fail at 37, since a sign without digits is no number; 99999999999 is
  // above the 32-bit limit of 2147483647.
  const BadFile cases[] = {
      {"not a number", 12, WithLine(12, "abc")},
      {"number then text", 33, WithLine(33, "500ark")},
      {"empty number line", 5, WithLine(5, "")},
      {"beyond 32 bits", 35, WithLine(35, "99999999999")},
      {"sign alone", 1, WithLine(1, "-")},
      {"truncated", 21, FirstLines(20)},
      {"cut inside the last line", 37, FirstLines(36) + "-"},
      {"empty file", 1, ""},
      {"not Shift-JIS", 3, WithLine(3, "\x82\xff\xfe")},
  };
  for (const BadFile& c : cases) {
    // Deferred holds back the building of the form until Create, so the files can be laid out
    // before they are loaded. The bad save is written after the start files so that its bytes are
    // the ones found.
    FormDriver f(FormDriver::Deferred{});
    WriteStartFiles(f.folder);
    f.folder.Write("dat/my.dat", c.bytes);
    f.Create();
    ASSERT_EQ(f.io.messages.size(), 1u) << c.what;
    const std::string& m = f.io.messages[0];
    EXPECT_NE(m.find("dat/my.dat"), std::string::npos) << c.what;
    // The line number is matched with its brackets, so that 1 is not found inside 12 or 21.
    EXPECT_NE(m.find("（" + std::to_string(c.line) + "行目）"), std::string::npos)
        << c.what << ": " << m;
    EXPECT_EQ(FormatProgress(f.P()), FormatProgress(FreshProgress())) << c.what;
    EXPECT_EQ(f.folder.Read("dat/my.dat.bad"), c.bytes) << c.what;
    // The next save writes a good file and leaves the kept copy alone.
    FormClose(f.g);
    EXPECT_EQ(Utf8(f.folder.Read("dat/my.dat")), FormatProgress(FreshProgress())) << c.what;
    EXPECT_EQ(f.folder.Read("dat/my.dat.bad"), c.bytes) << c.what;
  }
}

TEST(SaveFile, WhatFollowsTheThirtySeventhLineIsNotRead) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  f.folder.Write("dat/my.dat", WithLine(33, "1234") + "\x82\xff garbage\r\nabc\r\n");
  f.Create();
  EXPECT_TRUE(f.io.messages.empty());
  EXPECT_EQ(f.P().Ark, 1234);
}

// A missing save is reported, but leaves no .bad copy as there is nothing to copy. A short
// name.dat causes no message: its last line needs no line end, and the names past its end are
// empty.
TEST(SaveFile, MissingSaveAndNamesAreReportedAndTheGameGoesOn) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  std::filesystem::remove(f.folder / "dat/my.dat");
  f.folder.Write("dat/name.dat", ShiftJis("ひとつ\r\nふたつ"));  // short: fine
  f.Create();
  ASSERT_EQ(f.io.messages.size(), 1u);
  EXPECT_NE(f.io.messages[0].find("my.dat"), std::string::npos);
  EXPECT_FALSE(f.folder.Exists("dat/my.dat.bad"));
  EXPECT_EQ(f.P().Ark, 500);
  EXPECT_EQ(f.s().NameLines[1], "ふたつ");
  EXPECT_EQ(f.s().NameLines[2], "");
}

// The new contents go to my.dat.tmp first and take the real name only when complete, so a write
// that fails halfway cannot touch the old file. The function returns the reason as text, or an
// empty string on success, and removes the temporary file after a failure.
TEST(SaveFile, AFailedWriteLeavesTheOldSaveWhole) {
  TempFolder dir;
  dir.Write("dat/my.dat", "old");
  RefusingFiles fullDisk(RefusingFiles::Call::Write, "my.dat.tmp", ENOSPC);
  const std::string why = WriteFileAtomic(dir / "dat/my.dat", "new contents", fullDisk);
  EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
  EXPECT_EQ(dir.Read("dat/my.dat"), "old");
  EXPECT_FALSE(dir.Exists("dat/my.dat.tmp"));
  // The same call without the refusing files goes through, which shows that the failure above left
  // nothing behind to block a later save.
  EXPECT_EQ(WriteFileAtomic(dir / "dat/my.dat", "new contents"), "");
  EXPECT_EQ(dir.Read("dat/my.dat"), "new contents");
}

// Each way the close's save can fail: reported on stderr and in the desktop's error box with
// the save's path and the reason; the old save and the old record file stay whole.
TEST(SaveAtClose, EveryFailureIsReportedWithItsPathAndLeavesTheOldFilesWhole) {
  using Call = RefusingFiles::Call;
  // Either files refuses one call with a given errno, or setUp spoils the folder for real.
  // recordFails selects which of the two files the report must name and which contents my.dat must
  // have afterwards.
  struct Case {
    const char* what;
    RefusingFiles files;
    const char* reason;
    void (*setUp)(const TempFolder&);  // a real failure, or nullptr
    bool recordFails = false;           // the save went through, the record did not
  };
  // The refused calls cover the steps of a write in turn: creating the temporary file, writing it
  // and renaming it. An empty {} refuses nothing, so there the error comes from the file system
  // itself.
  const Case cases[] = {
      {"read-only dat/", {Call::Create, "my.dat.tmp", EACCES}, "Permission denied", nullptr},
      {"immutable my.dat", {Call::Rename, "my.dat", EPERM}, "Operation not permitted", nullptr},
      {"full disk", {Call::Write, "my.dat.tmp", ENOSPC}, "No space left on device", nullptr},
      {"missing dat/", {}, "No such file or directory",
       [](const TempFolder& d) { std::filesystem::remove_all(d / "dat"); }},
      {"my.dat is a folder", {}, "Is a directory",
       [](const TempFolder& d) {
         std::filesystem::remove(d / "dat/my.dat");
         // Writing inside dat/my.dat makes it a folder that is not empty, and a file cannot be
         // renamed over a folder.
         d.Write("dat/my.dat/inside", "x");
       }},
      {"read-only record file", {Call::Rename, "記録.txt", EPERM}, "Operation not permitted",
       nullptr, true},
  };
  for (const Case& c : cases) {
    FormDriver f;
    f.folder.Write("記録.txt", "old record");
    // Runs after the form was created, so the start-up load still finds its files in order and the
    // save alone meets the damage.
    if (c.setUp) c.setUp(f.folder);
    // Left empty when there is no plain file to compare with, as in the missing and the folder
    // cases; the check below is then skipped.
    const std::string oldSave =
        f.folder.Exists("dat/my.dat") && !std::filesystem::is_directory(f.folder / "dat/my.dat")
            ? f.folder.Read("dat/my.dat")
            : "";
    // Makes the new save differ from the old one, so an overwrite would be seen.
    f.P().Ark = 123456;
    // A copy, because the table is const and SaveProgress needs an object it can change.
    RefusingFiles files = c.files;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveProgress(f.g, files)) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.io.nativeErrors.size(), 1u) << c.what;
    const std::string& box = f.io.nativeErrors[0];
    const std::string path = c.recordFails ? f.folder / "記録.txt" : f.folder / "dat/my.dat";
    // The box and stderr must both carry the full path and the system's reason.
    for (const std::string& said : {box, err}) {
      EXPECT_NE(said.find(path), std::string::npos) << c.what << ": " << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_TRUE(f.io.messages.empty()) << c.what;  // not the in-window dialog: it is closing
    EXPECT_EQ(f.folder.Read("記録.txt"), "old record") << c.what;
    // The save is written before the record file, so a record that fails leaves the new save in
    // place, with Ark 123456, although SaveProgress returns false.
    if (c.recordFails) {
      EXPECT_EQ(Utf8(f.folder.Read("dat/my.dat")), FormatProgress(f.P())) << c.what;
    } else if (!oldSave.empty()) {
      EXPECT_EQ(f.folder.Read("dat/my.dat"), oldSave) << c.what;
    }
    EXPECT_FALSE(f.folder.Exists("dat/my.dat.tmp")) << c.what;
  }
}

// A save that cannot be opened or read is never replaced: play goes on from the full reset,
// the close writes beside it and says where, and the next start goes on from there.
TEST(SaveFile, AnUnopenableSaveIsLeftByteForByteAndTheCloseWritesBesideIt) {
  using Call = RefusingFiles::Call;
  struct Case {
    const char* what;
    RefusingFiles files;
    const char* reason;
    bool folder;  // my.dat is a folder: opened, but not read
  };
  // The first two are refused on opening. The folder case needs no refusal, as a real folder gives
  // the error by itself.
  const Case cases[] = {
      {"another user's file", {Call::OpenToRead, "my.dat", EACCES}, "Permission denied", false},
      {"a failing disk", {Call::OpenToRead, "my.dat", EIO}, "Input/output error", false},
      {"a folder", {}, "Is a directory", true},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteStartFiles(dir);
    tmy saved = FreshProgress();
    // Far from the 500 of a full reset, so values taken from the locked save would be noticed.
    saved.Ark = 123456;
    const std::string bytes = ShiftJis(FormatProgress(saved));
    if (c.folder) {
      std::filesystem::remove(dir / "dat/my.dat");
      dir.Write("dat/my.dat/inside", bytes);
    } else {
      dir.Write("dat/my.dat", bytes);
    }
    // Where the untouched bytes lie: in the save itself or, when my.dat is a folder, in the file
    // inside it.
    const std::string kept = c.folder ? "dat/my.dat/inside" : "dat/my.dat";
    RefusingFiles files = c.files;
    // Two starts on the same folder. The first finds no my.dat.new and plays from the full reset
    // with Ark 500, earns 7 and writes 507 beside the save. The second reads that file and begins
    // at 507, then writes 514. The original is still refused both times, so the load returns false
    // and reports on each start.
    for (int start = 0; start < 2; ++start) {
      TestGame t(1, dir.path);
      BuildForm(t.g);
      EXPECT_FALSE(LoadProgress(t.g, files)) << c.what;
      ASSERT_EQ(t.io.messages.size(), 1u) << c.what;
      const std::string& m = t.io.messages[0];
      EXPECT_NE(m.find(dir / "dat/my.dat"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.reason), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(dir / "dat/my.dat.new"), std::string::npos) << c.what << ": " << m;
      EXPECT_EQ(t.P().Ark, 500 + 7 * start) << c.what;  // the full reset, then what it earned
      t.P().Ark += 7;
      testing::internal::CaptureStderr();
      // Writing beside the save counts as success, but the player's progress is then in another
      // file, so stderr has to say which.
      EXPECT_TRUE(SaveProgress(t.g, files)) << c.what;
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find(dir / "dat/my.dat.new"), std::string::npos) << c.what << ": " << err;
      EXPECT_EQ(dir.Read(kept), bytes) << c.what;
      EXPECT_EQ(Utf8(dir.Read("dat/my.dat.new")), FormatProgress(t.P())) << c.what;
      EXPECT_EQ(Utf8(dir.Read("記録.txt")), RecordText(t.P())) << c.what;
    }
  }
}

// A save that does not parse is copied aside and replaced; when the copy cannot be made, the
// save is left alone and the close writes beside it.
TEST(SaveFile, ABadSaveThatCannotBeCopiedAsideIsLeftAlone) {
  // The refusal is on the temporary file of the .bad copy, so the copy fails before my.dat.bad
  // exists. Replacing the save would then destroy the sole copy of its bytes, which is why the
  // close uses my.dat.new.
  TempFolder dir;
  WriteStartFiles(dir);
  const std::string bytes = "not a save\r\n";
  dir.Write("dat/my.dat", bytes);
  RefusingFiles files(RefusingFiles::Call::Create, "my.dat.bad.tmp", EACCES);
  TestGame t(1, dir.path);
  BuildForm(t.g);
  EXPECT_FALSE(LoadProgress(t.g, files));
  ASSERT_EQ(t.io.messages.size(), 1u);
  EXPECT_NE(t.io.messages[0].find(dir / "dat/my.dat.new"), std::string::npos) << t.io.messages[0];
  testing::internal::CaptureStderr();
  EXPECT_TRUE(SaveProgress(t.g, files));
  // Ends the capture and drops the text; this test checks just the files.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.Read("dat/my.dat"), bytes);
  EXPECT_EQ(Utf8(dir.Read("dat/my.dat.new")), FormatProgress(t.P()));
}

// Values beyond what the game can use are held, each reported once with its line and value;
// the rest of the save is kept as it was.
TEST(SaveFile, ValuesOutsideTheirRangeAreHeldAndReportedTheRestKept) {
  // A line number counted from 1, the text put on it, and the nearest value in range that it must
  // become.
  struct Case {
    int line;
    std::string value;
    int32_t held;
  };
  const Case cases[] = {
      {14, "0", 1},           {14, "2147483647", 9},  {15, "-1", 0},    {15, "10", 9},
      {25, "-2147483648", 0}, {25, "41", 40},         {26, "2147483647", 9}, {26, "-3", 0},
      {27, "0", 1},           {27, "21", 20},         {28, "0", 1},     {28, "11", 10},
      {29, "4", 5},           {29, "21", 20},         {30, "-2147483648", 5}, {30, "26", 25},
      {31, "-1", 0},          {31, "5", 4},           {32, "89", 90},   {32, "301", 300},
      {34, "-1", 0},          {34, "9", 8},           {36, "-1", 0},    {36, "4", 3},
  };
  for (const Case& c : cases) {
    FormDriver f(FormDriver::Deferred{});
    WriteStartFiles(f.folder);
    auto lines = Lines(FreshSjis());
    lines[0] = "7";
    lines[32] = "123456";
    lines[c.line - 1] = c.value;
    std::string file;
    for (auto& l : lines) file += l + "\r\n";
    f.folder.Write("dat/my.dat", file);
    f.Create();
    ASSERT_EQ(f.io.messages.size(), 1u) << c.line << " " << c.value;
    const std::string want = std::to_string(c.line) + "行目: " + c.value + " → " +
                             std::to_string(c.held);
    EXPECT_NE(f.io.messages[0].find(want), std::string::npos) << f.io.messages[0];
    EXPECT_NE(f.io.messages[0].find("dat/my.dat"), std::string::npos);
    // The held value is what the line now holds; the rest is kept.
    auto want_lines = lines;
    // The comparison covers all lines, so holding one value must leave the others exactly as read.
    want_lines[c.line - 1] = std::to_string(c.held);
    EXPECT_EQ(Lines(FormatProgress(f.P())), want_lines) << c.line;
  }
}

// The limit counts UTF-8 bytes, not the 400 bytes the name takes in the file. At 3 bytes a
// character, 255 bytes are 85 characters. The three held lines share one message.
TEST(SaveFile, ALongNameIsCutToWholeCharactersAndEveryLineHeldIsReportedOnce) {
  FormDriver f(FormDriver::Deferred{});
  WriteStartFiles(f.folder);
  std::string name;
  for (int i = 0; i < 200; ++i) name += "ヴ";  // 600 bytes in UTF-8
  auto lines = Lines(FreshSjis());
  lines[2] = ShiftJis(name);
  lines[13] = "99";       // max HP
  lines[25] = "1000000";  // bombs
  std::string file;
  for (auto& l : lines) file += l + "\r\n";
  f.folder.Write("dat/my.dat", file);
  f.Create();
  ASSERT_EQ(f.io.messages.size(), 1u);
  const std::string& m = f.io.messages[0];
  for (const char* said : {"14行目: 99 → 9", "26行目: 1000000 → 9", "3行目: 名前を255バイトまで"})
    EXPECT_NE(m.find(said), std::string::npos) << m;
  EXPECT_EQ(f.P().PilotName, name.substr(0, 255));  // 85 whole characters of 3 bytes
  EXPECT_EQ(f.P().MaxHp, 9);
  EXPECT_EQ(f.P().BombStock, 9);
  // Lets the game run on after loading, to show that the report is not repeated.
  f.Run(500);
  EXPECT_EQ(f.io.messages.size(), 1u);  // once, at start-up
}

// With fresh values the record is seven lines, with neither the extra-stage line nor a title. The
// stage is stored from 0 and shown from 1, so BestStage 6 reads as 7.
TEST(RecordFile, EveryLineForAFreshSave) {
  tmy p = FreshProgress();
  p.ForceType = 2;
  p.BestStage = 6;
  EXPECT_EQ(RecordText(p),
            "★ヴォノマンⅡ≪D.MOSK FORCE TYPE≫\r\n"
            "HP > 1 MP > 1 BOM > 0 SPEED > 5 SHOTSPEED > 5 バリア > 0\r\n"
            "倍率 > 1 コンボ猶予 > 150msec. LVUP速度 > Rank 0 安定性 > Rank 1\r\n"
            "プレイ回数：0回 / 最高到達ステージ：7面\r\n"
            "最高コンボ：0Combo\r\n"
            "最高LVupBONUS：0LB\r\n"
            "最高スコア：0pt.\r\n");
}

// The extra line needs a high score above 20000000, whatever stage was reached: 20000000 gives
// none, 20000001 does. Titles come from combo and score independently, and when both are earned
// the combo's stands first on the same line.
TEST(RecordFile, ThresholdsOfTheExtraLineAndTheTitles) {
  struct Case {
    int32_t combo, hi, stage;
    const char* exLine;  // nullptr: none
    const char* title;   // nullptr: none
  };
  const Case cases[] = {
      {500, 20000000, 0, nullptr, "【イ゛】"},
      {501, 0, 0, nullptr, "【ゼカトシ】"},
      {500, 20000001, 7, "ExStage最高スコア：33pt.", "【イ゛】"},
      {500, 1000001, 0, nullptr, "【フウ】"},
      {0, 1000000, 0, nullptr, nullptr},
      {1000001, 500000001, 0, "ExStage最高スコア：33pt.", "【ゼイマカノ】【レン】"},
      {50001, 100000001, 0, "ExStage最高スコア：33pt.", "【ゼ゜テタイ゛】【ララニオ゛】"},
      {200001, 200000001, 0, "ExStage最高スコア：33pt.", "【ゼ】【ラ゜ラスン】"},
  };
  for (const Case& c : cases) {
    tmy p = FreshProgress();
    p.BestCombo = c.combo;
    p.HiScore = c.hi;
    p.ExHiScore = 33;
    p.BestStage = c.stage;
    const std::string text = RecordText(p);
    const auto lines = Lines(text);
    EXPECT_EQ(lines[3], "プレイ回数：0回 / 最高到達ステージ：" + std::to_string(c.stage + 1) + "面");
    // Index of the first line after the seven fixed ones. The extra line moves it by one, a title
    // by two as a blank line comes before it, so a record has 7, 8, 9 or 10 lines.
    size_t at = 7;
    if (c.exLine) {
      EXPECT_EQ(lines.at(at++), c.exLine) << c.hi;
    }
    if (c.title) {
      EXPECT_EQ(lines.at(at++), "") << c.combo;
      EXPECT_EQ(lines.at(at++), std::string("称号：") + c.title) << c.combo;
    }
    // Nothing may follow what was expected, which also catches an extra line or title that should
    // not be there.
    EXPECT_EQ(lines.size(), at) << c.combo << " " << c.hi;
  }
}

// Every row of both title tables: a value at its threshold keeps the row below, one point more
// earns the row's title; the two tables are read on their own (the other value 0).
TEST(RecordFile, EveryTitleAtAndJustAboveItsThreshold) {
  // The title is earned by a value greater than above, not by one equal to it.
  struct Row {
    int32_t above;
    const char* title;
  };
  // Must stay in rising order, as the loop below takes the row before as the title still held at a
  // threshold. The same goes for the score table.
  const Row combo[] = {
      {500, "【ゼカトシ】"},
      {1000, "【ゼスマス】"},
      {5000, "【ゼタモテカ】"},
      {10000, "【ゼシ】"},
      {50000, "【ゼ゜テタイ゛】"},
      {100000, "【ゼツヤ】"},
      {200000, "【ゼ】"},
      {300000, "【ゼイマカノ】"},
  };
  const Row score[] = {
      {1000000, "【フウ】"},
      {5000000, "【チドハ】"},
      {10000000, "【イ゛】"},
      {50000000, "【キノ】"},
      {100000000, "【ララニオ゛】"},
      {200000000, "【ラ゜ラスン】"},
      {300000000, "【ザチトケハ】"},
      {400000000, "【ド】"},
      {500000000, "【レン】"},
  };
  // The title line of the record, empty when there is none.
  auto titleOf = [](int32_t bestCombo, int32_t hiScore) {
    tmy p = FreshProgress();
    p.BestCombo = bestCombo;
    p.HiScore = hiScore;
    const auto lines = Lines(RecordText(p));
    // A title is the last line when there is one. rfind from position 0 matches at the start
    // alone, so it tests whether the line begins with the label.
    return lines.back().rfind("称号：", 0) == 0 ? lines.back() : std::string();
  };
  // Turns nullptr into an empty string, the same answer titleOf gives for no title.
  auto expect = [](const char* title) { return title ? std::string("称号：") + title : std::string(); };
  for (size_t i = 0; i < std::size(combo); ++i) {
    // Below the first row there is no title: 500 gives none and 501 the first. At the next row,
    // 1000 still gives the first title and 1001 the second.
    const char* below = i ? combo[i - 1].title : nullptr;
    EXPECT_EQ(titleOf(combo[i].above, 0), expect(below)) << combo[i].above;
    EXPECT_EQ(titleOf(combo[i].above + 1, 0), expect(combo[i].title)) << combo[i].above;
  }
  for (size_t i = 0; i < std::size(score); ++i) {
    const char* below = i ? score[i - 1].title : nullptr;
    EXPECT_EQ(titleOf(0, score[i].above), expect(below)) << score[i].above;
    EXPECT_EQ(titleOf(0, score[i].above + 1), expect(score[i].title)) << score[i].above;
  }
  // The largest values stay on the top row of each table, and both titles share one line, combo
  // first.
  EXPECT_EQ(titleOf(INT32_MAX, INT32_MAX), expect("【ゼイマカノ】【レン】"));
}

// A combo of 200001 is one above a threshold, which puts a known title in the record; its bytes
// are searched for in the raw file so that the encoding itself is tested.
TEST(RecordFile, WrittenInShiftJisBesideTheGame) {
  FormDriver f;
  f.P().BestCombo = 200001;
  ASSERT_TRUE(SaveProgress(f.g));
  const std::string raw = f.folder.Read("記録.txt");
  EXPECT_NE(raw.find("\x81\x79\x83\x5B\x81\x7A"), std::string::npos);  // 【ゼ】 in Shift-JIS
  EXPECT_EQ(Utf8(raw), RecordText(f.P()));
}

// Runs both resets with a yes and a no: the question asked, the sounds in order, and which fields
// change.
TEST(Resets, QuestionsSoundsAndWhatTheyClear) {
  struct Case {
    C::Id label;
    const char* question;
    bool yes;
  };
  const Case cases[] = {
      {C::Label10, "最高スコア、及び最高コンボ、最高ステージ、最高LBの記録のみを初期状態に戻します", true},
      {C::Label10, "最高スコア、及び最高コンボ、最高ステージ、最高LBの記録のみを初期状態に戻します", false},
      {C::Label19, "すべてのデータや記録を初期状態に戻します", true},
      {C::Label19, "すべてのデータや記録を初期状態に戻します", false},
  };
  for (const Case& c : cases) {
    FormDriver f;
    // Gives every saved number a value other than 0, so a cleared field can be told from one left
    // alone.
    NumberByLine(f.P());
    const tmy before = f.P();
    // Drops what was recorded while the form was being created, so the lists below hold just what
    // the click caused.
    f.io.Clear();
    f.io.answers = {c.yes};
    ASSERT_TRUE(f.Click(c.label));
    EXPECT_EQ(f.io.questions, std::vector<std::string>{c.question});
    if (!c.yes) {
      // A no plays the click sound alone and changes no saved field.
      EXPECT_EQ((f.io.sounds), (std::vector<Sound>{{0, "2.wav"}}));
      EXPECT_EQ(FormatProgress(f.P()), FormatProgress(before));
      continue;
    }
    EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{0, "2.wav"}, {0, "2.wav"}, {0, "3.wav"}}));
    EXPECT_EQ(f.io.messages, std::vector<std::string>{"Done...!"});
    const tmy& p = f.P();
    // These nine fields are cleared by both resets.
    EXPECT_EQ((std::array{p.BestStage, p.BestCombo, p.Spare8, p.ExHiScore, p.HiScore,
                          p.BestLevelBonus, p.Spare12, p.Spare14, p.Spare13}),
              (std::array{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    if (c.label == C::Label10) {  // the score reset keeps the equipment and the money
      EXPECT_EQ(p.Ark, before.Ark);
      EXPECT_EQ(p.MaxHp, before.MaxHp);
      EXPECT_EQ(p.PlayCount, before.PlayCount);
    } else {
      // The full reset also takes the money back to 500, here from -33, and clears the play count
      // and Device, which held 4 and 36.
      EXPECT_EQ(p.Ark, 500);
      EXPECT_EQ(p.PlayCount, 0);
      EXPECT_EQ(p.Device, 0);
    }
  }
}

}  // namespace
