// The files the front end reads at start-up, made small for tests: a fresh my.dat, name.dat,
// the title, emblem, cat and story pictures.
#pragma once
#include <string>

#include "frontend/save.h"
#include "frontend/text_file.h"
#include "platform/image_io.h"
#include "support/temp_folder.h"

inline Canvas SolidPicture(int w, int h, Color c) {
  Canvas pic(w, h);
  pic.Fill(c);
  return pic;
}

// The result is unwrapped with value(), so the text passed in must have a Shift-JIS form.
inline std::string ShiftJis(const std::string& utf8) { return Utf8ToShiftJis(utf8).value(); }

inline void WriteStartFiles(const TempFolder& dir) {
  dir.Write("dat/my.dat", ShiftJis(FormatProgress(FreshProgress())));
  std::string names;
  // 255 numbered lines, each ended by CR LF, are joined as UTF-8 and converted in one go.
  for (int i = 1; i <= 255; ++i) names += "名前" + std::to_string(i) + "\r\n";
  dir.Write("dat/name.dat", ShiftJis(names));
  const char* pictures[] = {"t1", "t2", "t3", "t4", "r1", "r2", "r3", "r4"};
  // The shade rises by 0x10 per picture, from 0x40 for t1 to 0xB0 for r4, so the eight pictures
  // can be told apart by colour.
  Color shade = 0x000040;
  for (const char* p : pictures) {
    // This comes before SaveJpeg so that the cg folder is there to save into.
    dir.Write("cg/.keep", "");
    SaveJpeg(dir / ("cg/" + std::string(p) + ".jpg"), SolidPicture(189, 453, shade));
    shade += 0x000010;
  }
  SaveJpeg(dir / "cg/emblem.jpg", SolidPicture(150, 200, 0x0000C0));
  SaveBmp(dir / "cg/cat.bmp", SolidPicture(30, 30, 0x0000FF));
  SaveJpeg(dir / "cg/red.jpg", SolidPicture(200, 150, 0x0000FF));
  SaveJpeg(dir / "cg/rain.jpg", SolidPicture(200, 150, 0xFF0000));
}
