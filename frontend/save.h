// The save file, the record text and the two resets.
#pragma once
#include <string>
#include <string_view>

#include "core/game.h"
#include "frontend/text_file.h"

// The save file: dat/my.dat beside the game.
std::string SavePath(const Game& g);

// Reads the save and dat/name.dat; false when either could not be read. A save that does not
// parse is reported with its line, kept aside as my.dat.bad and replaced in memory by the
// full-reset values. One that cannot be opened or read is reported and left alone: play goes
// on from my.dat.new beside it (what the last such close wrote) or the full reset, and the
// close writes my.dat.new. Values outside what the game can use are held and reported.
bool LoadProgress(Game& g, FileCalls& files = SystemFiles());
// Writes the save (new file, flushed, renamed over the old) and then the record file. A
// failure is reported on stderr and in the desktop's error box (the window is going), leaves
// the previous files whole, and a failed save writes no record; false then.
bool SaveProgress(Game& g, FileCalls& files = SystemFiles());

// my.dat's 37 lines, UTF-8 with CR LF.
std::string FormatProgress(const tmy& p);
// Reads the 37 lines into p; returns 0, or the 1-based number of the first unreadable line.
int ParseProgress(std::string_view utf8, tmy& p);
// Holds every integer field to the values the game can use there (the shop's and the panels'
// limits; any int32 elsewhere) and the name to 255 bytes; returns a line ("\r" + line number,
// value and the value it became) for each change, empty when there was none.
std::string HoldSaveToRanges(tmy& p);
// The values of a fresh save: the full reset, 0 elsewhere, an empty name.
tmy FreshProgress();
// The record file's text, UTF-8 with CR LF.
std::string RecordText(const tmy& p);

void Label10Click(Game& g);  // score reset
void Label19Click(Game& g);  // full reset
