// dat/name.dat and dat/my.dat: Shift-JIS lines with CR LF, and a save that a rebuild never touches.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_readers.h"

namespace {

// Runs the content generator as a separate program and checks the text files it writes. The name
// list is read from the build folder, while the save and the repeatability checks use scratch
// folders, so the build's own save is left alone. CrLfLines splits the bytes and reports stray
// line ends, and IsCp932 tests the encoding. FreshRun generates once and its output serves several
// tests, which therefore must not change it.
const std::string kBuild = VORMAN_BUILD_DIR;

// A folder of this process alone (other builds may run the same tests at the same time),
// removed again at the end of the test.
struct Scratch {
  std::string dir;
  explicit Scratch(const char* name)
      : dir(testing::TempDir() + "/content_" + std::to_string(getpid()) + "_" + name) {
    // Clearing first removes what a crashed process with the same id may have left. The path
    // stands in single quotes, so it must not contain one.
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/dat'").c_str());
  }
  ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
};

int RunGenerator(const std::string& dir) {
  // Zero means success; the folder to fill is the program's only argument.
  return std::system(("'" + kBuild + "/vorman2_content' '" + dir + "' >/dev/null").c_str());
}

// Returns the lines that end in CR LF. For "a\nb\r\n" that is one line holding the bare line feed,
// with the flag false.
std::vector<std::string> CrLfLines(const std::vector<uint8_t>& bytes, bool* onlyCrLf) {
  std::vector<std::string> lines;
  std::string cur;
  *onlyCrLf = true;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(cur);
      cur.clear();
      ++i;
    } else {
      if (bytes[i] == '\r' || bytes[i] == '\n') *onlyCrLf = false;
      cur += static_cast<char>(bytes[i]);
    }
  }
  // Text after the last CR LF is not returned as a line, but it clears the flag.
  if (!cur.empty()) *onlyCrLf = false;
  return lines;
}

bool IsCp932(const std::string& s) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // A single-byte katakana grows to three bytes in UTF-8, so three times the input leaves room and
  // a failure points to the bytes, not to the space.
  std::string out(s.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(s.data());
  size_t inLeft = s.size(), outLeft = out.size();
  char* dst = out.data();
  const bool ok = iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  return ok;
}

TEST(NameDat, HoldsTwoHundredFiftyFiveShiftJisLines) {
  bool crlf = false;
  const std::vector<std::string> lines = CrLfLines(ReadAll(kBuild + "/dat/name.dat"), &crlf);
  EXPECT_TRUE(crlf);
  ASSERT_EQ(lines.size(), 255u);
  for (const std::string& l : lines) {
    EXPECT_FALSE(l.empty());
    EXPECT_TRUE(IsCp932(l)) << l;
  }
}

// One run of the generator into an empty folder, shared by the tests of this process.
const std::string& FreshRun() {
  // Function statics are set up in order and once, so the folder exists before the generator runs
  // and is removed at process exit.
  static const Scratch scratch("fresh");
  static const int status = RunGenerator(scratch.dir);
  EXPECT_EQ(status, 0);
  return scratch.dir;
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
  const std::string& dir = FreshRun();
  int compared = 0;
  for (const char* sub : {"/cg", "/dat", "/icons", "/fresh"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir + sub)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = entry.path().string().substr(dir.size());
      if (rel == "/dat/my.dat") continue;  // the build folder's save may have been played with
      EXPECT_EQ(ReadAll(entry.path().string()), ReadAll(kBuild + rel)) << rel;
      ++compared;
    }
  // Empty folders would otherwise pass without a single comparison.
  EXPECT_GT(compared, 0);
}

TEST(MyDat, FreshSaveHoldsTheFullResetValues) {
  const std::string& dir = FreshRun();
  bool crlf = false;
  const std::vector<std::string> lines = CrLfLines(ReadAll(dir + "/dat/my.dat"), &crlf);
  EXPECT_TRUE(crlf);
  ASSERT_EQ(lines.size(), 37u);
  struct Expect {
    int line;
    const char* value;
  };
  constexpr Expect kExpected[] = {
      {1, "0"},  {2, "0"},   {3, ""},   {4, "0"},  {5, "0"},   {6, "0"},    {7, "0"},   {8, "0"},
      {14, "1"}, {15, "1"},  {16, "0"}, {21, "0"}, {25, "0"},  {26, "0"},   {27, "20"}, {28, "1"},
      {29, "5"}, {30, "5"},  {31, "1"}, {32, "150"}, {33, "500"}, {34, "0"}, {35, "0"}, {36, "0"},
      {37, "0"},
  };
  // The table counts lines from 1 and the vector from 0.
  for (const Expect& e : kExpected) EXPECT_EQ(lines[e.line - 1], e.value) << "line " << e.line;
  EXPECT_EQ(ReadAll(dir + "/fresh/my.dat"), ReadAll(dir + "/dat/my.dat")) << "what an install takes";
}

TEST(MyDat, RegeneratingKeepsAPlayersSaveByteForByte) {
  const Scratch scratch("keep");
  const std::string& dir = scratch.dir;
  const std::string save = "1\r\n2\r\n\x83\x6e\x83\x4c\r\n12345\r\n-7\r\n";  // not even a full save
  // Binary mode keeps the CR LF pairs exactly as written.
  FILE* f = std::fopen((dir + "/dat/my.dat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(save.data(), 1, save.size(), f);
  std::fclose(f);
  ASSERT_EQ(RunGenerator(dir), 0);
  const std::vector<uint8_t> after = ReadAll(dir + "/dat/my.dat");
  EXPECT_EQ(std::string(after.begin(), after.end()), save);
  EXPECT_FALSE(ReadAll(dir + "/dat/name.dat").empty()) << "the rest is still written";
  // The fresh copy is written even where a save was kept, and matches the save of an empty folder.
  EXPECT_EQ(ReadAll(dir + "/fresh/my.dat"), ReadAll(FreshRun() + "/dat/my.dat"))
      << "an install still takes a new player's save";
}

}  // namespace
