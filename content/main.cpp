// The content generator: writes the game's pictures, sounds, music and data files into
// <folder>/cg/ and <folder>/dat/, and the desktop's icons into <folder>/icons/ (the folder given
// on the command line, else the current one).
#include <cstdio>
#include <string>

#include "content/data_files.h"
#include "content/files.h"
#include "content/music.h"
#include "content/pictures.h"
#include "content/sheet.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "platform/image_io.h"

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : ".";
  if (root.empty() || root.back() != '/') root += '/';
  const std::string cg = root + "cg/", dat = root + "dat/";
  if (!MakeDir(root) || !MakeDir(cg) || !MakeDir(dat)) {
    std::fprintf(stderr, "vorman2_content: cannot create %scg/ and %sdat/\n", root.c_str(), root.c_str());
    return 1;
  }
  bool ok = true;
  const auto step = [&ok](bool done, const char* what) {
    if (!done) std::fprintf(stderr, "vorman2_content: writing %s failed\n", what);
    ok = ok && done;
  };
  std::vector<SheetPicture> sheet;
  step(WriteSprites(cg, sheet), "sprites");
  step(WritePictures(cg, sheet), "pictures");
  step(WriteIcons(root, cg), "icons");
  step(SaveBmp(root + "contact_sheet.bmp", ContactSheet(sheet)), "contact_sheet.bmp");
  step(WriteSounds(dat), "sounds");
  step(WriteMusic(dat), "music");
  step(WriteNameDat(dat), "dat/name.dat");
  step(WriteMyDatIfAbsent(dat), "dat/my.dat");
  // What an install copies, whatever the build folder's own save has become.
  step(MakeDir(root + "fresh") && WriteFreshMyDat(root + "fresh/my.dat"), "fresh/my.dat");
  return ok ? 0 : 1;
}
