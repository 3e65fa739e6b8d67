// An installed game: its files read-only under a prefix, nothing beside the executable. It
// starts without an error box, plays, and saves its progress and record in the player's own
// folder, leaving the installed files as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "frontend/form.h"
#include "frontend/save.h"
#include "platform/paths.h"
#include "support/form_driver.h"

namespace {

namespace fs = std::filesystem;

// Adds or removes just the three write bits; read and search permission stay, so the walk can
// still enter a folder it has already changed. The iterator does not yield the top folder itself,
// hence the separate last call.
void SetWritable(const std::string& folder, bool writable) {
  const auto w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto how = writable ? fs::perm_options::add : fs::perm_options::remove;
  for (const auto& e : fs::recursive_directory_iterator(folder)) fs::permissions(e.path(), w, how);
  fs::permissions(folder, w, how);
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const TempFolder& folder) {
  // Keyed by relative path and sorted by the map, so two snapshots compare equal whatever order
  // the file system lists entries in. Folders get an entry too, so a new empty one also shows up
  // as a difference.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder.path)) {
    const std::string rel = e.path().string().substr(folder.path.size());
    files[rel] = e.is_regular_file() ? folder.Read(rel) : "(folder)";
  }
  return files;
}

// Builds the installed tree under prefix and keeps home apart as the player's side. The members
// are initialised in the order declared, so prefix must stay ahead of bin and data, which are made
// from its path.
struct Install {
  TempFolder prefix, home;
  std::string bin = prefix / "games/", data = prefix / "share/games/vorman2/";
  Install() {
    fs::create_directories(bin);
    TempFolder files;
    WriteStartFiles(files);
    fs::create_directories(data);
    fs::copy(files.path, data, fs::copy_options::recursive);
    // Has to come last: without write permission, an ordinary user can create nothing more under
    // prefix.
    SetWritable(prefix.path, false);
  }
  // This body runs before the members are destroyed, so the files are writable again when prefix
  // removes its folder. Otherwise that removal would fail without a word and leave the tree
  // behind.
  ~Install() { SetWritable(prefix.path, true); }
  GameFolders Folders() const {
    FolderFacts f;
    f.exeDir = bin;
    f.installedData = data;
    f.perUser = [this] { return home / "vorman2/"; };
    f.writable = [](const std::string& folder) { return access(folder.c_str(), W_OK) == 0; };
    return ResolveFolders(f);
  }
};

TEST(Installed, PlaysAndSavesInThePlayersFolder) {
  const Install install;
  // Taken before the game starts, to be compared with the tree after play and the close.
  const auto installed = Snapshot(install.prefix);
  const GameFolders folders = install.Folders();
  ASSERT_EQ(folders.problem, "");
  ASSERT_EQ(folders.data, install.data);
  ASSERT_EQ(folders.user, install.home / "vorman2/");

  // The deferred driver leaves Create to the test, so both folders can be pointed at the install
  // first.
  FormDriver d(FormDriver::Deferred{});
  d.g.dataDir = folders.data;
  d.g.userDir = folders.user;
  d.Create();
  EXPECT_TRUE(d.io.messages.empty()) << d.io.messages.front();  // a first start is no error
  ASSERT_TRUE(d.Click(C::Label3));
  FormKeyDown(d.g, VK_Z);
  d.Run(3000);
  FormClose(d.g);
  EXPECT_TRUE(d.io.messages.empty()) << d.io.messages.front();

  TestGame again(1, folders.user);
  // TestGame sets both folders to the one it is given, so the data folder must be set back to the
  // installed one.
  again.g.dataDir = folders.data;
  ASSERT_TRUE(LoadProgress(again.g));
  EXPECT_EQ(again.P().PlayCount, 1);
  EXPECT_TRUE(install.home.Exists("vorman2/記録.txt"));
  EXPECT_EQ(Snapshot(install.prefix), installed) << "the installed files are left as they were";
  // Read gives an empty string for a missing file, so this holds when no save was written there.
  EXPECT_TRUE(d.folder.Read("dat/my.dat").empty()) << "and nothing goes to the test's own folder";
}

}  // namespace
