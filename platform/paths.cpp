// The choice of the data folder and the player's folder, and the seeding of a new player's
// folder with the fresh save.
#include "platform/paths.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder's name ending in '/'.
std::string AsFolder(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The first start in a new folder: dat/ made and the fresh save copied in, so nothing is
// reported as unreadable.
std::string Seed(const std::string& user, const std::string& data) {
  std::error_code ec;
  fs::create_directories(user + "dat", ec);
  if (ec) return user + "dat: " + ec.message();
  const std::string save = user + "dat/my.dat", fresh = data + "dat/my.dat";
  if (Exists(save) || !Exists(fresh)) return {};
  fs::copy_file(fresh, save, ec);
  if (ec) return save + ": " + ec.message();
  // An installed copy may be read-only; the player's own one is theirs to write.
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return {};
}

}  // namespace

GameFolders ResolveFolders(const FolderFacts& f) {
  GameFolders out;
  out.data = !Exists(f.exeDir + "dat") && Exists(f.installedData + "dat") ? f.installedData
                                                                           : f.exeDir;
  const bool portable = Exists(f.exeDir + "dat/my.dat") && f.writable(f.exeDir) &&
                        f.writable(f.exeDir + "dat");
  if (!f.userOverride.empty()) {
    out.user = AsFolder(f.userOverride);
  } else if (portable) {
    out.user = f.exeDir;
    return out;
  } else {
    out.user = AsFolder(f.perUser());
  }
  if (out.user.empty()) {
    out.problem = "no per-user data folder (is HOME set?)";
    out.user = f.exeDir;
    return out;
  }
  out.problem = Seed(out.user, out.data);
  return out;
}

FolderFacts RunningFolderFacts(const std::string& installedData) {
  FolderFacts f;
  if (char* base = SDL_GetBasePath()) {
    f.exeDir = base;
    SDL_free(base);
  } else {
    f.exeDir = "./";
  }
  const fs::path data = installedData.starts_with('/') ? installedData : f.exeDir + installedData;
  f.installedData = AsFolder(data.lexically_normal().string());
  if (const char* own = std::getenv("VORMAN2_USER_DIR")) f.userOverride = own;
  f.perUser = [] {
    std::string path;
    if (char* pref = SDL_GetPrefPath("", "vorman2")) {
      path = pref;
      SDL_free(pref);
    }
    return path;
  };
  f.writable = [](const std::string& folder) { return access(folder.c_str(), W_OK) == 0; };
  return f;
}
