// The choice of the game's folder and the player's folder: a portable folder is kept, an
// installed game reads its own files from the data folder and keeps the player's in a per-user
// folder, made and seeded with a new player's save on first use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/paths.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kFresh = "fresh save\r\n";
constexpr const char* kPlayed = "played save\r\n";

// A machine in a temporary folder: exe/ (the game's folder), share/ (the installed data) and
// home/vorman2/ (what the per-user lookup gives).
struct Machine {
  TempFolder root;
  bool exeWritable = true;
  int perUserAsked = 0;
  std::string perUser = root / "home/vorman2/";
  std::string override;

  FolderFacts Facts() {
    FolderFacts f;
    f.exeDir = root / "exe/";
    f.installedData = root / "share/";
    f.userOverride = override;
    f.perUser = [this] {
      ++perUserAsked;
      return perUser;
    };
    f.writable = [this](const std::string& folder) {
      return exeWritable || folder.rfind(root / "exe/", 0) != 0;
    };
    return f;
  }
  GameFolders Resolve() { return ResolveFolders(Facts()); }
};

TEST(Folders, EachLayoutPicksItsFolders) {
  struct Case {
    const char* name;
    bool exeData, exeSave, exeWritable, installed;
    const char* override;
    const char* data;  // relative to the machine's root
    const char* user;
  };
  const Case cases[] = {
      {"a build folder", true, true, true, true, "", "exe/", "exe/"},
      {"a build folder that cannot be written", true, true, false, true, "", "exe/", "home/vorman2/"},
      {"game files beside the game but no save", true, false, true, true, "", "exe/", "home/vorman2/"},
      {"installed", false, false, true, true, "", "share/", "home/vorman2/"},
      {"nothing anywhere", false, false, true, false, "", "exe/", "home/vorman2/"},
      {"a folder named by the player", true, true, true, true, "mine", "exe/", "mine/"},
  };
  for (const Case& c : cases) {
    Machine m;
    if (c.exeData) m.root.Write("exe/dat/name.dat", "names");
    if (c.exeSave) m.root.Write("exe/dat/my.dat", kPlayed);
    if (c.installed) m.root.Write("share/dat/my.dat", kFresh);
    std::filesystem::create_directories(m.root / "exe");
    m.exeWritable = c.exeWritable;
    if (*c.override) m.override = m.root / c.override;  // without the final '/'
    const GameFolders f = m.Resolve();
    EXPECT_EQ(f.data, m.root / c.data) << c.name;
    EXPECT_EQ(f.user, m.root / c.user) << c.name;
    EXPECT_EQ(f.problem, "") << c.name;
    EXPECT_EQ(m.perUserAsked, f.user == m.perUser ? 1 : 0) << c.name;
    if (c.exeSave) {
      EXPECT_EQ(m.root.Read("exe/dat/my.dat"), kPlayed) << c.name << ": kept";
    }
  }
}

TEST(Folders, APortableFolderMakesNoPerUserFolder) {
  Machine m;
  m.root.Write("exe/dat/my.dat", kPlayed);
  m.root.Write("share/dat/my.dat", kFresh);
  m.Resolve();
  EXPECT_FALSE(m.root.Exists("home"));
}

TEST(Folders, ANewPlayersFolderIsMadeAndSeededWithTheFreshSave) {
  Machine m;
  m.root.Write("share/dat/my.dat", kFresh);
  chmod((m.root / "share/dat/my.dat").c_str(), 0444);  // as an install may leave it
  const GameFolders f = m.Resolve();
  ASSERT_EQ(f.user, m.perUser);
  EXPECT_EQ(m.root.Read("home/vorman2/dat/my.dat"), kFresh);
  struct stat st {};
  ASSERT_EQ(stat((m.perUser + "dat/my.dat").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR) << "the player's copy is theirs to write";
}

TEST(Folders, AnExistingPlayersSaveIsNeverReplaced) {
  Machine m;
  m.root.Write("share/dat/my.dat", kFresh);
  m.root.Write("home/vorman2/dat/my.dat", kPlayed);
  m.Resolve();
  EXPECT_EQ(m.root.Read("home/vorman2/dat/my.dat"), kPlayed);
}

TEST(Folders, WithoutAPerUserFolderTheGameStaysBesideItselfAndSaysWhy) {
  Machine m;
  m.root.Write("share/dat/my.dat", kFresh);
  m.perUser.clear();
  const GameFolders f = m.Resolve();
  EXPECT_EQ(f.user, m.root / "exe/");
  EXPECT_NE(f.problem, "");
}

TEST(Folders, APerUserFolderThatCannotBeMadeIsReported) {
  Machine m;
  m.root.Write("share/dat/my.dat", kFresh);
  m.root.Write("home", "a file where the folder should be");
  const GameFolders f = m.Resolve();
  EXPECT_NE(f.problem.find("home/vorman2"), std::string::npos) << f.problem;
}

}  // namespace
