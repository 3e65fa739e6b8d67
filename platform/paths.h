// Where the game's own files and the player's files live. A folder that already holds
// dat/my.dat and can be written keeps everything beside the executable (a build folder, a
// portable copy); an installed game reads its files from the installed data folder and keeps
// the player's in the per-user data folder, made and seeded with the fresh save on first use.
#pragma once
#include <functional>
#include <string>

struct GameFolders {
  std::string data;     // cg/ and dat/: pictures, sounds, music, name.dat, the fresh my.dat
  std::string user;     // dat/my.dat, 記録.txt, replays/
  std::string problem;  // empty, or why the player's folder could not be made
};

// What the choice depends on; every folder ends in '/'.
struct FolderFacts {
  std::string exeDir;         // the running executable's folder
  std::string installedData;  // the installed data folder
  std::string userOverride;   // a folder the player named (VORMAN2_USER_DIR), or empty
  std::function<std::string()> perUser;  // the per-user folder, asked only when it is used
  std::function<bool(const std::string&)> writable;  // can files be made in this folder?
};

GameFolders ResolveFolders(const FolderFacts& facts);

// The running game's facts: SDL_GetBasePath, the installed data folder given relative to the
// executable's folder (or absolute), VORMAN2_USER_DIR, and SDL_GetPrefPath.
FolderFacts RunningFolderFacts(const std::string& installedData);
